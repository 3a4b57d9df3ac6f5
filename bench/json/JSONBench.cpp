#include "platform/json/JSON.h"
#include "platform/json/JSONReads.h"

#include <benchmark/benchmark.h>

#include <string>

namespace {

const char* const Names[] = {"ANN", "BOB", "CY", "DORA", "EVE", "FINN"};

// A game state as the server sends it to Ann at a table of six, about 4 KB.
std::string GameStateDocument()
{
    std::string doc = "{";
    for (int p = 0; p < 6; ++p) {
        doc += "\"player" + std::string(Names[p]) + "\":{\"id\":" + std::to_string(p + 1) +
               ",\"mode\":" + std::to_string(p == 0 ? 1 : 2) + ",\"displayname\":\"" + Names[p] +
               "\",\"status\":\"waiting for the defender\",\"clientid\":\"Q7sd8f7Gq8w7e6r5t4y3u2i1o0pAsDfG\",\"hand\":{\"count\":9,\"cards\":[";
        for (int c = 0; c < 9; ++c)
            doc += std::string(c ? "," : "") + "{\"card\":" + std::to_string((p * 6 + c) % 52) +
                   ",\"suit\":" + std::to_string((p * 6 + c) % 52 / 13) +
                   ",\"name\":\"card number " + std::to_string((p * 6 + c) % 52) + "\"}";
        doc += "]}},";
    }
    doc += "\"currentplayer\":\"BOB\",\"inplay\":{\"cards\":[";
    for (int c = 0; c < 6; ++c)
        doc += std::string(c ? "," : "") + "{\"card\":" + std::to_string(40 + c) +
               ",\"killingcard\":" + std::to_string(c % 2 ? -1 : 20 + c) + "}";
    doc += "]},\"cardsremaining\":12,\"cardsdead\":8,\"trumpcard\":27,\"round\":4,\"state\":\"playing\"}";
    return doc;
}

// Everything one refresh reads from the document.
int ReadEverything(const TJSONValue& state)
{
    int sum = ReadJSONInteger(state.FindValue("playerANN.id"));
    sum += static_cast<int>(state.FindValue("currentplayer")->Value().size());
    sum += ReadJSONWholeText(state.FindValue("playerANN.mode"));
    for (const auto& member : JSONCast<TJSONObject>(&state).Members()) {
        if (member.JsonString.compare(0, 6, "player") != 0)
            continue;
        sum += static_cast<int>(FindValue(member.JsonValue.get(), "displayname")->Value().size());
        sum += static_cast<int>(FindValue(member.JsonValue.get(), "hand.count")->Value().size());
    }
    const auto& hand = JSONCast<TJSONArray>(state.FindValue("playerANN.hand.cards"));
    for (int i = 0; i < hand.Count(); ++i)
        sum += ReadJSONInteger(hand.Items(i)->FindValue("card"));
    const auto& table = JSONCast<TJSONArray>(state.FindValue("inplay.cards"));
    for (int i = 0; i < table.Count(); ++i)
        sum += ReadJSONInteger(table.Items(i)->FindValue("card")) + ReadJSONInteger(table.Items(i)->FindValue("killingcard"));
    sum += static_cast<int>(state.FindValue("cardsremaining")->Value().size());
    sum += static_cast<int>(state.FindValue("cardsdead")->Value().size());
    sum += ReadJSONInteger(state.FindValue("trumpcard"));
    sum += state.FindValue("loser") ? 1 : 0;
    return sum;
}

void BM_ParseGameState(benchmark::State& state)
{
    const std::string doc = GameStateDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseJSONValue(doc));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
    state.counters["document_bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_ParseGameState);

void BM_ReadEveryPath(benchmark::State& state)
{
    const auto doc = ParseJSONValue(GameStateDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEverything(*doc));
}
BENCHMARK(BM_ReadEveryPath);

void BM_ParseAndReadGameState(benchmark::State& state)
{
    const std::string doc = GameStateDocument();
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEverything(*ParseJSONValue(doc)));
}
BENCHMARK(BM_ParseAndReadGameState);

} // namespace
