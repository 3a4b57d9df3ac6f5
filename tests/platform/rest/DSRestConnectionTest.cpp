#include "platform/rest/DSRestConnection.h"

#include "platform/rest/DSRestCommand.h"
#include "platform/rest/RestHttpSession.h"
#include "RestPeerFixture.h"

#include <gmock/gmock.h>

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdlib>
#include <optional>
#include <thread>

using ::testing::HasSubstr;
using ::testing::StartsWith;
using namespace std::chrono_literals;

namespace {

constexpr TDSRestParameterMetaData NameInput[] = {
    {"AName", TDBXParameterDirections::InParameter, TDBXDataTypes::WideStringType, "string"},
    {"", TDBXParameterDirections::ReturnParameter, TDBXDataTypes::JsonValueType, "TJSONValue"},
};

class DSRestConnectionTest : public TRestPeerTest {
protected:
    // Each test starts with a PlayerUpdate command prepared with "Ann" as its one input.
    void SetUp() override
    {
        TRestPeerTest::SetUp();
        Command = Connection.CreateCommand();
        Command->SetRequestType("GET");
        Command->SetText("TServerMethods1.PlayerUpdate");
        Command->Prepare(NameInput);
        Command->Parameters()[0].Value().SetWideString("Ann");
    }

    // Runs the command and returns its return parameter as text.
    std::string Call()
    {
        Command->Execute("");
        return Command->Parameters()[1].Value().GetString();
    }

    std::string Server() const { return "127.0.0.1:" + std::to_string(Peer.Port()); }

    std::unique_ptr<TDSRestCommand> Command;
};

TEST_F(DSRestConnectionTest, EveryCallCarriesTheProtocolHeadersAndNoCredentials)
{
    Call();
    const auto calls = Peer.CallsOf("PlayerUpdate");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Header("Accept"), "application/JSON");
    EXPECT_EQ(calls[0].Header("If-Modified-Since"), "Mon, 1 Oct 1990 05:00:00 GMT");
    EXPECT_FALSE(calls[0].HasHeader("Authorization"));
    EXPECT_FALSE(calls[0].HasHeader("Pragma"));
    // Host carries both the address and the port of the peer.
    EXPECT_EQ(calls[0].Header("Host"), Server());
}

TEST_F(DSRestConnectionTest, SessionIdIsKeptSentBackAndDroppedWhenItExpires)
{
    Call();
    ASSERT_EQ(Peer.Sessions().size(), 1u);
    const std::string first = Peer.Sessions()[0];
    EXPECT_EQ(Connection.SessionId(), first);

    Call();
    EXPECT_EQ(Peer.Requests().back().Header("Pragma"), "dssession=" + first);
    EXPECT_EQ(Peer.Sessions().size(), 1u);

    Peer.ExpireSessions();
    EXPECT_EQ(RESTFailure([&] { Call(); }), "Session " + first + " has expired");
    EXPECT_EQ(Connection.SessionId(), "");

    Call();
    EXPECT_FALSE(Peer.Requests().back().HasHeader("Pragma"));
    ASSERT_EQ(Peer.Sessions().size(), 2u);
    EXPECT_EQ(Connection.SessionId(), Peer.Sessions()[1]);
}

TEST_F(DSRestConnectionTest, ServerWithoutSessionsLeavesTheSessionEmpty)
{
    Peer.SetSessionsEnabled(false);
    Call();
    Call();
    EXPECT_EQ(Connection.SessionId(), "");
    EXPECT_FALSE(Peer.Requests().back().HasHeader("Pragma"));
}

TEST_F(DSRestConnectionTest, CallsReuseOneTCPConnection)
{
    for (int i = 0; i < 5; ++i)
        Call();
    const auto calls = Peer.Requests();
    ASSERT_EQ(calls.size(), 5u);
    // The same client port on all five calls means they all used one socket.
    for (const auto& call : calls)
        EXPECT_EQ(call.RemotePort, calls[0].RemotePort);
}

TEST_F(DSRestConnectionTest, HostAndPortAreReadAtEveryCallAlsoByCommandsMadeBefore)
{
    TRestPeer other;
    other.Start();
    Peer.SetReply("PlayerUpdate", TPeerReply::Text("first peer"));
    other.SetReply("PlayerUpdate", TPeerReply::Text("second peer"));

    EXPECT_EQ(Call(), "first peer");
    // The command was made before the port changed, yet it reaches the new target; switching to
    // "localhost" reaches the first peer again.
    Connection.SetPort(other.Port());
    EXPECT_EQ(Call(), "second peer");
    Connection.SetPort(Peer.Port());
    Connection.SetHost("localhost");
    EXPECT_EQ(Call(), "first peer");
    EXPECT_EQ(other.CallsOf("PlayerUpdate").size(), 1u);
}

TEST_F(DSRestConnectionTest, SessionIsDroppedOnlyWhenTheConnectionPointsElsewhere)
{
    Call();
    const std::string session = Connection.SessionId();
    ASSERT_FALSE(session.empty());
    // Setting the same host and port keeps the session, while a different port clears it before
    // the next call.
    Connection.SetHost(Connection.Host());
    Connection.SetPort(Connection.Port());
    EXPECT_EQ(Connection.SessionId(), session);

    TRestPeer other;
    other.Start();
    Connection.SetPort(other.Port());
    EXPECT_EQ(Connection.SessionId(), "");
    Call();
    EXPECT_FALSE(other.Requests().back().HasHeader("Pragma"));
    EXPECT_EQ(Connection.SessionId(), other.Sessions().at(0));
}

TEST_F(DSRestConnectionTest, StatusesFrom200To202AreSuccess)
{
    // Statuses 200, 201 and 202 are each read as a normal reply.
    for (int status : {200, 201, 202}) {
        Peer.SetReply("PlayerUpdate", TPeerReply::Raw(status, R"({"result":["ok"]})", "application/json"));
        EXPECT_EQ(Call(), "ok") << status;
    }
}

TEST_F(DSRestConnectionTest, FailedRepliesRaiseWithTheServersTextOrWhatWentWrong)
{
    const std::string Megabyte(1 << 20, 'e'), Hundred(100, 'e');
    struct TCase {
        TPeerReply Reply;
        std::string Message; // "{server}" stands for HOST:PORT
    };
    // A plain error text wins at any status, and a JSON "error" wins even at 200 with a result. A
    // non-string error is written as JSON. Other failures name the server: an empty error, another
    // status such as 203, a body that is not JSON or has trailing text, a missing or non-array
    // result, or a closed connection.
    const TCase cases[] = {
        {TPeerReply::Error("No such player"), "No such player"},
        {TPeerReply::Error("Gone away", 404), "Gone away"},
        {TPeerReply::Raw(200, R"({"error":"Player exists","result":["x"]})", "application/json"), "Player exists"},
        {TPeerReply::Raw(500, R"({"error":{"code":7}})", "application/json"), R"({"code":7})"},
        {TPeerReply::Raw(200, R"({"error":""})", "application/json"), "{server} reported an error without a message"},
        {TPeerReply::Raw(500, "Internal failure", "text/plain"), "{server} replied with HTTP status 500"},
        {TPeerReply::Raw(203, R"({"result":["x"]})", "application/json"), "{server} replied with HTTP status 203"},
        {TPeerReply::Raw(200, "<html>hello</html>", "text/html"), "reply is not JSON (from {server})"},
        {TPeerReply::Raw(200, "", "application/json"), "reply is not JSON (from {server})"},
        {TPeerReply::Raw(200, R"({"result":["x"]} trailing)", "application/json"), "reply is not JSON (from {server})"},
        {TPeerReply::Raw(200, R"({"value":1})", "application/json"), "reply has no result (from {server})"},
        {TPeerReply::Raw(200, R"({"result":{"a":1}})", "application/json"), "reply has no result (from {server})"},
        {TPeerReply::Raw(200, R"(["x"])", "application/json"), "reply has no result (from {server})"},
        {TPeerReply::CloseConnection(), "{server} closed the connection before the reply was complete"},
        // A server's megabyte-long words are cut where they become the message.
        {TPeerReply::Error(Megabyte), Hundred + "..."},
        {TPeerReply::Raw(200, R"({"result":["x"],"error":")" + Megabyte + R"("})", "application/json"), Hundred + "..."},
        {TPeerReply::Raw(403, R"({"SessionExpired":")" + Megabyte + R"("})", "application/json"), Hundred + "..."},
    };
    for (const auto& c : cases) {
        Peer.SetReply("PlayerUpdate", c.Reply);
        std::string expected = c.Message;
        // "{server}" is eight characters long and is replaced by HOST:PORT.
        if (const size_t at = expected.find("{server}"); at != std::string::npos)
            expected.replace(at, 8, Server());
        const std::string message = RESTFailure([&] { Call(); });
        // Printed short: a failure must not print a megabyte.
        EXPECT_TRUE(message == expected) << message.substr(0, 200) << " (" << message.size() << " bytes), expected "
                                         << expected.substr(0, 200);
    }
    // Nothing is retried: one request per failed call.
    EXPECT_EQ(Peer.CallsOf("PlayerUpdate").size(), std::size(cases));
}

// On a connection that has carried a reply with headers, a reply whose first header line is
// folded onto the status line made libcurl 7.88 free a header buffer twice and crash the client.
TEST_F(DSRestConnectionTest, AFoldedFirstHeaderLineAfterAnOrdinaryReplyFailsOnlyThatCall)
{
    Peer.SetReply("PlayerUpdate", TPeerReply::Text("before"));
    EXPECT_EQ(Call(), "before");
    // The first header line starts with a space, which folds it onto the status line. Each of
    // three calls must fail with "is not HTTP", and an ordinary reply afterwards must work again.
    Peer.SetReply("PlayerUpdate", TPeerReply::RawReply("HTTP/1.0 200 OK\r\n folded: first\r\n\r\n{\"result\":[\"\"]}"));
    for (int call = 0; call < 3; ++call)
        EXPECT_EQ(RESTFailure([&] { Call(); }), "reply from " + Server() + " is not HTTP") << "call " << call;
    Peer.SetReply("PlayerUpdate", TPeerReply::Text("after"));
    EXPECT_EQ(Call(), "after");
}

TEST_F(DSRestConnectionTest, SlowReplyTimesOutAfterTheCallTimeout)
{
    // Defaults are 5 s to connect and 20 s for the whole call.
    EXPECT_EQ(Connection.ConnectTimeout(), 5s);
    EXPECT_EQ(Connection.CallTimeout(), 20s);
    Connection.SetCallTimeout(300ms);
    // The reply is held back for 60 s, so the call must give up at 300 ms.
    Peer.SetReply("PlayerUpdate", TPeerReply::Text("late").After(60s));
    EXPECT_EQ(RESTFailure([&] { Call(); }), "timed out after 300 ms waiting for " + Server());

    // The next call makes a new connection and goes through.
    Peer.SetReply("PlayerUpdate", TPeerReply::Text("on time"));
    EXPECT_EQ(Call(), "on time");
}

TEST_F(DSRestConnectionTest, TimeoutsMustBePositive)
{
    // Zero and negative timeouts are refused, and the earlier value stays in force.
    EXPECT_THROW(Connection.SetCallTimeout(0ms), EArgumentOutOfRangeException);
    EXPECT_THROW(Connection.SetConnectTimeout(-1ms), EArgumentOutOfRangeException);
    EXPECT_EQ(Connection.CallTimeout(), 20s);
}

TEST_F(DSRestConnectionTest, ServerThatIsNotListeningCannotBeConnectedTo)
{
    const std::string server = Server();
    // Stopping the peer leaves nothing listening on its port.
    Peer.Stop();
    EXPECT_EQ(RESTFailure([&] { Call(); }), "cannot connect to " + server);
}

// A TCP socket listening on 127.0.0.1 at a port the system picks, and its address (port 0
// when it could not listen).
struct TLoopbackListener {
    int Descriptor;
    sockaddr_in Address;
};

// Binds to loopback on port 0 so the system picks a port, then reads the chosen port back with
// getsockname. If any step fails the port is set to 0, which callers check before using the
// listener.
TLoopbackListener ListenOnLoopback(int ABacklog)
{
    TLoopbackListener listener{socket(AF_INET, SOCK_STREAM, 0), {}};
    sockaddr_in& address = listener.Address;
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener.Descriptor, reinterpret_cast<sockaddr*>(&address), length) != 0
        || listen(listener.Descriptor, ABacklog) != 0
        || getsockname(listener.Descriptor, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        address.sin_port = 0;
    return listener;
}

// A listening socket whose accept queue is full: the kernel drops further connection
// attempts, so a connect neither succeeds nor is refused.
class TFullBacklog {
public:
    // Listens with a backlog of 0 and starts three non-blocking connects to fill the queue. It
    // then waits up to 10 s for the first of them to complete, so the queue is full before the
    // test connects.
    TFullBacklog()
    {
        const TLoopbackListener listener = ListenOnLoopback(0);
        FListener = listener.Descriptor;
        FPort = ntohs(listener.Address.sin_port);
        if (FPort == 0)
            return;
        // Skipped when the listener could not be set up, leaving all fillers at -1.
        for (int& filler : FFillers) {
            filler = socket(AF_INET, SOCK_STREAM, 0);
            fcntl(filler, F_SETFL, O_NONBLOCK);
            connect(filler, reinterpret_cast<const sockaddr*>(&listener.Address), sizeof listener.Address);
        }
        pollfd first{FFillers[0], POLLOUT, 0};
        poll(&first, 1, 10000);
    }
    ~TFullBacklog()
    {
        for (int filler : FFillers)
            close(filler);
        close(FListener);
    }
    int Port() const { return FPort; }

private:
    int FListener = -1;
    int FPort = 0;
    int FFillers[3] = {-1, -1, -1};
};

TEST_F(DSRestConnectionTest, ServerThatDoesNotAnswerTheConnectGivesUpAfterTheConnectTimeout)
{
    TFullBacklog unresponsive;
    ASSERT_NE(unresponsive.Port(), 0);
    Connection.SetPort(unresponsive.Port());
    // With the accept queue full the connect gets no answer, so the failure must name the 300 ms
    // connect timeout.
    Connection.SetConnectTimeout(300ms);
    EXPECT_EQ(RESTFailure([&] { Call(); }),
              "cannot connect to 127.0.0.1:" + std::to_string(unresponsive.Port()) + ": no answer within 300 ms");
}

// Answers one call with a body of unstated length, ended by closing the connection, as a
// server may: the client learns the size only while it reads.
class TUnstatedLengthServer {
public:
    // Uses a backlog of 1 and starts the answering thread only if listening succeeded.
    explicit TUnstatedLengthServer(std::string ABody)
    {
        const TLoopbackListener listener = ListenOnLoopback(1);
        FListener = listener.Descriptor;
        FPort = ntohs(listener.Address.sin_port);
        if (FPort != 0)
            FThread = std::thread([this, body = std::move(ABody)] { Answer(body); });
    }
    ~TUnstatedLengthServer()
    {
        // Shutting down the listener wakes a thread still waiting in poll, so join does not wait
        // out the full 20 s.
        shutdown(FListener, SHUT_RDWR);
        if (FThread.joinable())
            FThread.join();
        close(FListener);
    }
    int Port() const { return FPort; }

private:
    // Waits up to 20 s for one connection and reads until the blank line ending the request
    // headers. It sends headers with no Content-Length and with Connection: close, then closes,
    // and the close marks the end of the body.
    void Answer(const std::string& ABody) const
    {
        pollfd incoming{FListener, POLLIN, 0};
        if (poll(&incoming, 1, 20000) != 1)
            return;
        const int client = accept(FListener, nullptr, nullptr);
        if (client < 0)
            return;
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            const ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        const std::string reply =
            "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n" + ABody;
        for (size_t sent = 0; sent < reply.size();) {
            // MSG_NOSIGNAL makes a client that closed early show up as an error here instead of a
            // SIGPIPE to the test process.
            const ssize_t wrote = send(client, reply.data() + sent, reply.size() - sent, MSG_NOSIGNAL);
            if (wrote <= 0)
                break; // the client stopped reading
            sent += static_cast<size_t>(wrote);
        }
        close(client);
    }

    int FListener = -1;
    int FPort = 0;
    std::thread FThread;
};

// Nothing the client asks for comes near 16 MiB; a server that sends more is not holding a
// game, and the client must not hold it either.
TEST_F(DSRestConnectionTest, AReplyOverTheSizeLimitRaisesWhetherItsLengthIsStatedOrNot)
{
    // {"result":["xx...x"]}, exactly ASize bytes long.
    const auto replyOfSize = [](size_t ASize) { return R"({"result":[")" + std::string(ASize - 15, 'x') + R"("]})"; };
    // The wrapper {"result":[" is 12 bytes and "]} is 3, so ASize minus 15 x's give exactly ASize
    // bytes.
    const std::string tooLarge = "reply from {server} is larger than 16 MiB";
    struct TCase {
        size_t Size;
        bool Stated;
        std::string Failure; // "" when the call goes through
    };
    // A reply of exactly MaxReplyBody bytes goes through and one byte more fails, both with a
    // stated length and with a body ended by closing.
    const TCase cases[] = {
        {MaxReplyBody, true, ""},
        {MaxReplyBody + 1, true, tooLarge},
        {MaxReplyBody, false, ""},
        {MaxReplyBody + 1, false, tooLarge},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.Size) + (c.Stated ? " bytes, stated" : " bytes, unstated"));
        std::optional<TUnstatedLengthServer> unstated;
        if (c.Stated) {
            Peer.SetReply("PlayerUpdate", TPeerReply::Raw(200, replyOfSize(c.Size), "application/json"));
            // The port is set back to the peer each time, since an unstated case has pointed it at
            // its own server.
            Connection.SetPort(Peer.Port());
        } else {
            unstated.emplace(replyOfSize(c.Size));
            Connection.SetPort(unstated->Port());
        }
        std::string expected = c.Failure;
        if (const size_t at = expected.find("{server}"); at != std::string::npos)
            expected.replace(at, 8, "127.0.0.1:" + std::to_string(Connection.Port()));
        std::string value;
        // An empty Failure means no failure is reported, and then the value holds all Size minus
        // 15 x's.
        EXPECT_EQ(RESTFailure([&] { value = Call(); }), expected);
        if (c.Failure.empty()) {
            EXPECT_EQ(value.size(), c.Size - 15);
        }
    }
}

TEST_F(DSRestConnectionTest, HostOrPortThatWouldChangeTheURLIsRefusedBeforeAnyCall)
{
    // A host that would add a path, a query or user information is refused, as are ports 0, -1 and
    // 65536; none of these reaches the peer.
    Connection.SetHost("evil.example/datasnap?x=");
    EXPECT_EQ(RESTFailure([&] { Call(); }), "invalid server host 'evil.example/datasnap?x='");
    Connection.SetHost("user@127.0.0.1");
    EXPECT_THAT(RESTFailure([&] { Call(); }), StartsWith("invalid server host"));
    Connection.SetHost("127.0.0.1");
    for (int port : {0, -1, 65536}) {
        Connection.SetPort(port);
        EXPECT_EQ(RESTFailure([&] { Call(); }), "invalid server port " + std::to_string(port));
    }
    EXPECT_EQ(Peer.RequestCount(), 0u);
}

TEST_F(DSRestConnectionTest, ProxyFromTheEnvironmentIsNotUsed)
{
    // Both spellings of the proxy variable point at port 9 on loopback; the call must still reach
    // the peer directly, exactly once, with an empty value.
    setenv("http_proxy", "http://127.0.0.1:9", 1);
    setenv("HTTP_PROXY", "http://127.0.0.1:9", 1);
    const std::string reply = [&] {
        try {
            return Call();
        } catch (...) {
            return std::string("failed");
        }
    }();
    // Unset right after the call, which catches any failure, so later tests run without the proxy
    // settings.
    unsetenv("http_proxy");
    unsetenv("HTTP_PROXY");
    EXPECT_EQ(reply, "");
    EXPECT_EQ(Peer.RequestCount(), 1u);
}

} // namespace
