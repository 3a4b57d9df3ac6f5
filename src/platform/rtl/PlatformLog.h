#pragma once

#include <functional>
#include <string>

// The platform's log service. Each entry is one finished text, written unchanged (no format
// processing) as one line of standard output and flushed at once.
class Log {
public:
    static void d(const std::string& text);

    // Tests capture the entries instead of printing them; an empty function restores stdout.
    static void SetReceiver(std::function<void(const std::string&)> receiver);
};
