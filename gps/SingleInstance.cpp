#include "gps/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <pwd.h>
#include <unistd.h>

namespace {

const QByteArray FindRequest = QByteArrayLiteral("FIND ");
const QByteArray FoundAnswer = QByteArrayLiteral("FOUND\n");
const QByteArray NotAnswer = QByteArrayLiteral("NOT\n");
constexpr int kProbeTimeoutMs = 500;

QString UserName()
{
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_name && *pw->pw_name)
        return QString::fromLocal8Bit(pw->pw_name);
    return QString::number(getuid());
}

// A live copy answers a connection.
bool SomeoneListens(const QString& name)
{
    QLocalSocket socket;
    socket.connectToServer(name);
    const bool live = socket.waitForConnected(kProbeTimeoutMs);
    socket.abort();
    return live;
}

} // namespace

QString InstanceServerName()
{
    const QString overridden = qEnvironmentVariable("NORIX_GPS_INSTANCE");
    if (!overridden.isEmpty()) return overridden;
    return QStringLiteral("Norix_Gps-") + UserName();
}

bool FindRunningInstance(const QString& ServerName, const std::string& Title, int TimeoutMs)
{
    QLocalSocket socket;
    socket.connectToServer(ServerName);
    if (!socket.waitForConnected(TimeoutMs)) return false;
    socket.write(FindRequest + QByteArray::fromStdString(Title) + '\n');
    if (!socket.waitForBytesWritten(TimeoutMs)) return false;
    QByteArray answer;
    while (!answer.contains('\n')) {
        if (!socket.waitForReadyRead(TimeoutMs)) return false;
        answer += socket.readAll();
    }
    socket.disconnectFromServer();
    return answer.startsWith(FoundAnswer);
}

TInstanceServer::TInstanceServer(QObject* parent) : QObject(parent) {}

TInstanceServer::~TInstanceServer()
{
    if (Server_) Server_->close();
}

bool TInstanceServer::Listen(const QString& ServerName)
{
    if (!Server_) {
        Server_ = new QLocalServer(this);
        Server_->setSocketOptions(QLocalServer::UserAccessOption);
        connect(Server_, &QLocalServer::newConnection, this, [this] {
            while (QLocalSocket* socket = Server_->nextPendingConnection()) Serve(socket);
        });
    }
    // A live copy keeps its name (a listen would replace its socket file).
    if (SomeoneListens(ServerName)) return false;
    // a socket file left behind by a copy that ended abnormally
    QLocalServer::removeServer(ServerName);
    return Server_->listen(ServerName);
}

bool TInstanceServer::Listening() const
{
    return Server_ && Server_->isListening();
}

void TInstanceServer::Serve(QLocalSocket* socket)
{
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    connect(socket, &QLocalSocket::readyRead, socket, [this, socket] {
        if (!socket->canReadLine()) {
            if (socket->bytesAvailable() > 4096) socket->abort(); // not one of ours
            return;
        }
        QByteArray line = socket->readLine();
        if (line.endsWith('\n')) line.chop(1);
        bool found = false;
        if (line.startsWith(FindRequest) && OnFind)
            found = OnFind(line.mid(FindRequest.size()).toStdString());
        socket->write(found ? FoundAnswer : NotAnswer);
        socket->flush();
    });
}
