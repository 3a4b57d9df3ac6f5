#include "PeerScenario.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

namespace {

TEST(PeerScenarioTest, AnEmptyScenarioRunsTheGameServersUsualPorts)
{
    const TPeerScenario scenario = ReadPeerScenario("{}");

    EXPECT_EQ(scenario.Host, "127.0.0.1");
    EXPECT_EQ(scenario.DiscoveryAddress, "0.0.0.0");
    EXPECT_EQ(scenario.DiscoveryPort, 15999);
    EXPECT_FALSE(scenario.DiscoveryAnswer.has_value());
    EXPECT_EQ(scenario.RestPort, 16000);
    EXPECT_EQ(scenario.ChannelPort, 211);
    EXPECT_TRUE(scenario.Methods.empty());
}

TEST(PeerScenarioTest, EveryReplyKindAndSignalFormIsRead)
{
    const TPeerScenario scenario = ReadPeerScenario(R"({
        "host": "192.0.2.7", "discoveryAddress": "127.0.0.1", "discoveryPort": 0,
        "discoveryAnswer": "not json", "restPort": 0, "channelPort": 0,
        "methods": {
            "PlayerUpdate": {"result": {"playerANN": {"id": 1}}},
            "RegisterPlayer": {"result": "1", "delayMs": 30},
            "PlayCard": {"result": "", "signal": true},
            "KillCard": {"error": "Card cannot kill", "status": 500, "signal": "YarvComm"},
            "EndTurn": {"raw": "oops", "status": 502, "signal": ["YarvUpdate", "YarvComm"]},
            "Deal": {"signal": false}
        }})");

    EXPECT_EQ(scenario.Host, "192.0.2.7");
    EXPECT_EQ(scenario.DiscoveryAddress, "127.0.0.1");
    EXPECT_EQ(scenario.DiscoveryPort, 0);
    EXPECT_EQ(scenario.DiscoveryAnswer, "not json");
    EXPECT_EQ(scenario.RestPort, 0);
    EXPECT_EQ(scenario.ChannelPort, 0);

    const auto& methods = scenario.Methods;
    ASSERT_EQ(methods.size(), 6u);
    EXPECT_EQ(methods.at("PlayerUpdate").Reply.Kind, TPeerReply::TKind::Result);
    EXPECT_EQ(methods.at("PlayerUpdate").Reply.Json, R"({"playerANN":{"id":1}})");
    EXPECT_EQ(methods.at("RegisterPlayer").Reply.Json, R"("1")");
    EXPECT_EQ(methods.at("RegisterPlayer").Reply.Delay, std::chrono::milliseconds(30));
    EXPECT_EQ(methods.at("PlayCard").Signals, std::vector<std::string>{"YarvUpdate"});
    EXPECT_EQ(methods.at("KillCard").Reply.Kind, TPeerReply::TKind::Error);
    EXPECT_EQ(methods.at("KillCard").Reply.Message, "Card cannot kill");
    EXPECT_EQ(methods.at("KillCard").Signals, std::vector<std::string>{"YarvComm"});
    EXPECT_EQ(methods.at("EndTurn").Reply.Kind, TPeerReply::TKind::Raw);
    EXPECT_EQ(methods.at("EndTurn").Reply.Status, 502);
    EXPECT_EQ(methods.at("EndTurn").Reply.Body, "oops");
    EXPECT_EQ(methods.at("EndTurn").Signals, (std::vector<std::string>{"YarvUpdate", "YarvComm"}));
    EXPECT_EQ(methods.at("Deal").Reply.Kind, TPeerReply::TKind::NoResult);
    EXPECT_TRUE(methods.at("Deal").Signals.empty());
}

TEST(PeerScenarioTest, AMistakeIsNamedInTheError)
{
    struct Case {
        const char* Text;
        const char* Says;
    };
    const Case cases[] = {
        {"not json", "one JSON object"},
        {"[]", "one JSON object"},
        {R"({"host": 1})", "host must be a string"},
        {R"({"restPort": 70000})", "restPort must be a whole number from 0 to 65535"},
        {R"({"channelPort": "211x"})", "channelPort must be a whole number"},
        {R"({"methods": []})", "methods must be an object"},
        {R"({"methods": {"PlayCard": 1}})", "method PlayCard must be an object"},
        {R"({"methods": {"PlayCard": {"error": 5}}})", "PlayCard.error must be a string"},
        {R"({"methods": {"PlayCard": {"signal": 5}}})", "PlayCard.signal must be"},
        {R"({"methods": {"PlayCard": {"signal": [1]}}})", "PlayCard.signal[0] must be a string"},
        {R"({"methods": {"PlayCard": {"raw": "", "status": 99}}})", "PlayCard.status must be"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ReadPeerScenario(c.Text);
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            EXPECT_NE(e.Message().find(c.Says), std::string::npos) << e.Message();
        }
    }
}

} // namespace
