/*
 * Checks TLineBuffer, which collects appended chunks and gives out each complete
 * newline-terminated line through Next without its newline, keeping an unfinished tail until its
 * newline arrives. A line longer than the limit, finished or not, sets Overflow, and after that
 * Next gives nothing.
 */
#include "platform/channel/LineBuffer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Takes lines until Next returns an empty optional, which means no complete line is buffered.
std::vector<std::string> Drain(TLineBuffer& ABuffer)
{
    std::vector<std::string> lines;
    while (auto line = ABuffer.Next())
        lines.push_back(*line);
    return lines;
}

TEST(LineBufferTest, LinesSplitAcrossChunksComeOutWhole)
{
    TLineBuffer buffer;
    buffer.Append("{\"op\":");
    EXPECT_TRUE(Drain(buffer).empty());
    buffer.Append("\"ack\"}\n\n{\"a\"");
    buffer.Append(":1}\nrest");

    // The empty line between two newlines comes out as an empty string; "rest" waits for its
    // newline.
    EXPECT_EQ(Drain(buffer), (std::vector<std::string>{"{\"op\":\"ack\"}", "", "{\"a\":1}"}));
    buffer.Append("\n");
    EXPECT_EQ(Drain(buffer), std::vector<std::string>{"rest"});
    EXPECT_FALSE(buffer.Overflow());
}

TEST(LineBufferTest, TheLimitHoldsForFinishedAndUnfinishedLines)
{
    struct Case {
        const char* Name;
        std::string Data;
        std::vector<std::string> Lines;
        bool Overflow;
    };
    const std::string atLimit(8, 'x');
    const Case cases[] = {
        {"a line at the limit", atLimit + "\n", {atLimit}, false},
        {"a finished line over it", atLimit + "y\nok\n", {}, true},
        {"an unfinished line over it", atLimit + "y", {}, true},
        {"a good line before a long one", "ok\n" + atLimit + "yy", {"ok"}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // With a limit of 8, eight bytes pass and a ninth overflows; a good line ahead of the long
        // one is still delivered.
        TLineBuffer buffer(8);
        buffer.Append(c.Data);
        EXPECT_EQ(Drain(buffer), c.Lines);
        EXPECT_EQ(buffer.Overflow(), c.Overflow);
        buffer.Append("more\n");
        // Appending a good line after an overflow shows that the state is final.
        EXPECT_EQ(buffer.Next().has_value(), !c.Overflow) << "nothing comes out after an overflow";
    }
}

} // namespace
