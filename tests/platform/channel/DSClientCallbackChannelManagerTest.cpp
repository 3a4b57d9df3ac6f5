/*
 * Drives TDSClientCallbackChannelManager against ChannelPeer, a local server that accepts
 * connections, records the JSON lines it receives and can invoke, broadcast, refuse registrations
 * or drop connections. The fixture points the manager at the peer and records every
 * OnServerConnectionError report: its state error, whether it ran on the Qt main thread and
 * whether the channel had connected. The tests cover registering, answered signals, unregistering,
 * failure reports (expected once and on the main thread), protocol violations, destruction, and
 * the thread on which callbacks are released. Peer.WaitUntil and QTest::qWaitFor poll for each
 * asynchronous result.
 */
#include "platform/channel/ChannelConnection.h"
#include "platform/channel/DSClientCallbackChannelManager.h"
#include "platform/channel/LineBuffer.h"
#include "platform/rtl/FileDescriptor.h"
#include "platform/rtl/ThreadQueue.h"

#include "ChannelPeer.h"

#include <QCoreApplication>
#include <QTest>
#include <QThread>

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>

namespace {

// Upper bound, in milliseconds, on each wait for an asynchronous result.
constexpr int WaitMs = 20000;

// Records each call and the thread it ran on; answers true, as the game window's callback does.
class RecordingCallback : public TDBXNamedCallback {
public:
    using TDBXNamedCallback::TDBXNamedCallback;

    // Called from the manager's channel thread while the test reads from the main thread, hence
    // the mutex. The argument is stored as JSON text, and a failure set by FailWith is thrown only
    // after the call has been recorded, so a failing call still counts.
    std::unique_ptr<TJSONValue> Execute(const TJSONValue* Arg) override
    {
        const std::lock_guard lock(FMutex);
        FArgs.push_back(Arg->ToJSON());
        // Sticky: once any call has run on the main thread the flag stays true.
        FOnMainThread = FOnMainThread || QThread::currentThread() == QCoreApplication::instance()->thread();
        if (!FFailure.empty())
            throw Exception(FFailure);
        return std::make_unique<TJSONTrue>();
    }

    std::vector<std::string> Args() const
    {
        const std::lock_guard lock(FMutex);
        return FArgs;
    }
    bool RanOnMainThread() const
    {
        const std::lock_guard lock(FMutex);
        return FOnMainThread;
    }
    void FailWith(std::string AMessage)
    {
        const std::lock_guard lock(FMutex);
        FFailure = std::move(AMessage);
    }

private:
    // Mutable so the const accessors can lock it.
    mutable std::mutex FMutex;
    std::vector<std::string> FArgs;
    bool FOnMainThread = false;
    std::string FFailure;
};

// One OnServerConnectionError report, with StateError and WasConnected read inside the handler and
// whether the handler ran on the Qt main thread.
struct ConnectionError {
    std::string StateError;
    bool OnMainThread;
    bool WasConnected;
};

class ChannelManagerTest : public ::testing::Test {
protected:
    // Every test starts with a manager aimed at the peer; tests that need another target build a
    // fresh manager and call Configure on it.
    ChannelManagerTest() { Configure(*Manager, Peer.Port()); }

    void Configure(TDSClientCallbackChannelManager& AManager, std::uint16_t APort)
    {
        AManager.SetManagerId("client-Update");
        AManager.SetChannelName("YarvUpdate");
        AManager.SetDSHostname("127.0.0.1");
        AManager.SetDSPort(std::to_string(APort));
        // The handler holds a reference to this particular manager, so Configure must run again
        // for each replacement. Errors has no lock; the tests expect each report on the main
        // thread, which OnMainThread checks.
        AManager.SetOnServerConnectionError([this, &AManager](TObject* Sender) {
            EXPECT_EQ(Sender, &AManager);
            Errors.push_back({AManager.StateError(),
                              QThread::currentThread() == QCoreApplication::instance()->thread(),
                              AManager.WasConnected()});
        });
    }

    // AChannels is a comma-separated list: "YarvComm, YarvUpdate" reaches the server as two names
    // with the space dropped. The registration itself is expected to be accepted.
    std::shared_ptr<RecordingCallback> RegisterOn(const std::string& AName, const std::string& AChannels)
    {
        auto callback = std::make_shared<RecordingCallback>(AName);
        EXPECT_TRUE(Manager->RegisterCallback(AChannels, callback));
        return callback;
    }

    // Exactly ACount, not at least, so the wait also confirms that a removal has reached the
    // server.
    bool WaitForRegistrations(size_t ACount)
    {
        return Peer.WaitUntil([&]() { return Peer.Registrations().size() == ACount; });
    }

    // At least ACount; callers then check the exact count after SettleEvents, which would expose a
    // second report.
    bool WaitForErrors(size_t ACount)
    {
        return QTest::qWaitFor([&]() { return Errors.size() >= ACount; }, WaitMs);
    }

    // Lets queued events run, so a second error report, if any were made, would show.
    void SettleEvents()
    {
        bool ticked = false;
        // A marker posted to the main thread through the same TThread::Queue path; qWaitFor pumps
        // the Qt event loop until it has run.
        TThread::Queue(nullptr, [&]() { ticked = true; });
        EXPECT_TRUE(QTest::qWaitFor([&]() { return ticked; }, WaitMs));
    }

    bool ReceivedLine(const std::string& ALine) const
    {
        const auto lines = Peer.Received();
        return std::find(lines.begin(), lines.end(), ALine) != lines.end();
    }

    ChannelPeer Peer;
    // Held by unique_ptr so tests can replace or destroy the manager mid-test.
    std::unique_ptr<TDSClientCallbackChannelManager> Manager = std::make_unique<TDSClientCallbackChannelManager>();
    std::vector<ConnectionError> Errors;
};

// A port on which nothing listens: taken from the system, then given back.
std::uint16_t ClosedPort()
{
    // The probe is destroyed on return, so nothing listens on the port it was given.
    const ChannelPeer probe;
    return probe.Port();
}

// Full lifecycle: the first registration opens the channel with a connect line naming manager,
// channel and callback; the invoke is answered with the callback's JSON result; the last
// unregistration sends unregister and then close and ends the connection, with no report.
TEST_F(ChannelManagerTest, RegisterSignalAnswerAndUnregister)
{
    const auto callback = RegisterOn("YarvUpdate", "YarvUpdate");
    // A duplicate id is refused at once by the manager, before the server is asked.
    EXPECT_FALSE(Manager->RegisterCallback("YarvUpdate", std::make_shared<RecordingCallback>("YarvUpdate")))
        << "a second callback with the same id";
    ASSERT_TRUE(WaitForRegistrations(1));
    EXPECT_EQ(Peer.Received().front(),
              R"({"op":"connect","manager":"client-Update","channel":"YarvUpdate","callback":"YarvUpdate",)"
              R"("channels":["YarvUpdate"]})");

    const int id = Peer.Invoke("YarvUpdate", R"({"game":"changed"})");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(id).empty(); }));
    EXPECT_EQ(Peer.Answers(id).front().Result, "true");
    EXPECT_EQ(callback->Args(), std::vector<std::string>{R"({"game":"changed"})"});
    // Execute runs on the channel thread, not the main one.
    EXPECT_FALSE(callback->RanOnMainThread());

    EXPECT_TRUE(Manager->UnregisterCallback("YarvUpdate"));
    // The last unregistration has told the server, closed the channel and joined the thread.
    EXPECT_TRUE(ReceivedLine(R"({"op":"unregister","callback":"YarvUpdate"})"));
    EXPECT_TRUE(Peer.WaitUntil([&]() { return Peer.OpenConnections() == 0; }));
    EXPECT_EQ(Peer.Received().back(), R"({"op":"close"})");
    // Nothing is registered any more, so a second unregistration fails.
    EXPECT_FALSE(Manager->UnregisterCallback("YarvUpdate"));
    SettleEvents();
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ChannelManagerTest, ABurstOfSignalsCallsExecuteOncePerSignalInOrder)
{
    const auto callback = RegisterOn("YarvUpdate", "YarvUpdate");
    ASSERT_TRUE(WaitForRegistrations(1));

    std::vector<int> ids;
    for (int i = 0; i < 100; ++i)
        ids.push_back(Peer.Invoke("YarvUpdate", std::to_string(i)));
    // Waiting for the last id alone is enough because calls are served in sending order, which the
    // Args check below confirms.
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(ids.back()).empty(); }));

    std::vector<std::string> expected;
    for (int i = 0; i < 100; ++i)
        expected.push_back(std::to_string(i));
    EXPECT_EQ(callback->Args(), expected);
    for (const int id : ids)
        EXPECT_EQ(Peer.Answers(id).size(), 1u);
}

// A broadcast runs every callback listening on its channel, yet the server receives a single
// answer for it.
TEST_F(ChannelManagerTest, ABroadcastReachesTheCallbacksOnItsChannelAndIsAnsweredOnce)
{
    const auto update = RegisterOn("update", "YarvUpdate");
    const auto both = RegisterOn("both", "YarvComm, YarvUpdate");
    const auto comm = RegisterOn("comm", "YarvComm");
    ASSERT_TRUE(WaitForRegistrations(3));
    // A registration on an already open channel goes out as a register line, not connect, and
    // lists both channels.
    EXPECT_TRUE(ReceivedLine(R"({"op":"register","callback":"both","channels":["YarvComm","YarvUpdate"]})"));

    const int id = Peer.Broadcast("YarvUpdate", "7");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(id).empty(); }));

    EXPECT_EQ(update->Args(), std::vector<std::string>{"7"});
    EXPECT_EQ(both->Args(), std::vector<std::string>{"7"});
    EXPECT_TRUE(comm->Args().empty());
    EXPECT_EQ(Peer.Answers(id).size(), 1u);
}

TEST_F(ChannelManagerTest, UnregisteringOneOfSeveralKeepsTheChannelOpen)
{
    const auto first = RegisterOn("first", "YarvUpdate");
    const auto second = RegisterOn("second", "YarvUpdate");
    ASSERT_TRUE(WaitForRegistrations(2));

    EXPECT_TRUE(Manager->UnregisterCallback("first"));
    ASSERT_EQ(Peer.Registrations().size(), 1u) << "unregistering waited for the server's answer";
    const int id = Peer.Broadcast("YarvUpdate", "1");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(id).empty(); }));
    EXPECT_TRUE(first->Args().empty());
    EXPECT_EQ(second->Args(), std::vector<std::string>{"1"});
    // The channel stays on its single connection while one callback remains.
    EXPECT_EQ(Peer.OpenConnections(), 1);

    // After the last one has gone, a new registration opens a new channel.
    EXPECT_TRUE(Manager->UnregisterCallback("second"));
    RegisterOn("second", "YarvUpdate");
    ASSERT_TRUE(WaitForRegistrations(1));
    // AcceptedConnections counts every connection ever made, so 2 shows that the old channel
    // closed and a new one was opened.
    EXPECT_EQ(Peer.AcceptedConnections(), 2);
}

// A refusal of the callback that opens the channel is reported once, on the main thread, with
// WasConnected false; the connection closes and the id is free again.
TEST_F(ChannelManagerTest, ARefusedConnectIsReportedOnceAndTheIdCanRegisterAgain)
{
    Peer.RefuseRegistration("YarvUpdate", "id already registered");
    RegisterOn("YarvUpdate", "YarvUpdate");
    ASSERT_TRUE(WaitForErrors(1));
    SettleEvents();

    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].StateError, "The server refused callback \"YarvUpdate\": id already registered");
    EXPECT_TRUE(Errors[0].OnMainThread);
    EXPECT_FALSE(Errors[0].WasConnected);
    EXPECT_TRUE(Peer.WaitUntil([&]() { return Peer.OpenConnections() == 0; }));

    // An empty reason lifts the refusal, so the same name now registers.
    Peer.RefuseRegistration("YarvUpdate", "");
    RegisterOn("YarvUpdate", "YarvUpdate");
    EXPECT_TRUE(WaitForRegistrations(1));
}

// The reason is (1 << 20) - 100 = 1048476 bytes of 'r'; the report keeps its first 100 characters
// and appends "...".
TEST_F(ChannelManagerTest, ARefusalsLongTextIsReportedByItsFirstHundredCharacters)
{
    // Within the protocol's line limit, so the refusal is read rather than the line refused.
    Peer.RefuseRegistration("YarvUpdate", std::string((1 << 20) - 100, 'r'));
    RegisterOn("YarvUpdate", "YarvUpdate");
    ASSERT_TRUE(WaitForErrors(1));

    const std::string& reason = Errors[0].StateError;
    // EXPECT_TRUE rather than EXPECT_EQ, so a failure prints only the first 200 characters and the
    // size instead of the whole megabyte.
    EXPECT_TRUE(reason == "The server refused callback \"YarvUpdate\": " + std::string(100, 'r') + "...")
        << reason.substr(0, 200) << " (" << reason.size() << " bytes)";
}

// A refused second callback is dropped from the manager and reported, while the channel and the
// first callback keep working.
TEST_F(ChannelManagerTest, ARefusedSecondCallbackIsDroppedAndReportedWhileTheChannelStays)
{
    Peer.RefuseRegistration("comm", "not allowed");
    const auto update = RegisterOn("update", "YarvUpdate");
    const auto comm = RegisterOn("comm", "YarvUpdate");
    ASSERT_TRUE(WaitForErrors(1));

    EXPECT_EQ(Errors[0].StateError, "The server refused callback \"comm\": not allowed");
    EXPECT_FALSE(Manager->UnregisterCallback("comm")) << "the manager no longer holds it";
    const int id = Peer.Broadcast("YarvUpdate", "1");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(id).empty(); }));
    EXPECT_EQ(update->Args(), std::vector<std::string>{"1"});
    EXPECT_TRUE(comm->Args().empty());
}

// Each case builds a fresh manager aimed at a target it cannot use and expects one report with the
// given text, on the main thread, with WasConnected false and no callback left behind. 70000
// exceeds the 65535 limit of a TCP port.
TEST_F(ChannelManagerTest, AConnectionThatCannotBeMadeIsReportedOnce)
{
    struct Case {
        const char* Name;
        std::string Host;
        std::string Port;
        std::string Protocol;
        std::string StateError;
    };
    // One closed port serves the cases that reach the network or fail before it.
    const std::string closed = std::to_string(ClosedPort());
    const Case cases[] = {
        {"server gone", "127.0.0.1", closed, "tcp/ip",
         "Could not connect to 127.0.0.1:" + closed + ": Connection refused"},
        {"other protocol", "127.0.0.1", closed, "http", "Communication protocol \"http\" is not supported"},
        {"port not a number", "127.0.0.1", "2x1", "tcp/ip", "Invalid callback channel port \"2x1\""},
        {"port out of range", "127.0.0.1", "70000", "tcp/ip", "Invalid callback channel port \"70000\""},
        {"no host", "", closed, "tcp/ip", "No host set for the callback channel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        // Replacing the manager destroys the previous case's one.
        Manager = std::make_unique<TDSClientCallbackChannelManager>();
        // Configure rebinds the error handler to the new manager; port 0 is overwritten by the
        // case's port just below.
        Configure(*Manager, 0);
        Manager->SetDSHostname(c.Host);
        Manager->SetDSPort(c.Port);
        Manager->SetCommunicationProtocol(c.Protocol);

        RegisterOn("YarvUpdate", "YarvUpdate");
        ASSERT_TRUE(WaitForErrors(1));
        SettleEvents();
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_EQ(Errors[0].StateError, c.StateError);
        EXPECT_TRUE(Errors[0].OnMainThread);
        EXPECT_FALSE(Errors[0].WasConnected);
        EXPECT_FALSE(Manager->UnregisterCallback("YarvUpdate")) << "a failed channel holds no callbacks";
    }
}

// A connection fails, and before its report reaches the main thread a new registration starts
// the next one: the old report no longer speaks of the manager's channel.
TEST_F(ChannelManagerTest, TheReportOfAConnectionThatANewerOneReplacedIsDropped)
{
    // Nothing listens on this port, so the first connection fails.
    Manager->SetDSPort(std::to_string(ClosedPort()));
    RegisterOn("YarvUpdate", "YarvUpdate");
    // The failed connection lets its callback go when it ends; registering again starts the next.
    Manager->SetDSPort(std::to_string(Peer.Port()));
    const auto again = std::make_shared<RecordingCallback>("YarvUpdate");
    // RegisterCallback refuses the name while the failed connection still holds it, so this spins
    // until it lets go.
    while (!Manager->RegisterCallback("YarvUpdate", again))
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(WaitForRegistrations(1));
    SettleEvents();
    // The streamed message is evaluated only when the expectation fails, when Errors has an entry,
    // so front() never runs on an empty vector.
    EXPECT_TRUE(Errors.empty()) << Errors.front().StateError;

    // The new connection's own loss is still reported, once the client has read the server's
    // acknowledgement (a signal answered comes after it).
    const int id = Peer.Broadcast("YarvUpdate", "1");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(id).empty(); }));
    Peer.DropConnections();
    ASSERT_TRUE(WaitForErrors(1));
    // Unlike the dropped report, this loss follows a working channel, so WasConnected is true.
    EXPECT_TRUE(Errors[0].WasConnected);
}

// A server that closes a working channel is reported once, on the main thread, with WasConnected
// true, and the name can be registered again afterwards.
TEST_F(ChannelManagerTest, AServerThatGoesAwayIsReportedOnce)
{
    const auto callback = RegisterOn("YarvUpdate", "YarvUpdate");
    ASSERT_TRUE(WaitForRegistrations(1));
    // A signal answered: the client has read the server's acknowledgement before it.
    const int id = Peer.Broadcast("YarvUpdate", "1");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(id).empty(); }));

    Peer.DropConnections();
    ASSERT_TRUE(WaitForErrors(1));
    SettleEvents();

    ASSERT_EQ(Errors.size(), 1u);
    // The report names the host and port and the reason "closed by the server".
    EXPECT_EQ(Errors[0].StateError, "Connection to 127.0.0.1:" + std::to_string(Peer.Port()) +
                                        " lost: closed by the server");
    EXPECT_TRUE(Errors[0].OnMainThread);
    EXPECT_TRUE(Errors[0].WasConnected) << "the channel had worked";
    // The window registers again with a fresh callback of the same name.
    RegisterOn("YarvUpdate", "YarvUpdate");
    EXPECT_TRUE(WaitForRegistrations(1));
}

// Each case sends bytes the protocol forbids, or the server's own close; the client must report
// once and close its end. An empty line and a JSON array both count as "not a JSON object".
TEST_F(ChannelManagerTest, AMessageTheProtocolForbidsEndsTheChannel)
{
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string StateError;
    };
    // MaxChannelLine + 1 bytes exceed the limit by one, so the line is rejected whether or not its
    // newline has arrived.
    const std::string tooLong(MaxChannelLine + 1, ' ');
    const Case cases[] = {
        {"garbage", "garbage\n", "Protocol error: a message is not a JSON object"},
        {"an array", "[1,2]\n", "Protocol error: a message is not a JSON object"},
        {"an empty line", "\n", "Protocol error: a message is not a JSON object"},
        {"an over-long line", tooLong + "\n", "Protocol error: a message is longer than 1 MiB"},
        {"an over-long unfinished line", tooLong, "Protocol error: a message is longer than 1 MiB"},
        {"the server's close", "{\"op\":\"close\"}\n", "The server closed the channel"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Errors.clear();
        const auto callback = RegisterOn("YarvUpdate", "YarvUpdate");
        ASSERT_TRUE(WaitForRegistrations(1));

        // Raw bytes go down the connection of the manager whose id is "client-Update".
        Peer.SendRaw("client-Update", c.Bytes);
        ASSERT_TRUE(WaitForErrors(1));
        SettleEvents();
        ASSERT_EQ(Errors.size(), 1u);
        EXPECT_EQ(Errors[0].StateError, c.StateError);
        EXPECT_TRUE(Peer.WaitUntil([&]() { return Peer.OpenConnections() == 0; }))
            << "the client closed the connection";
    }
}

// Unknown ops, an ack for an unknown callback and a callback that throws are all answered or
// passed over, and none of them ends the channel or raises a report.
TEST_F(ChannelManagerTest, MessagesItCannotServeAreAnsweredAndTheChannelGoesOn)
{
    const auto callback = RegisterOn("YarvUpdate", "YarvUpdate");
    ASSERT_TRUE(WaitForRegistrations(1));

    Peer.SendRaw("client-Update", R"({"op":"dance","id":41})" "\n" R"({"op":"dance"})" "\n"
                                  R"({"op":"ack","callback":"nobody"})" "\n");
    // Lines are read in order, so once this invoke is answered the three lines before it have been
    // handled.
    const int unknown = Peer.Invoke("YarvUpdate", "1");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(unknown).empty(); }));
    EXPECT_TRUE(ReceivedLine(R"({"op":"error","id":41,"error":"unknown op"})"));

    callback->FailWith("cannot");
    const int failing = Peer.Invoke("YarvUpdate", "2");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(failing).empty(); }));
    EXPECT_EQ(Peer.Answers(failing).front().Result, "null");
    // Error holds JSON text, hence the quotes around the exception's message.
    EXPECT_EQ(Peer.Answers(failing).front().Error, "\"cannot\"");

    SettleEvents();
    EXPECT_TRUE(Errors.empty());
    EXPECT_EQ(Peer.OpenConnections(), 1);
}

// With the peer never acknowledging unregister, UnregisterCallback still returns true after its
// wait runs out; at least 4900 ms shows that it waited for about five seconds, under 60 s that it
// did not hang. As the last callback goes, the channel then closes.
TEST_F(ChannelManagerTest, UnregisteringWaitsForTheServerAtMostFiveSeconds)
{
    Peer.SetAnswerUnregister(false);
    RegisterOn("YarvUpdate", "YarvUpdate");
    ASSERT_TRUE(WaitForRegistrations(1));

    const auto started = std::chrono::steady_clock::now();
    EXPECT_TRUE(Manager->UnregisterCallback("YarvUpdate"));
    const auto waited = std::chrono::steady_clock::now() - started;

    EXPECT_GE(waited, std::chrono::milliseconds(4900));
    EXPECT_LT(waited, std::chrono::seconds(60));
    EXPECT_TRUE(Peer.WaitUntil([&]() { return Peer.OpenConnections() == 0; }));
}

// Destroying a connected manager sends close, ends the connection, releases its callbacks and
// raises no report.
TEST_F(ChannelManagerTest, DestroyingAConnectedManagerClosesTheChannel)
{
    const auto callback = RegisterOn("YarvUpdate", "YarvUpdate");
    ASSERT_TRUE(WaitForRegistrations(1));
    // Observes the callback without adding an owner.
    std::weak_ptr<RecordingCallback> held = callback;
    const int id = Peer.Invoke("YarvUpdate", "1");
    ASSERT_TRUE(Peer.WaitUntil([&]() { return !Peer.Answers(id).empty(); }));

    Manager.reset();

    EXPECT_TRUE(Peer.WaitUntil([&]() { return Peer.OpenConnections() == 0; }));
    EXPECT_EQ(Peer.Received().back(), R"({"op":"close"})");
    // 1 means only the test's own shared_ptr remains.
    EXPECT_EQ(held.use_count(), 1) << "the manager let go of its callbacks";
    SettleEvents();
    EXPECT_TRUE(Errors.empty());
}

TEST_F(ChannelManagerTest, AReportQueuedForADestroyedManagerIsDropped)
{
    Peer.RefuseRegistration("YarvUpdate", "no");
    RegisterOn("YarvUpdate", "YarvUpdate");
    // The client closing its end shows that its thread has failed; the main loop has not run
    // since, so the report is still queued, or will be before the destructor's join returns.
    ASSERT_TRUE(Peer.WaitUntil([&]() { return Peer.AcceptedConnections() == 1 && Peer.OpenConnections() == 0; }));

    // The handler must not fire for a manager that is gone, even though its failure was queued
    // before the destruction.
    Manager.reset();
    SettleEvents();

    EXPECT_TRUE(Errors.empty());
}

// Where a callback's destructor ran. A callback may hold main-thread objects, so the manager
// must never drop the last reference on its channel thread.
enum class ReleasedOn { NotYet, MainThread, OtherThread };

// Records, in a shared flag that outlives it, which thread ran its destructor;
// enable_shared_from_this lets Execute count the remaining owners.
class ReleaseWatchingCallback : public TDBXNamedCallback,
                                public std::enable_shared_from_this<ReleaseWatchingCallback> {
public:
    ReleaseWatchingCallback(std::string AName, std::shared_ptr<std::atomic<ReleasedOn>> AReleased,
                            bool AHoldUntilDropped = false)
        : TDBXNamedCallback(std::move(AName)), FReleased(std::move(AReleased)), FHoldUntilDropped(AHoldUntilDropped)
    {
    }
    // The flag is shared, not a member, so the test can still read it after this object is gone.
    ~ReleaseWatchingCallback() override
    {
        *FReleased = QThread::currentThread() == QCoreApplication::instance()->thread() ? ReleasedOn::MainThread
                                                                                        : ReleasedOn::OtherThread;
    }

    // With AHoldUntilDropped, a call returns only once nobody but the caller holds the callback.
    std::unique_ptr<TJSONValue> Execute(const TJSONValue*) override
    {
        Running = true;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(WaitMs);
        // weak_from_this().use_count() is the number of shared owners; with AHoldUntilDropped the
        // call lasts until only the caller's reference remains or WaitMs has passed.
        while (FHoldUntilDropped && weak_from_this().use_count() > 1 && std::chrono::steady_clock::now() < deadline)
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        return std::make_unique<TJSONTrue>();
    }

    // Atomic because the channel thread sets it while the main thread polls it.
    std::atomic<bool> Running = false;

private:
    std::shared_ptr<std::atomic<ReleasedOn>> FReleased;
    bool FHoldUntilDropped;
};

// In each case the test holds no reference, so the manager's is the last one, and the callback's
// destructor is expected to run on the Qt main thread.
TEST_F(ChannelManagerTest, CallbacksAreReleasedOnTheManagersThread)
{
    struct Case {
        const char* Name;
        // Registers the watched callback (the test keeps no reference) and makes the manager
        // let go of it.
        std::function<void(const std::shared_ptr<std::atomic<ReleasedOn>>&)> LetGo;
    };
    const auto registerWatched = [&](const std::shared_ptr<std::atomic<ReleasedOn>>& AReleased, bool AHold = false) {
        EXPECT_TRUE(Manager->RegisterCallback(
            "YarvUpdate", std::make_shared<ReleaseWatchingCallback>("watched", AReleased, AHold)));
    };
    const Case cases[] = {
        {"the manager is destroyed",
         [&](const auto& AReleased) {
             registerWatched(AReleased);
             ASSERT_TRUE(WaitForRegistrations(1));
             Manager.reset();
         }},
        {"the server goes away",
         [&](const auto& AReleased) {
             registerWatched(AReleased);
             ASSERT_TRUE(WaitForRegistrations(1));
             Peer.DropConnections();
         }},
        {"the server refuses it",
         [&](const auto& AReleased) {
             // "first" opens the channel, so "watched" is a second registration that the server
             // refuses.
             Peer.RefuseRegistration("watched", "not allowed");
             RegisterOn("first", "YarvUpdate");
             registerWatched(AReleased);
         }},
        {"it is unregistered while it runs",
         [&](const auto& AReleased) {
             RegisterOn("first", "YarvUpdate");
             auto watched = std::make_shared<ReleaseWatchingCallback>("watched", AReleased, true);
             ASSERT_TRUE(Manager->RegisterCallback("YarvUpdate", watched));
             ASSERT_TRUE(WaitForRegistrations(2));
             Peer.Invoke("watched", "1");
             ASSERT_TRUE(QTest::qWaitFor([&]() { return watched->Running.load(); }, WaitMs));
             // After this the test holds no reference, and Execute keeps running until only one
             // owner is left.
             watched.reset();
             // The server's answer waits behind the running call: this takes the full 5 s.
             EXPECT_TRUE(Manager->UnregisterCallback("watched"));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // An empty reason lifts the refusal a previous case set.
        Peer.RefuseRegistration("watched", "");
        Manager = std::make_unique<TDSClientCallbackChannelManager>();
        Configure(*Manager, Peer.Port());
        const auto released = std::make_shared<std::atomic<ReleasedOn>>(ReleasedOn::NotYet);
        c.LetGo(released);
        ASSERT_TRUE(QTest::qWaitFor([&]() { return *released != ReleasedOn::NotYet; }, WaitMs));
        EXPECT_EQ(*released, ReleasedOn::MainThread);
        // Destroying the manager closes its channel, so the next case starts with no open
        // connection.
        Manager.reset();
        ASSERT_TRUE(Peer.WaitUntil([&]() { return Peer.OpenConnections() == 0; }));
    }
}

// A channel server that only writes: it accepts one connection, pushes invokes for one
// callback and never reads what the client answers, as a server that hangs does.
class NonReadingServer {
public:
    // Binds to a port the system picks; on any socket error it returns early with port 0 and no
    // thread, which the test checks through Port().
    NonReadingServer(std::string ACallbackId, int AInvokes)
    {
        FListen = TFileDescriptor(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
        // The accepted socket inherits the smallest receive buffer, so the client's answers
        // pile up on its side soon.
        const int smallest = 1;
        ::setsockopt(FListen.Get(), SOL_SOCKET, SO_RCVBUF, &smallest, sizeof smallest);
        // A zeroed address with port 0 lets bind pick a free port, which getsockname then reads
        // back.
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        if (::bind(FListen.Get(), reinterpret_cast<sockaddr*>(&address), length) != 0
            || ::listen(FListen.Get(), 1) != 0
            || ::getsockname(FListen.Get(), reinterpret_cast<sockaddr*>(&address), &length) != 0)
            return;
        FPort = ntohs(address.sin_port);
        // The thread receives the callback id by move, so it stays valid for the whole Run.
        FThread = std::thread([this, id = std::move(ACallbackId), AInvokes]() { Run(id, AInvokes); });
    }
    // FStop is checked only between sends, so a thread still waiting in poll holds up the join for
    // up to WaitMs.
    ~NonReadingServer()
    {
        FStop = true;
        if (FThread.joinable())
            FThread.join();
    }

    std::uint16_t Port() const { return FPort; }

private:
    void Run(const std::string& ACallbackId, int AInvokes)
    {
        pollfd incoming{FListen.Get(), POLLIN, 0};
        // Waits up to WaitMs for the single client; if none comes, the thread ends without
        // accepting.
        if (::poll(&incoming, 1, WaitMs) != 1)
            return;
        FConnection = TFileDescriptor(::accept4(FListen.Get(), nullptr, nullptr, SOCK_CLOEXEC));
        // Invoke ids run from 1 to AInvokes, each carrying a null argument.
        for (int id = 1; id <= AInvokes && !FStop; ++id) {
            const std::string line = R"({"op":"invoke","id":)" + std::to_string(id) + R"(,"callback":")"
                                     + ACallbackId + "\",\"arg\":null}\n";
            // MSG_NOSIGNAL makes a send to a closed socket return an error instead of raising
            // SIGPIPE.
            if (::send(FConnection.Get(), line.data(), line.size(), MSG_NOSIGNAL) != static_cast<ssize_t>(line.size()))
                return; // the client has gone
        }
    }

    TFileDescriptor FListen;
    TFileDescriptor FConnection; // stays open: the server hangs, it does not go away
    std::uint16_t FPort = 0;
    std::atomic<bool> FStop = false;
    std::thread FThread;
};

// Answers every call with a large value, so that unanswered data grows fast.
class LargeAnswerCallback : public TDBXNamedCallback {
public:
    using TDBXNamedCallback::TDBXNamedCallback;
    // 64 KiB for each answer.
    static constexpr std::size_t AnswerSize = 64 * 1024;

    std::unique_ptr<TJSONValue> Execute(const TJSONValue*) override
    {
        return std::make_unique<TJSONString>(std::string(AnswerSize, 'x'));
    }
};

// The server never reads, so the client's answers pile up; the manager must drop the channel with
// one report naming the stalled server, and keep no callbacks.
TEST_F(ChannelManagerTest, AServerThatStopsReadingIsDroppedLikeALostConnection)
{
    // Far more answers than the unsent limit and every buffer of the loopback connection hold.
    const int invokes = static_cast<int>(16 * MaxChannelUnsent / LargeAnswerCallback::AnswerSize);
    NonReadingServer server("YarvUpdate", invokes);
    ASSERT_NE(server.Port(), 0);
    Configure(*Manager, server.Port());
    ASSERT_TRUE(Manager->RegisterCallback("YarvUpdate", std::make_shared<LargeAnswerCallback>("YarvUpdate")));

    ASSERT_TRUE(WaitForErrors(1));
    SettleEvents();
    ASSERT_EQ(Errors.size(), 1u);
    EXPECT_EQ(Errors[0].StateError,
              "Connection to 127.0.0.1:" + std::to_string(server.Port()) + " lost: the server stopped reading");
    EXPECT_TRUE(Errors[0].OnMainThread);
    EXPECT_FALSE(Manager->UnregisterCallback("YarvUpdate")) << "a dropped channel holds no callbacks";
}

} // namespace
