/*
 * Tests the static TLogging logger. The tests cover its severity filter, the echo of messages to
 * the platform log, and the buffer of the newest thousand lines. They also cover the cutting of
 * long text, the quoted method stack shown in buffer lines, file output, and that logging goes on
 * when the sink and file fail. The fixture resets the static state before and after each test and
 * fixes the clock, so Stamp can predict each timestamp. It also gathers the platform echoes in
 * platformEntries.
 */
#include "logging/LoggingUnit.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/PlatformLog.h"

#include <gtest/gtest.h>

#include <QTemporaryDir>

#include <fstream>
#include <iterator>
#include <stdexcept>

namespace {

class LoggingTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The logger state is static and shared by every test, so it is reset on both sides of
        // each test.
        TLogging::ResetToStartValues();
        SetNowFunction([] { return EncodeDateTime(2026, 12, 16, 22, 51, 26, 0); });
        Log::SetReceiver([this](const std::string& text) { platformEntries.push_back(text); });
    }
    void TearDown() override
    {
        Log::SetReceiver(nullptr);
        SetNowFunction(nullptr);
        TLogging::ResetToStartValues();
    }

    std::string Stamp() const { return DateTimeToStr(Now()) + ": "; }

    std::vector<std::string> platformEntries;
};

TEST_F(LoggingTest, SeverityFilterAndPlatformEcho)
{
    using S = TLogSeverity;
    // A message is buffered when its severity is at or above LogLevel. The two-argument Send
    // echoes what it buffers, except at debug2, which is buffered but never echoed.
    const struct {
        S level;
        S severity;
        bool buffered;
        bool echoed;
    } cases[] = {
        {S::info, S::fatal, true, true},   {S::info, S::error, true, true},
        {S::info, S::info, true, true},    {S::info, S::debug, false, false},
        {S::info, S::debug2, false, false}, {S::debug2, S::debug2, true, false},
        {S::debug2, S::debug, true, true}, {S::fatal, S::error, false, false},
    };
    for (const auto& c : cases) {
        // Each case starts from a fresh logger, because LogLines and the level carry over between
        // sends.
        TLogging::ResetToStartValues();
        platformEntries.clear();
        TLogging::LogLevel = c.level;
        TLogging::Send("m", c.severity);
        EXPECT_EQ(TLogging::LogLines.size(), c.buffered ? 1u : 0u)
            << int(c.level) << "/" << int(c.severity);
        EXPECT_EQ(platformEntries.size(), c.echoed ? 1u : 0u) << int(c.level) << "/" << int(c.severity);
    }
}

TEST_F(LoggingTest, MessageTextCarriesThePrefixAndIsEchoedVerbatim)
{
    TLogging::Send("Pinged server", TLogSeverity::info);
    TLogging::LogPrefix = "Ann";
    // The percent signs pass through untouched: the text is not used as a format string.
    TLogging::Send("100% done %s %d", TLogSeverity::info);
    ASSERT_EQ(platformEntries.size(), 2u);
    EXPECT_EQ(platformEntries[0], ":Pinged server");
    EXPECT_EQ(platformEntries[1], "Ann:100% done %s %d");
    // A buffer line is the timestamp, the method stack, "->", then the prefix, a colon and the
    // message.
    EXPECT_EQ(TLogging::LogLines.back(), Stamp() + "Start->Ann:100% done %s %d");
}

TEST_F(LoggingTest, BufferKeepsTheNewestThousandLines)
{
    for (int i = 1; i <= 1001; ++i)
        TLogging::LogI(std::to_string(i));
    ASSERT_EQ(TLogging::LogLines.size(), 1000u);
    EXPECT_EQ(TLogging::LogLines.front(), Stamp() + "Start->:2");
    EXPECT_EQ(TLogging::LogLines.back(), Stamp() + "Start->:1001");
}

// A server's megabyte-long text in a message, or a megabyte-long player name as the prefix:
// what is kept and written stays at the bound, marked as cut, on both sends.
TEST_F(LoggingTest, ALongMessageIsCutInTheBufferAndTheEcho)
{
    const size_t bound = TLogging::LogTextCharacters;
    const std::string megabyte(1 << 20, 'e');
    // The colon counts towards the bound: the colon plus bound-1 characters make exactly bound
    // characters, and "..." follows to mark the cut.
    const std::string cut = ":" + std::string(bound - 1, 'e') + "...";

    TLogging::LogI(megabyte);
    // The three-argument Send buffers but does not echo, so there are two buffer lines and only
    // one echo.
    TLogging::Send(megabyte, nullptr, TLogSeverity::info);
    ASSERT_EQ(TLogging::LogLines.size(), 2u);
    ASSERT_EQ(platformEntries.size(), 1u);
    // Compared whole but never printed: a failure must not print a megabyte.
    EXPECT_TRUE(platformEntries[0] == cut) << platformEntries[0].size() << " bytes";
    for (const std::string& line : TLogging::LogLines)
        EXPECT_TRUE(line == Stamp() + "Start->" + cut) << line.size() << " bytes";

    TLogging::LogPrefix = std::string(1 << 20, 'p');
    TLogging::LogI("m");
    // A prefix longer than the bound alone is cut to bound characters plus "...", and the colon
    // and message are lost.
    EXPECT_TRUE(platformEntries.back() == std::string(bound, 'p') + "...") << platformEntries.back().size() << " bytes";

    // A message at the bound is kept whole.
    TLogging::LogPrefix.clear();
    TLogging::LogI(std::string(bound - 1, 'w'));
    // The colon plus bound-1 characters reach the bound exactly, so no "..." is added.
    EXPECT_EQ(platformEntries.back(), ":" + std::string(bound - 1, 'w'));
}

TEST_F(LoggingTest, MethodStackInBufferLines)
{
    const auto lastLine = [] { return TLogging::LogLines.back(); };
    TLogging::EnterMethod("my method");
    TLogging::LogI("a");
    EXPECT_EQ(lastLine(), Stamp() + "Start,\"my method\"->:a");

    TLogging::EnterMethod("say \"hi\",x");
    // Each entry after Start is quoted and separated by commas, with inner quotes doubled.
    EXPECT_EQ(TLogging::MethodStackText(), "Start,\"my method\",\"say \"\"hi\"\",x\"");

    TLogging::ResetToStartValues();
    // ExitMethod pops the top entry whatever name it is given, so the reset stack's Start is
    // removed and the line shows an empty stack.
    TLogging::ExitMethod("anything");
    TLogging::LogI("b");
    EXPECT_EQ(lastLine(), Stamp() + "->:b");
    TLogging::ExitMethod("again"); // an empty stack stays empty
    EXPECT_EQ(TLogging::MethodStackText(), "");

    TLogging::EnterMethod("");
    // An empty name still shows as a pair of quotes.
    EXPECT_EQ(TLogging::MethodStackText(), "\"\"");
}

TEST_F(LoggingTest, ThreeArgumentSendBuffersEverySeverityAndNeverEchoes)
{
    TLogging::Send("deep", nullptr, TLogSeverity::debug2);
    ASSERT_EQ(TLogging::LogLines.size(), 1u);
    EXPECT_EQ(TLogging::LogLines.back(), Stamp() + "Start->:deep");
    EXPECT_TRUE(platformEntries.empty());
    TLogging::LogE("e");
    TLogging::LogD("d");
    // LogE buffers a second line, but LogD is below the info level and is dropped.
    EXPECT_EQ(TLogging::LogLines.size(), 2u); // LogD is filtered at level info
}

TEST_F(LoggingTest, FileOutputWritesOneMarkedRecordPerLine)
{
    QTemporaryDir dir;
    const std::string path = dir.filePath("client.log").toStdString();

    // With LogToFile on and no file name, the logger writes nowhere and creates no file.
    TLogging::LogToFile = true; // with no file name nothing is written anywhere
    TLogging::LogI("nowhere");
    EXPECT_TRUE(QDir(dir.path()).isEmpty());

    TLogging::LogFileName = path;
    TLogging::LogI("one");
    TLogging::LogI("two");
    std::ifstream file(path, std::ios::binary);
    const std::string content((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    const std::string bom = "\xEF\xBB\xBF";
    // Each record starts with the bom bytes and ends with a newline, and the second record is
    // added after the first.
    EXPECT_EQ(content, bom + Stamp() + "Start->:one\n" + bom + Stamp() + "Start->:two\n");
}

TEST_F(LoggingTest, FailingOutputsDoNotStopLogging)
{
    // The sink throws on every call, to show that a failing sink does not stop the logger.
    struct ThrowingSink : ILoggingInterface {
        int calls = 0;
        void LogLine(const std::string&) override
        {
            ++calls;
            throw std::runtime_error("sink down");
        }
    };
    auto sink = std::make_shared<ThrowingSink>();
    TLogging::LogSink = sink;
    TLogging::LogToSink = true;
    QTemporaryDir dir;
    TLogging::LogToFile = true;
    // Pointing the file name at a directory makes the file write fail as well.
    TLogging::LogFileName = dir.path().toStdString(); // a directory cannot be written as a file

    EXPECT_NO_THROW(TLogging::LogI("first"));
    EXPECT_NO_THROW(TLogging::LogI("second"));
    EXPECT_EQ(sink->calls, 2);
    EXPECT_EQ(TLogging::LogLines.size(), 2u);
    // Both sink calls were still made, and each line was still buffered and echoed.
    EXPECT_EQ(platformEntries.size(), 2u);
}

} // namespace
