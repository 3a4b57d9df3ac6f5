#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

// The longest line a callback channel accepts, without its line feed.
inline constexpr std::size_t MaxChannelLine = 1024 * 1024;

// Cuts a byte stream into lines ended by "\n". A line longer than the limit, finished or
// not, puts the buffer in overflow: nothing after it can be trusted to be a message start.
class TLineBuffer {
public:
    explicit TLineBuffer(std::size_t AMaxLine = MaxChannelLine) : FMaxLine(AMaxLine) {}

    void Append(std::string_view AData);

    // The next whole line without its "\n", or nothing when no whole line is buffered or the
    // buffer is in overflow.
    std::optional<std::string> Next();

    bool Overflow() const { return FOverflow; }

private:
    std::size_t FMaxLine;
    std::string FData;
    std::size_t FStart = 0; // where the next line begins in FData
    std::size_t FScanned = 0; // FData before this holds no "\n" after FStart
    bool FOverflow = false;
};
