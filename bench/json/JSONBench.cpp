/*
 * Measures the project's JSON model on the shared game state document: parsing it, reading every
 * value a refresh reads, and both together. A nlohmann SAX parse that keeps nothing serves as a
 * floor for the parsing cost. One benchmark runs the model and that floor in turns, so both see
 * the same load and their throughputs can be compared. ReadEverything folds each read into one
 * sum, so none of the lookups can be dropped.
 */
#include "platform/json/JSON.h"
#include "platform/json/JSONReads.h"

#include "GameStateDocument.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <string>

namespace {

// Everything one refresh reads from the document.
int ReadEverything(const TJSONValue& state)
{
    // Each step adds either an integer read or the length of a value's text, so every lookup feeds
    // the returned sum.
    int sum = ReadJSONInteger(state.FindValue("playerANN.id"));
    sum += static_cast<int>(state.FindValue("currentplayer")->Value().size());
    sum += ReadJSONWholeText(state.FindValue("playerANN.mode"));
    // Only top-level members whose key starts with the six letters "player" count. For example,
    // "playerANN" passes and "inplay" is skipped.
    for (const auto& member : JSONCast<TJSONObject>(&state).Members()) {
        if (member.JsonString.compare(0, 6, "player") != 0)
            continue;
        sum += static_cast<int>(FindValue(member.JsonValue.get(), "displayname")->Value().size());
        sum += static_cast<int>(FindValue(member.JsonValue.get(), "hand.count")->Value().size());
    }
    // Both arrays are read from start to end. The table adds two cards per entry: the card and its
    // killing card.
    const auto& hand = JSONCast<TJSONArray>(state.FindValue("playerANN.hand.cards"));
    for (int i = 0; i < hand.Count(); ++i)
        sum += ReadJSONInteger(hand.Items(i)->FindValue("card"));
    const auto& table = JSONCast<TJSONArray>(state.FindValue("inplay.cards"));
    for (int i = 0; i < table.Count(); ++i)
        sum += ReadJSONInteger(table.Items(i)->FindValue("card")) + ReadJSONInteger(table.Items(i)->FindValue("killingcard"));
    sum += static_cast<int>(state.FindValue("cardsremaining")->Value().size());
    sum += static_cast<int>(state.FindValue("cardsdead")->Value().size());
    sum += ReadJSONInteger(state.FindValue("trumpcard"));
    // Only "loser" is allowed to be missing and adds 1 when it is present. The other lookups are
    // dereferenced or read directly, so the document must contain them.
    sum += state.FindValue("loser") ? 1 : 0;
    return sum;
}

void BM_ParseGameState(benchmark::State& state)
{
    const std::string doc = GameStateDocument();
    // The parsed tree is a temporary, so each iteration also includes freeing it.
    for (auto _ : state)
        benchmark::DoNotOptimize(ParseJSONValue(doc));
    // Each iteration counts the whole document once; document_bytes reports its size beside the
    // rate.
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
    state.counters["document_bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_ParseGameState);

// nlohmann's lexer and parser with a handler that builds nothing: the floor of what the model
// cost while nlohmann fed it, to weigh the model's parser against.
struct TDiscardingSax : nlohmann::json_sax<nlohmann::json> {
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override { return false; }
};

void BM_ParseGameState_NlohmannSaxAlone(benchmark::State& state)
{
    const std::string doc = GameStateDocument();
    TDiscardingSax sax;
    for (auto _ : state)
        benchmark::DoNotOptimize(nlohmann::json::sax_parse(doc, &sax));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * doc.size()));
    state.counters["document_bytes"] = static_cast<double>(doc.size());
}
BENCHMARK(BM_ParseGameState_NlohmannSaxAlone);

// Both in turns within one benchmark, so that drifts of the machine's load hit both alike.
void BM_ParseGameState_ModelBesideNlohmannSax(benchmark::State& state)
{
    // Each iteration runs 200 parses of each kind. For example, with a 4,000-byte document and 10
    // iterations, each side gets 8 MB, which is then divided by that side's own time.
    constexpr int ParsesPerTurn = 200;
    const std::string doc = GameStateDocument();
    TDiscardingSax sax;
    using Clock = std::chrono::steady_clock;
    Clock::duration modelTime{};
    Clock::duration nlohmannTime{};
    for (auto _ : state) {
        const auto start = Clock::now();
        for (int i = 0; i < ParsesPerTurn; ++i)
            benchmark::DoNotOptimize(ParseJSONValue(doc));
        const auto middle = Clock::now();
        for (int i = 0; i < ParsesPerTurn; ++i)
            benchmark::DoNotOptimize(nlohmann::json::sax_parse(doc, &sax));
        const auto end = Clock::now();
        modelTime += middle - start;
        nlohmannTime += end - middle;
    }
    const double megabytes = static_cast<double>(state.iterations()) * ParsesPerTurn * static_cast<double>(doc.size()) / 1e6;
    const auto seconds = [](Clock::duration time) { return std::chrono::duration<double>(time).count(); };
    state.counters["model_MB_per_s"] = megabytes / seconds(modelTime);
    state.counters["nlohmann_sax_MB_per_s"] = megabytes / seconds(nlohmannTime);
    // A value above 1 means the model parsed faster than nlohmann's SAX pass.
    state.counters["times_faster"] = seconds(nlohmannTime) / seconds(modelTime);
}
BENCHMARK(BM_ParseGameState_ModelBesideNlohmannSax)->MinTime(2.0);

void BM_ReadEveryPath(benchmark::State& state)
{
    // The document is parsed once outside the loop, so only the lookups are timed.
    const auto doc = ParseJSONValue(GameStateDocument());
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEverything(*doc));
}
BENCHMARK(BM_ReadEveryPath);

void BM_ParseAndReadGameState(benchmark::State& state)
{
    const std::string doc = GameStateDocument();
    // Each iteration parses, reads and frees a new tree.
    for (auto _ : state)
        benchmark::DoNotOptimize(ReadEverything(*ParseJSONValue(doc)));
}
BENCHMARK(BM_ParseAndReadGameState);

} // namespace
