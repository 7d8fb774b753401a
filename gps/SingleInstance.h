#pragma once
// One running copy of the survey edition per user: a start looks for a
// running copy whose main window still has the bare program title and, when
// it finds one, brings that window to the front and ends.
//
// The running copy is found through a local socket named after the program
// and the user ("Norix_Gps-<user>", readable by the user only). Its owner
// answers a request "FIND <title>" with "FOUND" when its main window's
// caption is exactly that title (and then raises the window), else with
// "NOT". So once the first copy's caption shows a file name, a new start is
// not stopped and runs normally (without the name, which the first copy
// keeps). A socket left behind by a copy that ended abnormally is taken over.
//
// The environment variable NORIX_GPS_INSTANCE, when set, replaces the name
// (tests run their copies under names of their own).

#include <QObject>
#include <QString>

#include <functional>
#include <string>

class QLocalServer;
class QLocalSocket;

// "Norix_Gps-<user>", or NORIX_GPS_INSTANCE.
QString InstanceServerName();

// Asks the copy listening under ServerName whether its window has the title
// Title; true when it answered "FOUND" (it has brought its window to the
// front). False when no copy listens, when its title differs or when it does
// not answer within TimeoutMs.
bool FindRunningInstance(const QString& ServerName, const std::string& Title, int TimeoutMs = 2000);

// The owner side, kept by the running copy for its lifetime.
class TInstanceServer : public QObject {
    Q_OBJECT
public:
    explicit TInstanceServer(QObject* parent = nullptr);
    ~TInstanceServer() override;

    // Starts listening under ServerName. A name left by a copy that no
    // longer runs is taken over; a name a live copy owns is left to it
    // (false).
    bool Listen(const QString& ServerName);
    bool Listening() const;

    // Asked for each request: true when the window has the title (the
    // callback brings it to the front).
    std::function<bool(const std::string& Title)> OnFind;

private:
    void Serve(QLocalSocket* socket);
    QLocalServer* Server_ = nullptr;
};
