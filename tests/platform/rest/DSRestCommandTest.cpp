/*
 * Tests TDSRestCommand. Prepare turns a table of parameter records into parameters, one per record
 * and in the same order. Execute sends a GET for /datasnap/rest/Class/Method/, with each input
 * percent-encoded and followed by a slash, and sends a filter as the query. It then stores the
 * last element of the reply's result array in the return parameter. ExecuteCache asks the server
 * to cache the result and gets back its path. A failed call raises and leaves the parameters as
 * they were; a command that cannot be sent fails before any request.
 */
#include "platform/rest/DSRestCommand.h"

#include "RestPeerFixture.h"

#include <gmock/gmock.h>

using ::testing::ElementsAre;
using ::testing::HasSubstr;

namespace {

// Three inputs of two types plus a JSON return, so the URL shows both input order and integer
// formatting.
constexpr TDSRestParameterMetaData MixedInputs[] = {
    {"AName", TDBXParameterDirections::InParameter, TDBXDataTypes::WideStringType, "string"},
    {"ACard", TDBXParameterDirections::InParameter, TDBXDataTypes::Int32Type, "Integer"},
    {"AOther", TDBXParameterDirections::InParameter, TDBXDataTypes::WideStringType, "string"},
    {"", TDBXParameterDirections::ReturnParameter, TDBXDataTypes::JsonValueType, "TJSONValue"},
};

constexpr TDSRestParameterMetaData NoInputs[] = {
    {"", TDBXParameterDirections::ReturnParameter, TDBXDataTypes::JsonValueType, "TJSONValue"},
};

class DSRestCommandTest : public TRestPeerTest {
protected:
    // Creates a command on the fixture's connection, sets it to GET and to the given method text,
    // and prepares it from the records.
    std::unique_ptr<TDSRestCommand> MakeCommand(const std::string& text, std::span<const TDSRestParameterMetaData> meta)
    {
        auto command = Connection.CreateCommand();
        command->SetRequestType("GET");
        command->SetText(text);
        command->Prepare(meta);
        return command;
    }
};

TEST_F(DSRestCommandTest, PrepareBuildsOneParameterPerRecordInOrderAndKeepsTheVerb)
{
    auto command = Connection.CreateCommand();
    command->SetRequestType("GET");
    // Prepared turns true only with Prepare, which keeps the verb that was set before it.
    EXPECT_FALSE(command->Prepared());
    command->Prepare(MixedInputs);
    EXPECT_TRUE(command->Prepared());
    EXPECT_EQ(command->RequestType(), "GET");
    ASSERT_EQ(command->Parameters().Count(), 4);
    EXPECT_EQ(command->Parameters()[1].Name(), "ACard");
    EXPECT_EQ(command->Parameters()[1].DataType(), TDBXDataTypes::Int32Type);
    EXPECT_EQ(command->Parameters()[1].TypeName(), "Integer");
    EXPECT_EQ(command->Parameters()[3].ParameterDirection(), TDBXParameterDirections::ReturnParameter);
    // An index outside 0 to Count minus 1, on either side, throws EArgumentOutOfRangeException.
    EXPECT_THROW(command->Parameters()[4], EArgumentOutOfRangeException);
    EXPECT_THROW(command->Parameters()[-1], EArgumentOutOfRangeException);
}

TEST_F(DSRestCommandTest, InputsGoIntoThePathInParameterOrderEachFollowedByASlash)
{
    auto command = MakeCommand("TServerMethods1.KillCard", MixedInputs);
    command->Parameters()[0].Value().SetWideString("a/b?c d");
    command->Parameters()[1].Value().SetInt32(-12);
    command->Parameters()[2].Value().SetWideString("");
    command->Execute("");

    const auto calls = Peer.CallsOf("KillCard");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].HttpMethod, "GET");
    // Each input is encoded and followed by a slash: "a/b?c d" becomes a%2Fb%3Fc%20d, -12 goes in
    // as text, and the empty string leaves an empty segment, hence "-12//". The peer decodes the
    // inputs back to the originals.
    EXPECT_EQ(calls[0].Target, "/datasnap/rest/TServerMethods1/KillCard/a%2Fb%3Fc%20d/-12//");
    EXPECT_THAT(calls[0].Inputs, ElementsAre("a/b?c d", "-12", ""));
    EXPECT_FALSE(calls[0].HasQuery);
}

TEST_F(DSRestCommandTest, MethodWithoutInputsEndsInOneSlashAndAFilterBecomesTheQuery)
{
    auto command = MakeCommand("TServerMethods1.Players", NoInputs);
    command->Execute("");
    // The filter becomes the query with the space and # percent-encoded, while = and the comma are
    // kept as they are.
    command->Execute("ss.r=1,10 #x");
    const auto calls = Peer.CallsOf("Players");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Target, "/datasnap/rest/TServerMethods1/Players/");
    EXPECT_TRUE(calls[0].Inputs.empty());
    EXPECT_EQ(calls[1].Path, "/datasnap/rest/TServerMethods1/Players/");
    EXPECT_EQ(calls[1].Query, "ss.r=1,10%20%23x");
}

TEST_F(DSRestCommandTest, ReturnParameterGetsTheLastResultElementOrNothing)
{
    struct TCase {
        std::string Body;
        std::string Expected; // compact JSON, "" for no value
    };
    // The return parameter takes the last element of result, whatever its kind; an empty array or
    // a JSON null leaves no value.
    const TCase cases[] = {
        {R"({"result":["Ann"]})", R"("Ann")"},
        {R"({"result":[7]})", "7"},
        {R"({"result":[true]})", "true"},
        {R"({"result":[1,{"playerANN":{"id":3}}]})", R"({"playerANN":{"id":3}})"},
        {R"({"result":[]})", ""},
        {R"({"result":[null]})", ""},
    };
    auto command = MakeCommand("TServerMethods1.Players", NoInputs);
    for (const auto& c : cases) {
        Peer.SetReply("Players", TPeerReply::Raw(200, c.Body, "application/json"));
        command->Execute("");
        const TJSONValue* result = command->Parameters()[0].Value().GetJSONValue(true);
        EXPECT_EQ(result ? result->ToJSON() : "", c.Expected) << c.Body;
    }
}

TEST_F(DSRestCommandTest, FailedCallKeepsTheEarlierResultAndThePreparedParameters)
{
    auto command = MakeCommand("TServerMethods1.Players", NoInputs);
    Peer.SetReply("Players", TPeerReply::Text("first"));
    command->Execute("");
    // The address is kept so a later step can show the failed call did not rebuild the parameters.
    const TDSRestParameter* returned = &command->Parameters()[0];

    Peer.SetReply("Players", TPeerReply::Error("Server is busy"));
    // The server's error text becomes the failure message, and the return value still reads
    // "first".
    EXPECT_EQ(RESTFailure([&] { command->Execute(""); }), "Server is busy");
    EXPECT_EQ(&command->Parameters()[0], returned);
    EXPECT_EQ(command->Parameters()[0].Value().GetString(), "first");

    Peer.SetReply("Players", TPeerReply::Text("second"));
    command->Execute("");
    EXPECT_EQ(command->Parameters()[0].Value().GetString(), "second");
}

TEST_F(DSRestCommandTest, UnpreparedCommandSendsNoInputsAndKeepsNoResult)
{
    auto command = Connection.CreateCommand();
    command->SetText("TServerMethods1.StateChange");
    Peer.SetReply("StateChange", TPeerReply::Text("ignored"));
    // Without Prepare there are no parameters, the URL ends in one slash after the method, and the
    // reply has nowhere to go.
    command->Execute("");
    EXPECT_EQ(command->Parameters().Count(), 0);
    const auto calls = Peer.CallsOf("StateChange");
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].Target, "/datasnap/rest/TServerMethods1/StateChange/");
}

TEST_F(DSRestCommandTest, CommandThatCannotBeSentFailsWithoutACall)
{
    auto post = MakeCommand("TServerMethods1.Players", NoInputs);
    post->SetRequestType("POST");
    // The verb POST is refused, and so is a text with no dot between class and method; neither
    // reaches the peer.
    EXPECT_THAT(RESTFailure([&] { post->Execute(""); }), HasSubstr("'POST' is not supported"));

    auto nameless = MakeCommand("Players", NoInputs);
    EXPECT_THAT(RESTFailure([&] { nameless->Execute(""); }), HasSubstr("does not name a server class and method"));
    EXPECT_EQ(Peer.RequestCount(), 0u);
}

TEST_F(DSRestCommandTest, CachedExecutionAsksForTheCacheAndGetsThePathAsText)
{
    constexpr TDSRestParameterMetaData cached[] = {
        {"", TDBXParameterDirections::ReturnParameter, TDBXDataTypes::WideStringType, "String"},
    };
    auto command = MakeCommand("TServerMethods1.Players", cached);
    Peer.SetReply("Players", TPeerReply::Result(R"({"player1":{"name":"Ann","id":1}})"));
    // A cached call asks with Accept: application/rest, and each call is given the next slot path.
    command->ExecuteCache("");
    EXPECT_EQ(command->Parameters()[0].Value().GetString(), "0/0/0");
    command->ExecuteCache("");
    EXPECT_EQ(command->Parameters()[0].Value().GetString(), "1/0/0");
    const auto calls = Peer.CallsOf("Players");
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0].Header("Accept"), "application/rest");
}

} // namespace
