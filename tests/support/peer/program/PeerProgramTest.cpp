/*
 * Tests the peer program end to end as a child process. PeerProgram starts it on a scenario file
 * and scans its standard output for the ready line and the ports it names. The first test drives
 * discovery, a REST method and the callback channel over loopback. The second runs the program and
 * the hello probe together in a private network namespace, so that a real broadcast Hello reaches
 * the peer.
 */
#include "platform/channel/DSClientCallbackChannelManager.h"

#include <QNetworkDatagram>
#include <QProcess>
#include <QRegularExpression>
#include <QTcpSocket>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>

#include <gtest/gtest.h>

#include <atomic>

namespace {

// The bound on each single wait for the child process, a socket or output.
constexpr int WaitMs = 30000;

// The file lives in ADir and goes away with it; a failed open is reported, but the path is still
// returned.
QString WriteScenario(const QTemporaryDir& ADir, const QByteArray& AText)
{
    const QString path = ADir.filePath("scenario.json");
    QFile file(path);
    EXPECT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(AText);
    return path;
}

// The peer program, started on a scenario, with its standard output collected.
class PeerProgram {
public:
    explicit PeerProgram(const QString& AScenario)
    {
        FProcess.setProgram(PEER_PROGRAM);
        FProcess.setArguments({AScenario});
        // The peer's standard error passes straight to the test's own, so only standard output is
        // collected and searched.
        FProcess.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        FProcess.start();
    }
    ~PeerProgram()
    {
        // The process is killed only when no Stop has already ended it.
        if (FProcess.state() != QProcess::NotRunning) {
            FProcess.kill();
            FProcess.waitForFinished(WaitMs);
        }
    }

    bool WaitForOutput(const QString& AText)
    {
        // Each poll appends what has arrived, and FOutput keeps everything, so a later wait also
        // matches lines read by earlier ones. The wait also ends when the process exits, and the
        // final check tells a found text from an exited peer.
        return QTest::qWaitFor(
            [&]() {
                FOutput += FProcess.readAllStandardOutput();
                return FOutput.contains(AText) || FProcess.state() == QProcess::NotRunning;
            },
            WaitMs) &&
               FOutput.contains(AText);
    }
    int Port(const QString& ASide) const
    {
        const auto match = QRegularExpression(ASide + " [0-9.]+:(\\d+)").match(FOutput);
        return match.hasMatch() ? match.captured(1).toInt() : 0;
    }
    const QString& Output() const { return FOutput; }

    // SIGTERM, as a developer stopping it would send; gives the exit code.
    int Stop()
    {
        FProcess.terminate();
        EXPECT_TRUE(FProcess.waitForFinished(WaitMs));
        FOutput += FProcess.readAllStandardOutput();
        // A crashed or killed process has no usable exit code, so it gives -1 instead.
        return FProcess.exitStatus() == QProcess::NormalExit ? FProcess.exitCode() : -1;
    }

private:
    QProcess FProcess;
    QString FOutput;
};

class CountingCallback : public TDBXNamedCallback {
public:
    using TDBXNamedCallback::TDBXNamedCallback;
    // Counts each invoke and answers true.
    std::unique_ptr<TJSONValue> Execute(const TJSONValue*) override
    {
        ++Calls;
        return std::make_unique<TJSONTrue>();
    }
    std::atomic<int> Calls = 0;
};

QByteArray HttpGet(int APort, const QByteArray& APath)
{
    QTcpSocket socket;
    socket.connectToHost(QHostAddress::LocalHost, static_cast<quint16>(APort));
    EXPECT_TRUE(socket.waitForConnected(WaitMs));
    // Connection: close makes the server end the connection after its reply, so the loop stops
    // once the socket disconnects; the last readAll takes any bytes left after that.
    socket.write("GET " + APath + " HTTP/1.1\r\nHost: 127.0.0.1\r\nConnection: close\r\n\r\n");
    QByteArray reply;
    while (socket.state() == QAbstractSocket::ConnectedState && socket.waitForReadyRead(WaitMs))
        reply += socket.readAll();
    return reply + socket.readAll();
}

TEST(PeerProgramTest, AnswersDiscoveryServesMethodsAndSignalsTheChannel)
{
    QTemporaryDir dir;
    PeerProgram peer(WriteScenario(dir, R"({
        "host": "127.0.0.1", "discoveryAddress": "127.0.0.1", "discoveryPort": 0,
        "restPort": 0, "channelPort": 0,
        "methods": {"PlayCard": {"result": "", "signal": true}}})"));
    // The ready line is logged only after all three peers are up, so every port is in the output
    // from here on.
    ASSERT_TRUE(peer.WaitForOutput("cardtable peer ready")) << peer.Output().toStdString();
    const int restPort = peer.Port("rest");

    QUdpSocket client;
    // A unicast Hello, so the answer comes back to this socket's own port.
    client.writeDatagram(QByteArray("Hello"), QHostAddress::LocalHost, static_cast<quint16>(peer.Port("discovery")));
    ASSERT_TRUE(QTest::qWaitFor([&]() { return client.hasPendingDatagrams(); }, WaitMs));
    // The default answer names the scenario host and the REST port that the program actually
    // bound.
    EXPECT_EQ(client.receiveDatagram().data().toStdString(),
              R"({"Application":"card table server","Host":"127.0.0.1","Port":)" + std::to_string(restPort) + "}");

    TDSClientCallbackChannelManager manager;
    manager.SetDSHostname("127.0.0.1");
    manager.SetDSPort(std::to_string(peer.Port("channel")));
    auto callback = std::make_shared<CountingCallback>("YarvUpdate");
    ASSERT_TRUE(manager.RegisterCallback("YarvUpdate", callback));
    // Waiting for the ack means the callback is registered before PlayCard sends its signal.
    ASSERT_TRUE(peer.WaitForOutput(R"(channel -> {"op":"ack","callback":"YarvUpdate"})"));

    // The path gives PlayCard the inputs 3 and 12; the scenario's step replies with result "" and
    // signals the channel.
    const QByteArray reply = HttpGet(restPort, "/datasnap/rest/TServerMethods1/PlayCard/3/12/");
    EXPECT_TRUE(reply.startsWith("HTTP/1.1 200")) << reply.toStdString();
    EXPECT_TRUE(reply.contains(R"({"result":[""]})")) << reply.toStdString();
    // Calls reaches 1 only after the broadcast travels over the channel to the manager's callback.
    EXPECT_TRUE(QTest::qWaitFor([&]() { return callback->Calls == 1; }, WaitMs));
    EXPECT_TRUE(peer.WaitForOutput(R"(rest <- PlayCard("3", "12"))"));
    // The broadcast is the peer's first pushed message, so its id is 1.
    EXPECT_TRUE(peer.WaitForOutput("channel -> signal 1 on YarvUpdate"));

    // Unregistering while the peer still runs lets it answer, since the client blocks on that
    // answer.
    EXPECT_TRUE(manager.UnregisterCallback("YarvUpdate"));
    // SIGTERM reaches the program's sigwait, so it logs that it is stopping and exits with 0.
    EXPECT_EQ(peer.Stop(), 0);
    EXPECT_TRUE(peer.Output().contains("cardtable peer stopping"));
}

// The command that runs a shell in a private network namespace, or nothing where this
// machine does not allow one (no privileges, no user namespaces).
QStringList PrivateNetworkCommand()
{
    // Plain unshare -n needs privileges; -rn also maps the user to root in a new user namespace.
    for (const QStringList& candidate : {QStringList{"unshare", "-n"}, QStringList{"unshare", "-rn"}}) {
        QProcess probe;
        probe.start(candidate[0], candidate.mid(1) + QStringList{"true"});
        // A candidate counts only if running true inside it succeeds.
        if (probe.waitForFinished(WaitMs) && probe.exitStatus() == QProcess::NormalExit && probe.exitCode() == 0)
            return candidate;
    }
    return {};
}

TEST(PeerProgramTest, AnswersARealBroadcastHelloInAPrivateNetwork)
{
    const QStringList privateNetwork = PrivateNetworkCommand();
    if (privateNetwork.isEmpty())
        GTEST_SKIP() << "this machine gives no private network namespace (unshare -n)";

    QTemporaryDir dir;
    const QString scenario = WriteScenario(dir, R"({"restPort": 0, "channelPort": 0})");
    const QString log = dir.filePath("peer.log");
    // Inside the namespace only the loopback interface exists; the broadcast route keeps the
    // Hello on it. The probe repeats its Hello until the peer answers.
    const QString script = QString("ip link set lo up && ip route add broadcast 255.255.255.255 dev lo && "
                                   "{ '%1' '%2' > '%3' & peer=$!; '%4' 15999 20000; status=$?; "
                                   "kill $peer; wait $peer; exit $status; }")
                               .arg(PEER_PROGRAM, scenario, log, HELLO_PROBE);
    QProcess run;
    run.setProcessChannelMode(QProcess::MergedChannels);
    // The shell runs the peer in the background with its output in peer.log, runs the probe in the
    // foreground, then kills the peer and exits with the probe's status.
    run.start(privateNetwork[0], privateNetwork.mid(1) + QStringList{"sh", "-c", script});
    // Twice the usual wait, since the probe alone may take its full 20000 ms on top of namespace
    // setup.
    ASSERT_TRUE(run.waitForFinished(WaitMs * 2));
    const QString output = run.readAll();
    QFile peerLog(log);
    ASSERT_TRUE(peerLog.open(QIODevice::ReadOnly));
    const QString peerOutput = peerLog.readAll();

    // Exit code 0 means the probe got an answer; both outputs are printed on failure.
    EXPECT_EQ(run.exitCode(), 0) << output.toStdString() << peerOutput.toStdString();
    EXPECT_TRUE(output.contains(R"({"Application":"card table server","Host":"127.0.0.1","Port":)"))
        << output.toStdString();
    // The sender is matched by pattern, since its address and port come from the namespace and the
    // probe's socket.
    EXPECT_TRUE(QRegularExpression("discovery <- [0-9.]+:\\d+ Hello").match(peerOutput).hasMatch())
        << peerOutput.toStdString();
}

} // namespace
