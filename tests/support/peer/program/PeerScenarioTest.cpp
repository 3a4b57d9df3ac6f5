/*
 * Drives ReadPeerScenario and TPeerScriptPlayer through scenario text alone. The tests cover the
 * defaults of an empty object, every reply kind and signal form, the message each kind of mistake
 * raises, and a scripted game in which a move's "then" changes later answers.
 */
#include "PeerScenario.h"

#include "platform/rtl/Exceptions.h"

#include <gtest/gtest.h>

#include <optional>

namespace {

TEST(PeerScenarioTest, AnEmptyScenarioRunsTheGameServersUsualPorts)
{
    // "{}" must give exactly the member defaults of TPeerScenario and no methods.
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
    // Ports of 0 are accepted. RegisterPlayer's result is the JSON string "1", so its stored Json
    // keeps the quotes, and its delayMs becomes Reply.Delay.
    const TPeerScenario scenario = ReadPeerScenario(R"({
        "host": "192.0.2.7", "discoveryAddress": "127.0.0.1", "discoveryPort": 0,
        "discoveryAnswer": "not json", "restPort": 0, "channelPort": 0,
        "methods": {
            "PlayerUpdate": {"result": {"playerANN": {"id": 1}}},
            "RegisterPlayer": {"result": "1", "delayMs": 30},
            "PlayCard": {"result": "", "signal": true},
            "KillCard": {"error": "Card cannot kill", "status": 500, "signal": "YarvComm"},
            "EndTurn": {"raw": "oops", "status": 502, "signal": ["YarvUpdate", "YarvComm"]},
            "Deal": {"signal": false},
            "Players": {"rawReply": "HTTP/1.0 200 OK\r\n folded: first\r\n\r\n"}
        }})");

    EXPECT_EQ(scenario.Host, "192.0.2.7");
    EXPECT_EQ(scenario.DiscoveryAddress, "127.0.0.1");
    EXPECT_EQ(scenario.DiscoveryPort, 0);
    EXPECT_EQ(scenario.DiscoveryAnswer, "not json");
    EXPECT_EQ(scenario.RestPort, 0);
    EXPECT_EQ(scenario.ChannelPort, 0);

    const auto& methods = scenario.Methods;
    ASSERT_EQ(methods.size(), 7u);
    EXPECT_EQ(methods.at("PlayerUpdate").Steps.at(0).Reply.Kind, TPeerReply::TKind::Result);
    // The result object is stored as compact JSON text, without the spaces it has in the scenario.
    EXPECT_EQ(methods.at("PlayerUpdate").Steps.at(0).Reply.Json, R"({"playerANN":{"id":1}})");
    EXPECT_EQ(methods.at("RegisterPlayer").Steps.at(0).Reply.Json, R"("1")");
    EXPECT_EQ(methods.at("RegisterPlayer").Steps.at(0).Reply.Delay, std::chrono::milliseconds(30));
    // A signal of true stands for the single channel "YarvUpdate".
    EXPECT_EQ(methods.at("PlayCard").Steps.at(0).Signals, std::vector<std::string>{"YarvUpdate"});
    EXPECT_EQ(methods.at("KillCard").Steps.at(0).Reply.Kind, TPeerReply::TKind::Error);
    EXPECT_EQ(methods.at("KillCard").Steps.at(0).Reply.Message, "Card cannot kill");
    EXPECT_EQ(methods.at("KillCard").Steps.at(0).Signals, std::vector<std::string>{"YarvComm"});
    EXPECT_EQ(methods.at("EndTurn").Steps.at(0).Reply.Kind, TPeerReply::TKind::Raw);
    EXPECT_EQ(methods.at("EndTurn").Steps.at(0).Reply.Status, 502);
    EXPECT_EQ(methods.at("EndTurn").Steps.at(0).Reply.Body, "oops");
    EXPECT_EQ(methods.at("EndTurn").Steps.at(0).Signals, (std::vector<std::string>{"YarvUpdate", "YarvComm"}));
    // Deal has no reply member, so it reads as NoResult, and its signal of false gives no
    // channels.
    EXPECT_EQ(methods.at("Deal").Steps.at(0).Reply.Kind, TPeerReply::TKind::NoResult);
    EXPECT_TRUE(methods.at("Deal").Steps.at(0).Signals.empty());
    EXPECT_EQ(methods.at("Players").Steps.at(0).Reply.Kind, TPeerReply::TKind::RawReply);
    // The rawReply bytes, with their folded header line, reach Body unchanged.
    EXPECT_EQ(methods.at("Players").Steps.at(0).Reply.Body, "HTTP/1.0 200 OK\r\n folded: first\r\n\r\n");
}

TEST(PeerScenarioTest, AMistakeIsNamedInTheError)
{
    struct Case {
        const char* Text;
        const char* Says;
    };
    // Each case pairs bad text with part of the message it must raise. The match is by substring,
    // so a case fixes only the words that name the member.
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
        {R"({"methods": {"PlayCard": {"rawReply": 1}}})", "PlayCard.rawReply must be a string"},
        {R"({"methods": {"PlayCard": []}})", "method PlayCard must list at least one reply"},
        {R"({"methods": {"PlayCard": [{}, {"signal": 5}]}})", "PlayCard[1].signal must be"},
        {R"({"methods": {"PlayCard": [{"then": []}]}})", "PlayCard[0].then must be an object"},
        {R"({"methods": {"PlayCard": {"then": {"PlayerUpdate": [{"error": 1}]}}}})",
         "PlayCard.then.PlayerUpdate[0].error must be a string"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Text);
        try {
            ReadPeerScenario(c.Text);
            // Reached only when the text was read without an error, which fails the case.
            ADD_FAILURE() << "accepted";
        } catch (const Exception& e) {
            // Only Exception is caught, so any other exception type escapes and fails the whole
            // test.
            EXPECT_NE(e.Message().find(c.Says), std::string::npos) << e.Message();
        }
    }
}

TEST(PeerScenarioTest, AScriptedGameAnswersInTurnAndAMoveChangesWhatComesNext)
{
    // PlayCard refuses its first call and plays on its second, which installs a two-step
    // PlayerUpdate script; EndTurn is never called.
    const TPeerScenario scenario = ReadPeerScenario(R"({"methods": {
        "PlayerUpdate": {"result": "dealt"},
        "PlayCard": [{"result": "Not your turn"},
                     {"result": "", "signal": true, "then": {"PlayerUpdate": [{"result": "played"}, {"result": "next"}]}}],
        "EndTurn": {"result": "true"}}})");
    TPeerScriptPlayer player(scenario.Methods);
    // Dereferences the optional, so it is used only for methods that have a script.
    const auto json = [&](const std::string& AMethod) { return player.Next(AMethod)->Reply.Json; };

    EXPECT_EQ(json("PlayerUpdate"), R"("dealt")");
    // PlayerUpdate has one step, so every call gets "dealt" until something replaces its script.
    EXPECT_EQ(json("PlayerUpdate"), R"("dealt")") << "the last reply repeats";
    const std::optional<TPeerStep> refused = player.Next("PlayCard");
    EXPECT_EQ(refused->Reply.Json, R"("Not your turn")");
    EXPECT_TRUE(refused->Signals.empty());
    // The refused move has no "then", so PlayerUpdate is unchanged.
    EXPECT_EQ(json("PlayerUpdate"), R"("dealt")");

    // The second PlayCard call reaches its last step, whose "then" replaces PlayerUpdate's script
    // and resets its count to 0.
    const std::optional<TPeerStep> played = player.Next("PlayCard");
    EXPECT_EQ(played->Signals, std::vector<std::string>{"YarvUpdate"});
    EXPECT_EQ(json("PlayerUpdate"), R"("played")");
    // With two steps the calls go "played", "next", then "next" again from the last step on.
    EXPECT_EQ(json("PlayerUpdate"), R"("next")");
    EXPECT_EQ(json("PlayerUpdate"), R"("next")");
    // PlayCard stays on its last step, which installs the PlayerUpdate script again from its first
    // step.
    EXPECT_EQ(json("PlayCard"), R"("")");
    EXPECT_EQ(json("PlayerUpdate"), R"("played")") << "the same move again starts the new script over";
    // Deal has no script, so Next returns an empty optional.
    EXPECT_FALSE(player.Next("Deal")) << "a method without a script takes the peer's default answer";
}

} // namespace
