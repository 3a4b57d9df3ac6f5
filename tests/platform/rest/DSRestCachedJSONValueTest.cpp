/*
 * Checks TDSRestCachedJSONValue, a handle on a value the server keeps in its cache. A cached
 * Players call returns a path in place of the result, and GetValue fetches the value behind that
 * path over the connection, in the same session. The fixture prepares one command the first time
 * and reuses it, so successive calls get successive slots: "0/0/0", then "1/0/0".
 */
#include "platform/rest/DSRestCachedJSONValue.h"

#include "platform/rest/DSRestCommand.h"
#include "RestPeerFixture.h"

#include <gmock/gmock.h>

using ::testing::HasSubstr;

namespace {

// A single return parameter of string type, since a cached call hands back the path as text.
constexpr TDSRestParameterMetaData CachedPlayers[] = {
    {"", TDBXParameterDirections::ReturnParameter, TDBXDataTypes::WideStringType, "String"},
};

class DSRestCachedJSONValueTest : public TRestPeerTest {
protected:
    // Runs a cached Players call and returns the path the server put in place of the result.
    std::string CachePlayers(const std::string& json)
    {
        Peer.SetReply("Players", TPeerReply::Result(json));
        // Prepared only on the first call, so every later call runs the same command.
        if (!Command) {
            Command = Connection.CreateCommand();
            Command->SetText("TServerMethods1.Players");
            Command->Prepare(CachedPlayers);
        }
        Command->ExecuteCache("");
        return Command->Parameters()[0].Value().GetString();
    }

    std::unique_ptr<TDSRestCommand> Command;
};

TEST_F(DSRestCachedJSONValueTest, FetchesTheValueBehindThePathInTheSameSession)
{
    TDSRestCachedJSONValue first(CachePlayers(R"({"player1":{"name":"Ann"}})"));
    TDSRestCachedJSONValue second(CachePlayers(R"([1,2])"));
    EXPECT_EQ(first.ItemPath(), "0/0/0");
    EXPECT_EQ(second.ItemPath(), "1/0/0");

    const TJSONValue* value = first.GetValue(Connection);
    ASSERT_NE(value, nullptr);
    EXPECT_EQ(value->ToJSON(), R"({"player1":{"name":"Ann"}})");
    EXPECT_EQ(second.GetValue(Connection)->ToJSON(), "[1,2]");

    const TPeerRequest fetch = Peer.Requests().back();
    EXPECT_EQ(fetch.Target, "/datasnap/cache/1/0/0");
    EXPECT_EQ(fetch.Header("Accept"), "application/JSON");
    EXPECT_EQ(fetch.Header("Pragma"), "dssession=" + Connection.SessionId());
}

TEST_F(DSRestCachedJSONValueTest, ValueHandedToTheCallerOutlivesTheHandle)
{
    std::unique_ptr<const TJSONValue> value;
    {
        auto handle = std::make_shared<TDSRestCachedJSONValue>(CachePlayers(R"({"id":3})"));
        // Passing false hands the caller its own copy, which stays readable after the handle is
        // gone.
        value.reset(handle->GetValue(Connection, false));
    }
    ASSERT_TRUE(value);
    EXPECT_EQ(value->ToJSON(), R"({"id":3})");
}

TEST_F(DSRestCachedJSONValueTest, UnknownPathOrEmptyPathFails)
{
    CachePlayers(R"({"id":3})");
    TDSRestCachedJSONValue unknown("7/0/0");
    // The failure quotes the path that was asked for, and an empty path fails the same way.
    EXPECT_EQ(RESTFailure([&] { unknown.GetValue(Connection); }), "no cached value at 7/0/0");

    TDSRestCachedJSONValue empty("");
    EXPECT_THAT(RESTFailure([&] { empty.GetValue(Connection); }), HasSubstr("no cached value"));
}

TEST_F(DSRestCachedJSONValueTest, PathFromTheServerStaysInsideTheCacheURL)
{
    CachePlayers(R"({"id":3})");
    TDSRestCachedJSONValue odd("0/0/0?x=1#y z");
    RESTFailure([&] { odd.GetValue(Connection); });
    const TPeerRequest fetch = Peer.Requests().back();
    // The characters that would start a query or fragment are percent-encoded, so the whole path
    // stays inside the URL path and no query is sent.
    EXPECT_EQ(fetch.Target, "/datasnap/cache/0/0/0%3Fx%3D1%23y%20z");
    EXPECT_FALSE(fetch.HasQuery);
}

} // namespace
