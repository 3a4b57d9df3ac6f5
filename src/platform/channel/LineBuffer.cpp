/*
 * Appends bytes to FData and hands out lines from FStart. FScanned lets Next resume its search
 * where it stopped, instead of rescanning a long unfinished line. Once overflow is set, both
 * Append and Next do nothing.
 */
#include "LineBuffer.h"

void TLineBuffer::Append(std::string_view AData)
{
    if (FOverflow)
        return;
    // Drop what was handed out before growing, so a long session keeps a small buffer.
    if (FStart > 0 && FStart >= FData.size() / 2) {
        FData.erase(0, FStart);
        // Keeps FScanned relative to the shortened data.
        FScanned -= FStart;
        FStart = 0;
    }
    FData.append(AData);
}

std::optional<std::string> TLineBuffer::Next()
{
    if (FOverflow)
        return std::nullopt;
    const std::size_t end = FData.find('\n', FScanned);
    if (end == std::string::npos) {
        FScanned = FData.size();
        if (FData.size() - FStart > FMaxLine)
            FOverflow = true;
        return std::nullopt;
    }
    // A finished line is checked too: with a limit of 4, "abcde\n" overflows instead of being
    // returned.
    if (end - FStart > FMaxLine) {
        FOverflow = true;
        return std::nullopt;
    }
    std::string line = FData.substr(FStart, end - FStart);
    FStart = end + 1;
    FScanned = FStart;
    return line;
}
