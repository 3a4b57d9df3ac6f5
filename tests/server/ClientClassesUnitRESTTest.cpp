/*
 * Tests the REST client for the server methods against a recording peer from the fixture. A
 * subclass reaches the client's command fields through member pointers, so a test can see which
 * commands exist and check their text, request type and parameter lists. A table of method cases
 * pairs each method with a plain call, a cached call, the URL tail the peer should see and the
 * inputs it should decode. The tests walk that table, then check name encoding, integer limits,
 * result ownership, replies without a value, recovery after failures, StateChange and destroying a
 * client whose commands were only partly made.
 */
#include "server/ClientClassesUnitREST.h"

#include "RestPeerFixture.h"

#include <gmock/gmock.h>

#include <climits>
#include <functional>

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::HasSubstr;

namespace {

using TCommandField = std::unique_ptr<TDSRestCommand> TServerMethods1Client::*;

// Shows the client's command fields to the tests.
class TInspectedClient : public TServerMethods1Client {
public:
    using TServerMethods1Client::TServerMethods1Client;

    // A null pointer means the client has not made that command yet; commands are made on first
    // use of their method.
    const TDSRestCommand* Command(TCommandField field) const { return (this->*field).get(); }

    static std::vector<TCommandField> AllFields()
    {
        // The order is a layout that Field relies on: each method's plain command sits at an even
        // index with its _Cache twin right after it, and StateChange, which has no twin, comes
        // last.
        return {&TInspectedClient::FPlayersCommand, &TInspectedClient::FPlayersCommand_Cache,
                &TInspectedClient::FRegisterPlayerCommand, &TInspectedClient::FRegisterPlayerCommand_Cache,
                &TInspectedClient::FDeletePlayerCommand, &TInspectedClient::FDeletePlayerCommand_Cache,
                &TInspectedClient::FKillCardCommand, &TInspectedClient::FKillCardCommand_Cache,
                &TInspectedClient::FPlayCardCommand, &TInspectedClient::FPlayCardCommand_Cache,
                &TInspectedClient::FEndTurnCommand, &TInspectedClient::FEndTurnCommand_Cache,
                &TInspectedClient::FNewGameCommand, &TInspectedClient::FNewGameCommand_Cache,
                &TInspectedClient::FPlayerUpdateCommand, &TInspectedClient::FPlayerUpdateCommand_Cache,
                &TInspectedClient::FPlayerSetClientIDCommand, &TInspectedClient::FPlayerSetClientIDCommand_Cache,
                &TInspectedClient::FDealCommand, &TInspectedClient::FDealCommand_Cache,
                &TInspectedClient::FStateChangeCommand};
    }

    // Counts the fields holding a command; after Deal and Players_Cache, for example, it is 2.
    int MadeCommands() const
    {
        int made = 0;
        for (TCommandField field : AllFields())
            made += Command(field) != nullptr;
        return made;
    }

    static TCommandField Field(const std::string& method, bool cached);
};

// The method's position in the list, times two, gives its plain field, and one more gives the
// cached one. For "KillCard" at position 3 this is fields[6] and fields[7]. Any name not in the
// list, "StateChange" included, falls through to FStateChangeCommand whatever cached says.
TCommandField TInspectedClient::Field(const std::string& method, bool cached)
{
    const std::vector<TCommandField> fields = AllFields();
    const char* methods[] = {"Players", "RegisterPlayer", "DeletePlayer", "KillCard", "PlayCard",
                             "EndTurn", "NewGame", "PlayerUpdate", "PlayerSetClientID", "Deal"};
    for (size_t i = 0; i < std::size(methods); ++i)
        if (method == methods[i])
            return fields[2 * i + (cached ? 1 : 0)];
    return &TInspectedClient::FStateChangeCommand;
}

// One parameter as a command describes it, compared member by member so gmock can match whole
// lists and print each mismatch.
struct TParam {
    std::string Name;
    int Direction;
    int DBXType;
    std::string TypeName;
    bool operator==(const TParam&) const = default;
    friend std::ostream& operator<<(std::ostream& os, const TParam& p)
    {
        return os << "(" << p.Name << "," << p.Direction << "," << p.DBXType << "," << p.TypeName << ")";
    }
};

// Keeps the command's parameter order, so the checks also prove the order.
std::vector<TParam> ParametersOf(const TDSRestCommand& command)
{
    std::vector<TParam> params;
    for (int i = 0; i < command.Parameters().Count(); ++i) {
        const TDSRestParameter& p = command.Parameters()[i];
        params.push_back({p.Name(), p.ParameterDirection(), p.DataType(), p.TypeName()});
    }
    return params;
}

// Direction and type are compared as the raw numbers the client sets. Inputs carry their names;
// the two outputs are nameless. JSONOut is what a plain call returns, and PathOut is what a cached
// call returns.
const TParam IntIn(const std::string& name) { return {name, 1, 6, "Integer"}; }
const TParam StrIn(const std::string& name) { return {name, 1, 26, "string"}; }
const TParam JSONOut{"", 4, 37, "TJSONValue"};
const TParam PathOut{"", 4, 26, "String"};

// Target is percent-encoded, while Inputs are the values the peer decodes back. For example, "Ann
// Lee" and "id/1" travel as "Ann%20Lee/id%2F1/" and arrive as the original two strings.
struct TMethodCase {
    std::string Method;
    std::function<const TJSONValue*(TServerMethods1Client&)> Call;
    std::function<std::shared_ptr<IDSRestCachedJSONValue>(TServerMethods1Client&)> CallCached;
    std::string Target; // after /datasnap/rest/TServerMethods1/
    std::vector<std::string> Inputs;
    std::vector<TParam> InputParams;
};

// The order here is also the order of cache slots in the cached test, where index 3 is KillCard.
// Inputs hold a space and a slash so the table checks encoding too.
std::vector<TMethodCase> MethodCases()
{
    using C = TServerMethods1Client;
    return {
        {"Players", [](C& c) { return c.Players(""); }, [](C& c) { return c.Players_Cache(""); }, "Players/", {}, {}},
        {"RegisterPlayer", [](C& c) { return c.RegisterPlayer("Ann Lee", "id/1", ""); },
         [](C& c) { return c.RegisterPlayer_Cache("Ann Lee", "id/1", ""); }, "RegisterPlayer/Ann%20Lee/id%2F1/",
         {"Ann Lee", "id/1"}, {StrIn("AName"), StrIn("AClientID")}},
        {"DeletePlayer", [](C& c) { return c.DeletePlayer("Bob", ""); },
         [](C& c) { return c.DeletePlayer_Cache("Bob", ""); }, "DeletePlayer/Bob/", {"Bob"}, {StrIn("AName")}},
        {"KillCard", [](C& c) { return c.KillCard(3, 12, 40, ""); }, [](C& c) { return c.KillCard_Cache(3, 12, 40, ""); },
         "KillCard/3/12/40/", {"3", "12", "40"}, {IntIn("APlayerID"), IntIn("ACard"), IntIn("ATarget")}},
        {"PlayCard", [](C& c) { return c.PlayCard(3, 12, ""); }, [](C& c) { return c.PlayCard_Cache(3, 12, ""); },
         "PlayCard/3/12/", {"3", "12"}, {IntIn("APlayerID"), IntIn("ACard")}},
        {"EndTurn", [](C& c) { return c.EndTurn(4, ""); }, [](C& c) { return c.EndTurn_Cache(4, ""); }, "EndTurn/4/",
         {"4"}, {IntIn("APlayerID")}},
        {"NewGame", [](C& c) { return c.NewGame(""); }, [](C& c) { return c.NewGame_Cache(""); }, "NewGame/", {}, {}},
        {"PlayerUpdate", [](C& c) { return c.PlayerUpdate("Ann", ""); },
         [](C& c) { return c.PlayerUpdate_Cache("Ann", ""); }, "PlayerUpdate/Ann/", {"Ann"}, {StrIn("AName")}},
        {"PlayerSetClientID", [](C& c) { return c.PlayerSetClientID("Ann", "abc", ""); },
         [](C& c) { return c.PlayerSetClientID_Cache("Ann", "abc", ""); }, "PlayerSetClientID/Ann/abc/",
         {"Ann", "abc"}, {StrIn("AName"), StrIn("AClientID")}},
        {"Deal", [](C& c) { return c.Deal(""); }, [](C& c) { return c.Deal_Cache(""); }, "Deal/", {}, {}},
    };
}

class ServerMethods1ClientTest : public TRestPeerTest {
protected:
    // The base SetUp must run first, because it makes the Connection the client is built on.
    void SetUp() override
    {
        TRestPeerTest::SetUp();
        Client = std::make_unique<TInspectedClient>(Connection);
    }

    // Copies the peer's log into Record so the returned reference stays valid until the next call
    // of LastRequest.
    const TPeerRequest& LastRequest()
    {
        Record = Peer.Requests();
        return Record.back();
    }

    std::unique_ptr<TInspectedClient> Client;
    std::vector<TPeerRequest> Record;
};

// Each plain call has to make its own command and no other, so the count of made commands rises by
// exactly one per case.
TEST_F(ServerMethods1ClientTest, EachMethodCallsItsServerMethodWithItsInputsInOrder)
{
    EXPECT_EQ(Client->MadeCommands(), 0);
    int made = 0;
    for (const TMethodCase& c : MethodCases()) {
        SCOPED_TRACE(c.Method);
        Peer.SetReply(c.Method, TPeerReply::Text(c.Method + " reply"));
        const TJSONValue* result = c.Call(*Client);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->Value(), c.Method + " reply");

        const TPeerRequest& request = LastRequest();
        EXPECT_EQ(request.Target, "/datasnap/rest/TServerMethods1/" + c.Target);
        EXPECT_EQ(request.Method, c.Method);
        EXPECT_EQ(request.Inputs, c.Inputs);
        EXPECT_EQ(request.Header("Accept"), "application/JSON");

        // Made on the first call, and only this method's command.
        const TDSRestCommand* command = Client->Command(TInspectedClient::Field(c.Method, false));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(Client->MadeCommands(), ++made);
        EXPECT_EQ(command->RequestType(), "GET");
        EXPECT_EQ(command->Text(), "TServerMethods1." + c.Method);
        std::vector<TParam> expected = c.InputParams;
        expected.push_back(JSONOut);
        EXPECT_THAT(ParametersOf(*command), ElementsAreArray(expected));
    }
}

// Cached calls ask with Accept "application/rest" and get back a handle, not the value. Slot
// numbers count up over this test's calls, so the n-th call gets path "n/0/0".
TEST_F(ServerMethods1ClientTest, EachCachedTwinAsksForTheCacheAndItsHandleFetchesTheValue)
{
    std::vector<std::shared_ptr<IDSRestCachedJSONValue>> handles;
    int index = 0;
    for (const TMethodCase& c : MethodCases()) {
        SCOPED_TRACE(c.Method);
        Peer.SetReply(c.Method, TPeerReply::Result(R"({"method":")" + c.Method + R"("})"));
        handles.push_back(c.CallCached(*Client));
        EXPECT_EQ(handles.back()->ItemPath(), std::to_string(index++) + "/0/0");

        const TPeerRequest& request = LastRequest();
        EXPECT_EQ(request.Target, "/datasnap/rest/TServerMethods1/" + c.Target);
        EXPECT_EQ(request.Header("Accept"), "application/rest");

        const TDSRestCommand* command = Client->Command(TInspectedClient::Field(c.Method, true));
        ASSERT_NE(command, nullptr);
        EXPECT_EQ(command->Text(), "TServerMethods1." + c.Method);
        std::vector<TParam> expected = c.InputParams;
        expected.push_back(PathOut);
        EXPECT_THAT(ParametersOf(*command), ElementsAreArray(expected));
        // Making the cached command must leave the plain one unmade.
        EXPECT_EQ(Client->Command(TInspectedClient::Field(c.Method, false)), nullptr);
    }
    // The handles do not depend on the client.
    Client.reset();
    // Handle 3 is KillCard's. Fetching it uses only the connection, so it still works after the
    // client is gone.
    EXPECT_EQ(handles[3]->GetValue(Connection)->ToJSON(), R"({"method":"KillCard"})");
    EXPECT_EQ(LastRequest().Target, "/datasnap/cache/3/0/0");
}

// Names with reserved characters, percent signs, dot segments, control characters and UTF-8 must
// come back unchanged as one input each, and must add no query. The last two checks show that
// "../Deal" and "Players/" never reached those methods.
TEST_F(ServerMethods1ClientTest, PlayerNameReachesTheServerAsTheSameNameAndMethod)
{
    const std::string names[] = {
        "",       "Ann",      "a/b?c d",  "#top",        "100%",  "%41",       "x&y=z",  "plus+sign", " Ann ",
        "..",     ".",        "../Deal",  "..%2FDeal",   "a\\b",  "tab\there", "new\nline",
        "\xC3\x84nne \xC3\x98" "deg\xC3\xA5rd", "\xE6\x97\xA5\xE6\x9C\xAC", "Players/", "?",
    };
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        Client->PlayerUpdate(name, "");
        const TPeerRequest& update = LastRequest();
        EXPECT_EQ(update.Method, "PlayerUpdate");
        EXPECT_THAT(update.Inputs, ElementsAre(name));
        EXPECT_FALSE(update.HasQuery);

        Client->RegisterPlayer(name, name, "");
        const TPeerRequest& registration = LastRequest();
        EXPECT_EQ(registration.Method, "RegisterPlayer");
        EXPECT_THAT(registration.Inputs, ElementsAre(name, name));
    }
    EXPECT_EQ(Peer.CallsOf("Deal").size(), 0u);
    EXPECT_EQ(Peer.CallsOf("Players").size(), 0u);
}

// An empty name is still a path segment, which gives the double slash.
TEST_F(ServerMethods1ClientTest, EmptyNameGivesAnEmptySegment)
{
    Client->PlayerUpdate("", "");
    EXPECT_EQ(LastRequest().Target, "/datasnap/rest/TServerMethods1/PlayerUpdate//");
}

// Integers go out as plain decimal with no range check, so negatives and the int limits reach the
// server as written.
TEST_F(ServerMethods1ClientTest, IntegersGoOutUnchecked)
{
    Client->KillCard(-1, 52, 52, "");
    EXPECT_THAT(LastRequest().Inputs, ElementsAre("-1", "52", "52"));
    Client->PlayCard(INT_MIN, INT_MAX, "");
    EXPECT_THAT(LastRequest().Inputs, ElementsAre("-2147483648", "2147483647"));
    Client->EndTurn(0, "");
    EXPECT_THAT(LastRequest().Inputs, ElementsAre("0"));
}

// A plain call's result is kept by the client for that method and replaced by the method's next
// call, which is why roster is not read again after the second Players call. A result kept for a
// different method stays readable.
TEST_F(ServerMethods1ClientTest, NextCallOfAMethodReplacesItsResultOtherMethodsKeepTheirs)
{
    Peer.SetReply("Players", TPeerReply::Result(R"({"player1":{"name":"Ann","id":1}})"));
    Peer.SetReply("PlayerUpdate", TPeerReply::Result(R"({"playerANN":{"id":1},"currentplayer":1})"));
    const TJSONValue* roster = Client->Players("");
    ASSERT_NE(roster, nullptr);
    const TJSONValue* state = Client->PlayerUpdate("Ann", "");
    EXPECT_EQ(FindValue(roster, "player1.name")->Value(), "Ann");

    Peer.SetReply("Players", TPeerReply::Result(R"({"player2":{"name":"Bob","id":2}})"));
    const TJSONValue* later = Client->Players("");
    ASSERT_NE(later, nullptr);
    EXPECT_EQ(FindValue(later, "player2.name")->Value(), "Bob");
    EXPECT_EQ(FindValue(later, "player1"), nullptr);
    // The game state of the other method is untouched.
    EXPECT_EQ(FindValue(state, "currentplayer")->Value(), "1");
}

// A client built with false as its second argument leaves each result to the caller. Both results
// therefore outlive the later call and the client itself.
TEST_F(ServerMethods1ClientTest, ResultsOfAClientThatDoesNotOwnThemBelongToTheCaller)
{
    auto client = std::make_unique<TServerMethods1Client>(Connection, false);
    EXPECT_FALSE(client->InstanceOwner());
    Peer.SetReply("Players", TPeerReply::Result(R"({"player1":{"name":"Ann","id":1}})"));
    std::unique_ptr<const TJSONValue> first(client->Players(""));
    Peer.SetReply("Players", TPeerReply::Result(R"({"player2":{"name":"Bob","id":2}})"));
    std::unique_ptr<const TJSONValue> second(client->Players(""));
    client.reset();
    EXPECT_EQ(FindValue(first.get(), "player1.name")->Value(), "Ann");
    EXPECT_EQ(FindValue(second.get(), "player2.name")->Value(), "Bob");
}

// A missing result and JSON null both give a null pointer, while an empty text reply still gives a
// value. Text keeps its case. Objects and arrays give an empty Value.
TEST_F(ServerMethods1ClientTest, ReplyWithoutValueGivesNullAndTextIsReadAsTheServerWroteIt)
{
    struct TCase {
        TPeerReply Reply;
        bool HasValue;
        std::string Text;
    };
    const TCase cases[] = {
        {TPeerReply::NoResult(), false, ""},
        {TPeerReply::Result("null"), false, ""},
        {TPeerReply::Text(""), true, ""},
        {TPeerReply::Text("true"), true, "true"},
        {TPeerReply::Text("True"), true, "True"},
        {TPeerReply::Result("true"), true, "true"},
        {TPeerReply::Result("17"), true, "17"},
        {TPeerReply::Result(R"({"a":1})"), true, ""},
        {TPeerReply::Result("[1]"), true, ""},
    };
    for (const auto& c : cases) {
        Peer.SetReply("EndTurn", c.Reply);
        const TJSONValue* result = Client->EndTurn(1, "");
        ASSERT_EQ(result != nullptr, c.HasValue) << c.Reply.Json;
        if (result) {
            EXPECT_EQ(result->Value(), c.Text) << c.Reply.Json;
        }
    }
}

// After a server error and a refused connection, the next call has to reuse the same command and
// the same parameter storage rather than build new ones.
TEST_F(ServerMethods1ClientTest, FailedCallRaisesAndLeavesTheCommandPreparedForTheNextCall)
{
    Peer.SetReply("PlayCard", TPeerReply::Text(""));
    Client->PlayCard(1, 2, "");
    const TDSRestCommand* command = Client->Command(TInspectedClient::Field("PlayCard", false));
    const TDSRestParameter* firstParameter = &command->Parameters()[0];

    Peer.SetReply("PlayCard", TPeerReply::Error("Not your turn"));
    EXPECT_EQ(RESTFailure([&] { Client->PlayCard(1, 3, ""); }), "Not your turn");
    Peer.Stop();
    EXPECT_THAT(RESTFailure([&] { Client->PlayCard(1, 4, ""); }), HasSubstr("cannot connect to"));
    Peer.Start();
    // The restarted peer's port is read again and given to the connection before calling.
    Connection.SetPort(Peer.Port());

    Peer.SetReply("PlayCard", TPeerReply::Text("Card is not in your hand"));
    EXPECT_EQ(Client->PlayCard(1, 5, "")->Value(), "Card is not in your hand");
    EXPECT_EQ(Client->Command(TInspectedClient::Field("PlayCard", false)), command);
    EXPECT_EQ(&command->Parameters()[0], firstParameter);
    EXPECT_EQ(Client->MadeCommands(), 1);
}

// StateChange sends no inputs and ignores the reply body, and its command stays unprepared with no
// parameters. A server error still raises.
TEST_F(ServerMethods1ClientTest, StateChangeSendsNoParameterAndReadsNoReply)
{
    Peer.SetReply("StateChange", TPeerReply::Result(R"({"ignored":true})"));
    Client->StateChange();
    Client->StateChange();
    const auto calls = Peer.CallsOf("StateChange");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[1].Target, "/datasnap/rest/TServerMethods1/StateChange/");
    EXPECT_TRUE(calls[1].Inputs.empty());

    const TDSRestCommand* command = Client->Command(TInspectedClient::Field("StateChange", false));
    ASSERT_NE(command, nullptr);
    EXPECT_EQ(command->Text(), "TServerMethods1.StateChange");
    EXPECT_FALSE(command->Prepared());
    EXPECT_EQ(command->Parameters().Count(), 0);
    EXPECT_EQ(Client->MadeCommands(), 1);

    Peer.SetReply("StateChange", TPeerReply::Error("No game"));
    EXPECT_EQ(RESTFailure([&] { Client->StateChange(); }), "No game");
}

// Only the Deal and Players_Cache commands exist when the client is destroyed.
TEST_F(ServerMethods1ClientTest, ClientCanBeDestroyedWithSomeCommandsNeverMade)
{
    Client->Deal("");
    Client->Players_Cache("");
    EXPECT_EQ(Client->MadeCommands(), 2);
    Client.reset();
    // The connection is the caller's and still works.
    TServerMethods1Client again(Connection);
    // The new client still calls through the same connection; here the test expects a null result.
    EXPECT_EQ(again.Players(""), nullptr);
}

} // namespace
