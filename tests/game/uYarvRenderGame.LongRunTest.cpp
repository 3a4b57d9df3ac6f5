// Hours of play in a few seconds: 10,000 refreshes against the peer, the table changing on
// every one and a new game with a new trump card every hundred. The views the window holds stay
// bounded, and so does its memory once the first thousand refreshes have warmed it up.
#include "GameWindowFixture.h"
#include "ui/WaitFor.h"

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstdio>
#include <fstream>
#include <string>

namespace {

// Resident memory of this process in KiB.
long ResidentKiB()
{
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return resident * 4;
}

// Refresh N: game N / 100 with its own trump card and hand; the table grows card by card and
// every third card is killed.
std::string StateOfRefresh(int ARefresh)
{
    const int game = ARefresh / 100, turn = ARefresh % 100;
    std::string hand;
    for (int c = 0; c < 6 + turn % 7; ++c)
        hand += (c ? "," : "") + std::string(R"({"card":)") + std::to_string((game * 7 + c * 3) % 52) + "}";
    std::string table;
    for (int c = 0; c < turn % 13; ++c)
        table += (c ? "," : "") + std::string(R"({"card":)") + std::to_string((game + c * 5) % 52) +
                 R"(,"killingcard":)" + std::to_string(c % 3 == 0 ? (game + c * 5 + 1) % 52 : -1) + "}";
    return R"({"playerANN":{"id":1,"mode":)" + std::to_string(turn % 3) + R"(,"displayname":"Ann","hand":{"count":6,"cards":[)" +
           hand + R"(]}},"playerBOB":{"displayname":"Bob","hand":{"count":)" + std::to_string(turn % 9) +
           R"(}},"playerCY)" + std::to_string(game % 3) + R"(":{"displayname":"Cy","hand":{"count":4}},)" +
           R"("currentplayer":"BOB","inplay":{"cards":[)" + table + R"(]},"cardsremaining":)" +
           std::to_string(36 - turn % 36) + R"(,"cardsdead":)" + std::to_string(turn) + R"(,"trumpcard":)" +
           std::to_string((game * 11) % 52) + "}";
}

using LongRun = GameWindowTest;

} // namespace

TEST_F(LongRun, TenThousandRefreshesAndAHundredGamesKeepViewsAndMemoryBounded)
{
    constexpr int kRefreshes = 10000, kWarmUp = 1000;
    NameThePlayer("Ann");
    std::atomic<int> served{0};
    Peer.OnCall("PlayerUpdate", [&](const TPeerRequest&) {
        return std::optional<TPeerReply>(TPeerReply::Result(StateOfRefresh(served++)));
    });
    TLogging::LogEchoToPlatform = false;

    long afterWarmUp = 0;
    int mostViews = 0;
    for (int refresh = 0; refresh < kRefreshes; ++refresh) {
        Window->Update(nullptr);
        const int views = Window->HandRow()->ComponentCount() + Window->TableRow()->ComponentCount() +
                          Window->PlayersRow()->ComponentCount() + Window->ImageCardDeck->ChildrenCount();
        mostViews = std::max(mostViews, views);
        // The peer shares the process and records every request; only the client is measured.
        Peer.ClearRequests();
        if (refresh + 1 == kWarmUp)
            afterWarmUp = ResidentKiB();
    }
    const long atEnd = ResidentKiB();
    std::printf("resident memory after %d refreshes: %ld KiB, after %d: %ld KiB (%+.2f%%); most views held: %d\n",
                kWarmUp, afterWarmUp, kRefreshes, atEnd, 100.0 * (atEnd - afterWarmUp) / afterWarmUp, mostViews);

    EXPECT_EQ(served.load(), kRefreshes);
    EXPECT_EQ(Window->Caption(), "1:Ann [Sending]");
    // A hand of at most 12, a table of at most 12 cards with their killers, the sweep's leftovers
    // of one refresh, three players and one trump card.
    EXPECT_LE(mostViews, 80);
#if !defined(__SANITIZE_ADDRESS__)
    // The address sanitizer keeps freed memory in quarantine, so only an ordinary build measures.
    EXPECT_LT(std::abs(atEnd - afterWarmUp), afterWarmUp / 100);
#endif
}

// A server that sends a megabyte-long "id" in every state: each refresh fails on it and says
// so, in a line of its own size, not the id's.
TEST_F(LongRun, AHugeValueInEveryStateKeepsMemoryAndLogLinesSmall)
{
    constexpr int kStates = 200;
    NameThePlayer("Ann");
    ServeState(R"({"playerANN":{"id":")" + std::string(1 << 20, '7') + R"(x","mode":0}})");
    size_t longestLine = 0;
    int failures = 0;
    Log::SetReceiver([&](const std::string& line) {
        longestLine = std::max(longestLine, line.size());
        failures += line.find("is not a valid integer value") != std::string::npos ? 1 : 0;
    });

    const long atStart = ResidentKiB();
    for (int state = 0; state < kStates; ++state) {
        const int before = failures;
        Window->QueueUpdate(nullptr);
        ASSERT_TRUE(WaitFor([&] { return failures > before; })) << "state " << state;
        Peer.ClearRequests();
    }
    const long atEnd = ResidentKiB();
    std::printf("resident memory before %d states with a 1 MiB id: %ld KiB, after: %ld KiB; longest log line: %zu\n",
                kStates, atStart, atEnd, longestLine);

    EXPECT_EQ(failures, kStates);
    EXPECT_LE(longestLine, 1024u);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(atEnd - atStart, 20 * 1024);
#endif
}

// A server whose every state fetch fails with a megabyte-long error text, first as an HTTP
// failure, then beside a result. Each refresh fails and says so; neither the log lines the
// logger keeps nor those it writes carry the megabyte, and memory stays where it was.
TEST_F(LongRun, AHugeErrorTextInEveryReplyKeepsMemoryAndLogLinesSmall)
{
    constexpr int kRepliesOfEachKind = 200;
    NameThePlayer("Ann");
    const std::string huge(1 << 20, 'e');
    const TPeerReply replies[] = {
        TPeerReply::Error(huge),
        TPeerReply::Raw(200, R"({"result":[{"playerANN":{"id":1}}],"error":")" + huge + R"("})", "application/json"),
    };
    size_t longestWritten = 0;
    int failures = 0;
    Log::SetReceiver([&](const std::string& line) {
        longestWritten = std::max(longestWritten, line.size());
        failures += line.find("Form Yarv Server") != std::string::npos ? 1 : 0;
    });

    const long atStart = ResidentKiB();
    for (const TPeerReply& reply : replies) {
        Peer.SetReply("PlayerUpdate", reply);
        for (int i = 0; i < kRepliesOfEachKind; ++i) {
            const int before = failures;
            Window->QueueUpdate(nullptr);
            ASSERT_TRUE(WaitFor([&] { return failures > before; })) << "reply " << i;
            Peer.ClearRequests();
        }
    }
    const long atEnd = ResidentKiB();
    size_t longestKept = 0;
    for (const std::string& line : TLogging::LogLines)
        longestKept = std::max(longestKept, line.size());
    std::printf("resident memory before %d failures with a 1 MiB error: %ld KiB, after: %ld KiB; "
                "longest log line written: %zu, kept: %zu\n",
                2 * kRepliesOfEachKind, atStart, atEnd, longestWritten, longestKept);

    EXPECT_EQ(failures, 2 * kRepliesOfEachKind);
    // Each kept line is the written one behind its date, time and method stack.
    EXPECT_LE(longestWritten, TLogging::LogTextCharacters + 3);
    EXPECT_LE(longestKept, TLogging::LogTextCharacters + 3 + 64);
#if !defined(__SANITIZE_ADDRESS__)
    EXPECT_LT(atEnd - atStart, 20 * 1024);
#endif
}
