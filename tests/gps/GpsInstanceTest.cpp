// One running copy of the survey edition: a start finds a copy whose window
// has the bare title and ends; a copy whose title shows a file, a copy that
// ended abnormally or none at all let it start.
#include "gps/SingleInstance.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QFileInfo>
#include <QLocalSocket>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <thread>

namespace {

// Asks from another thread (the owner answers from this thread's events).
bool FindFromAnotherThread(const QString& name, const std::string& title)
{
    std::atomic<int> found{-1};
    std::thread asker([&] { found = FindRunningInstance(name, title, 5000) ? 1 : 0; });
    const QDeadlineTimer deadline(20000);
    while (found < 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    asker.join();
    return found == 1;
}

// A socket file as a copy that ended without closing it leaves it.
void LeaveStaleSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    ASSERT_GE(fd, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray p = path.toLocal8Bit();
    ASSERT_LT(static_cast<size_t>(p.size()), sizeof(address.sun_path));
    std::memcpy(address.sun_path, p.constData(), static_cast<size_t>(p.size()));
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)), 0);
    ::close(fd);
    ASSERT_TRUE(QFileInfo::exists(path));
}

class GpsInstance : public ::testing::Test {
protected:
    QString Name(const char* leaf) const { return Dir.path() + QLatin1Char('/') + QLatin1String(leaf); }
    QTemporaryDir Dir;
};

TEST_F(GpsInstance, NamedAfterTheProgramAndTheUser)
{
    qunsetenv("NORIX_GPS_INSTANCE");
    const QString name = InstanceServerName();
    EXPECT_TRUE(name.startsWith(QStringLiteral("Norix_Gps-")));
    EXPECT_GT(name.size(), QStringLiteral("Norix_Gps-").size());
    qputenv("NORIX_GPS_INSTANCE", "elsewhere");
    EXPECT_EQ(InstanceServerName(), "elsewhere");
    qunsetenv("NORIX_GPS_INSTANCE");
}

TEST_F(GpsInstance, ASecondStartFindsTheFirstWhileItHasTheBareTitle)
{
    const QString name = Name("copy");
    std::string title = "Norix_Gps";
    int raised = 0;
    TInstanceServer first;
    first.OnFind = [&](const std::string& asked) {
        if (asked != title) return false;
        ++raised;
        return true;
    };
    ASSERT_TRUE(first.Listen(name));

    EXPECT_TRUE(FindFromAnotherThread(name, "Norix_Gps"));
    EXPECT_EQ(raised, 1);
    // once the caption shows a file the start goes on
    title = "Norix_Gps /maps/plan.bim";
    EXPECT_FALSE(FindFromAnotherThread(name, "Norix_Gps"));
    EXPECT_EQ(raised, 1);
    // the main program's window (another title) never stops it
    title = "Norix";
    EXPECT_FALSE(FindFromAnotherThread(name, "Norix_Gps"));

    // a second owner of the name is refused; the first keeps it
    TInstanceServer second;
    EXPECT_FALSE(second.Listen(name));
    EXPECT_TRUE(first.Listening());
}

TEST_F(GpsInstance, NoCopyOrACopyThatEndedAbnormallyLetsTheStartGoOn)
{
    EXPECT_FALSE(FindRunningInstance(Name("nobody"), "Norix_Gps", 500));

    const QString name = Name("stale");
    LeaveStaleSocket(name);
    EXPECT_FALSE(FindRunningInstance(name, "Norix_Gps", 500));
    TInstanceServer server;
    server.OnFind = [](const std::string&) { return true; };
    EXPECT_TRUE(server.Listen(name)); // taken over
    EXPECT_TRUE(FindFromAnotherThread(name, "Norix_Gps"));
}

TEST_F(GpsInstance, ARequestThatIsNotOursIsAnsweredNot)
{
    const QString name = Name("junk");
    TInstanceServer server;
    server.OnFind = [](const std::string&) { return true; };
    ASSERT_TRUE(server.Listen(name));
    std::atomic<int> answer{-1};
    std::thread asker([&] {
        QLocalSocket socket;
        socket.connectToServer(name);
        if (!socket.waitForConnected(5000)) {
            answer = 0;
            return;
        }
        socket.write("HELLO\n");
        socket.waitForBytesWritten(5000);
        QByteArray reply;
        while (!reply.contains('\n') && socket.waitForReadyRead(5000)) reply += socket.readAll();
        answer = reply == "NOT\n" ? 1 : 0;
    });
    const QDeadlineTimer deadline(20000);
    while (answer < 0 && !deadline.hasExpired()) QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    asker.join();
    EXPECT_EQ(answer, 1);
}

// The real program: a second start ends at once and leaves the first running.
TEST_F(GpsInstance, TheProgramStartedTwiceLeavesOneCopy)
{
    const QString program = QCoreApplication::applicationDirPath() + QStringLiteral("/Norix_Gps");
    if (!QFileInfo::exists(program)) GTEST_SKIP() << "Norix_Gps is not built beside the tests";
    const QString name = Name("program");
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("NORIX_GPS_INSTANCE"), name);
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));

    QProcess first;
    first.setProcessEnvironment(env);
    first.start(program, {});
    ASSERT_TRUE(first.waitForStarted(20000));
    // up once its socket answers
    bool up = false;
    const QDeadlineTimer deadline(30000);
    while (!up && !deadline.hasExpired() && first.state() == QProcess::Running) {
        QLocalSocket probe;
        probe.connectToServer(name);
        up = probe.waitForConnected(200);
        probe.abort();
        if (!up) QThread::msleep(50);
    }
    ASSERT_TRUE(up) << "the first copy did not come up";

    QProcess second;
    second.setProcessEnvironment(env);
    second.start(program, {});
    ASSERT_TRUE(second.waitForFinished(30000));
    EXPECT_EQ(second.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(second.exitCode(), 0);
    EXPECT_EQ(first.state(), QProcess::Running);

    first.kill();
    first.waitForFinished(10000);
}

} // namespace
