/*
 * Reads a scenario file's JSON text into a TPeerScenario and plays its per-method scripts as calls
 * arrive. ReadPeerScenario checks the root object and copies the optional host, discovery and port
 * members over the struct's defaults. It then hands each "methods" entry to Method, which builds a
 * list of steps with Step; Step reads one reply object and, through "then", calls Method again.
 * Every failed check goes through Fail, so the message starts with "Scenario: " and names the
 * member by its path, such as "PlayCard[1].signal". TPeerScriptPlayer hands out the steps under
 * one mutex and keeps a call count per method.
 */
#include "PeerScenario.h"

#include "platform/json/JSON.h"
#include "platform/json/JSONReads.h"
#include "platform/rtl/Exceptions.h"

#include <algorithm>
#include <chrono>

namespace {

// Marked noreturn so the helpers below can end on a call to it without returning a value.
[[noreturn]] void Fail(const std::string& AWhat)
{
    throw Exception("Scenario: " + AWhat);
}

const TJSONValue* Member(const TJSONObject& AObject, std::string_view AName)
{
    return AObject.GetValue(AName);
}

int Integer(const TJSONValue* AValue, const std::string& AName, int AMin, int AMax)
{
    try {
        const int value = ReadJSONInteger(AValue);
        if (value >= AMin && value <= AMax)
            return value;
    } catch (const EConvertError&) {
    }
    Fail(AName + " must be a whole number from " + std::to_string(AMin) + " to " + std::to_string(AMax));
}

std::uint16_t Port(const TJSONObject& AScenario, std::string_view AName, std::uint16_t ADefault)
{
    const TJSONValue* value = Member(AScenario, AName);
    // An absent member keeps ADefault, so "{}" leaves the struct's ports; a present one must fit
    // 0..65535, and 0 is accepted.
    return value ? static_cast<std::uint16_t>(Integer(value, std::string(AName), 0, 65535)) : ADefault;
}

std::string Text(const TJSONValue* AValue, const std::string& AName)
{
    if (!dynamic_cast<const TJSONString*>(AValue))
        Fail(AName + " must be a string");
    return AValue->Value();
}

// Absent or false gives no channels and true gives the single channel "YarvUpdate". A string gives
// that one channel, and an array must hold only strings, each checked under a path like
// "PlayCard.signal[0]".
std::vector<std::string> Signals(const TJSONValue* AValue, const std::string& AMethod)
{
    if (!AValue)
        return {};
    if (const auto* flag = dynamic_cast<const TJSONBool*>(AValue))
        return flag->AsBoolean() ? std::vector<std::string>{"YarvUpdate"} : std::vector<std::string>{};
    if (dynamic_cast<const TJSONString*>(AValue))
        return {AValue->Value()};
    std::vector<std::string> channels;
    if (const auto* array = dynamic_cast<const TJSONArray*>(AValue)) {
        for (int i = 0; i < array->Count(); ++i)
            channels.push_back(Text(array->Items(i), AMethod + ".signal[" + std::to_string(i) + "]"));
        return channels;
    }
    Fail(AMethod + ".signal must be true, false, a channel name or a list of them");
}

// Declared ahead because Step and Method call each other through "then".
TPeerMethodScript Method(const std::string& AName, const TJSONValue* AValue);

TPeerStep Step(const std::string& AName, const TJSONValue* AValue)
{
    const auto* method = dynamic_cast<const TJSONObject*>(AValue);
    if (!method)
        Fail("method " + AName + " must be an object or a list of objects");
    TPeerStep script;
    const TJSONValue* status = Member(*method, "status");
    const TJSONValue* contentType = Member(*method, "contentType");
    // Only the first member found in the order result, error, raw, rawReply counts. A result keeps
    // the JSON text that ToJSON writes. An error defaults to status 500, and raw defaults to 200
    // with text/plain; a given status must lie in 100..599.
    if (const TJSONValue* result = Member(*method, "result"))
        script.Reply = TPeerReply::Result(result->ToJSON());
    else if (const TJSONValue* error = Member(*method, "error"))
        script.Reply = TPeerReply::Error(Text(error, AName + ".error"),
                                         status ? Integer(status, AName + ".status", 100, 599) : 500);
    else if (const TJSONValue* raw = Member(*method, "raw"))
        script.Reply = TPeerReply::Raw(status ? Integer(status, AName + ".status", 100, 599) : 200,
                                       Text(raw, AName + ".raw"),
                                       contentType ? Text(contentType, AName + ".contentType") : "text/plain");
    else if (const TJSONValue* rawReply = Member(*method, "rawReply"))
        script.Reply = TPeerReply::RawReply(Text(rawReply, AName + ".rawReply"));
    else
        script.Reply = TPeerReply::NoResult();
    // The delay wraps whichever reply was chosen, NoResult included, and may be at most 600000 ms.
    if (const TJSONValue* delay = Member(*method, "delayMs"))
        script.Reply = script.Reply.After(std::chrono::milliseconds(Integer(delay, AName + ".delayMs", 0, 600000)));
    script.Signals = Signals(Member(*method, "signal"), AName);
    if (const TJSONValue* then = Member(*method, "then")) {
        const auto* changes = dynamic_cast<const TJSONObject*>(then);
        if (!changes)
            Fail(AName + ".then must be an object");
        // Each member of "then" maps a method name to a whole script, read under a path like
        // "PlayCard.then.PlayerUpdate", so an installed script can carry further "then" members.
        for (const TJSONPair& change : changes->Members())
            script.Then.push_back({change.JsonString, Method(AName + ".then." + change.JsonString, change.JsonValue.get())});
    }
    return script;
}

TPeerMethodScript Method(const std::string& AName, const TJSONValue* AValue)
{
    TPeerMethodScript script;
    // An array gives one step per item and must not be empty; any other value is read as a single
    // step, and Step rejects non-objects.
    if (const auto* steps = dynamic_cast<const TJSONArray*>(AValue)) {
        if (steps->Count() == 0)
            Fail("method " + AName + " must list at least one reply");
        for (int i = 0; i < steps->Count(); ++i)
            script.Steps.push_back(Step(AName + "[" + std::to_string(i) + "]", steps->Items(i)));
    } else {
        script.Steps.push_back(Step(AName, AValue));
    }
    return script;
}

} // namespace

TPeerScenario ReadPeerScenario(std::string_view AText)
{
    const std::unique_ptr<TJSONValue> parsed = ParseJSONValue(AText);
    const auto* root = dynamic_cast<const TJSONObject*>(parsed.get());
    if (!root)
        Fail("the file must hold one JSON object");
    TPeerScenario scenario;
    if (const TJSONValue* host = Member(*root, "host"))
        scenario.Host = Text(host, "host");
    if (const TJSONValue* address = Member(*root, "discoveryAddress"))
        scenario.DiscoveryAddress = Text(address, "discoveryAddress");
    scenario.DiscoveryPort = Port(*root, "discoveryPort", scenario.DiscoveryPort);
    if (const TJSONValue* answer = Member(*root, "discoveryAnswer"))
        scenario.DiscoveryAnswer = Text(answer, "discoveryAnswer");
    scenario.RestPort = Port(*root, "restPort", scenario.RestPort);
    scenario.ChannelPort = Port(*root, "channelPort", scenario.ChannelPort);
    if (const TJSONValue* methods = Member(*root, "methods")) {
        const auto* object = dynamic_cast<const TJSONObject*>(methods);
        if (!object)
            Fail("methods must be an object");
        for (const TJSONPair& pair : object->Members())
            scenario.Methods[pair.JsonString] = Method(pair.JsonString, pair.JsonValue.get());
    }
    return scenario;
}

// Call i gets step i, and once the calls pass the last step that step keeps answering: with two
// steps, calls 0, 1 and 2 get steps 0, 1 and 1. The step is copied before its "then" changes are
// applied, because a change may replace this method's own script and free the vector that steps
// refers to. Each changed method's count goes back to 0, so repeating the move restarts the
// installed script.
std::optional<TPeerStep> TPeerScriptPlayer::Next(const std::string& AMethod)
{
    const std::lock_guard lock(FMutex);
    const auto script = FScripts.find(AMethod);
    // An empty Steps list is treated like a missing script, which also keeps steps.size() - 1
    // below from wrapping.
    if (script == FScripts.end() || script->second.Steps.empty())
        return std::nullopt;
    const std::vector<TPeerStep>& steps = script->second.Steps;
    TPeerStep step = steps[std::min(FCalls[AMethod]++, steps.size() - 1)];
    for (const TPeerScriptChange& change : step.Then) {
        FScripts[change.Method] = change.Script;
        FCalls[change.Method] = 0;
    }
    return step;
}
