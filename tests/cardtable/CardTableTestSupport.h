#pragma once

#include "cardtable/UnitArtworkImages.h"

#include "logging/LoggingUnit.h"
#include "platform/rtl/PlatformLog.h"

#include <string>
#include <vector>

// Collects what the views log, as the platform log receives it: the prefix (empty here), ":"
// and the message.
class TLogCapture {
public:
    TLogCapture()
    {
        TLogging::ResetToStartValues();
        Log::SetReceiver([this](const std::string& text) { FLines.push_back(text); });
    }
    ~TLogCapture()
    {
        Log::SetReceiver(nullptr);
        TLogging::ResetToStartValues();
    }
    TLogCapture(const TLogCapture&) = delete;
    TLogCapture& operator=(const TLogCapture&) = delete;

    // The messages logged since the last Take, without the leading ":".
    std::vector<std::string> Take()
    {
        std::vector<std::string> messages;
        for (const auto& line : FLines)
            messages.push_back(line.size() > 0 && line[0] == ':' ? line.substr(1) : line);
        FLines.clear();
        return messages;
    }

private:
    std::vector<std::string> FLines;
};

// The window's card image list, built once for the whole test program.
inline TImageList& CardImages()
{
    static TImageList list(nullptr);
    if (list.Count() == 0)
        FillCardImageList(list);
    return list;
}
