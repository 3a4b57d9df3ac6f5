#pragma once

#include <string>

// A receiver of finished log buffer lines, which the logger can hand every line to.
// Held by counted reference (std::shared_ptr).
class ILoggingInterface {
public:
    virtual ~ILoggingInterface() = default;
    virtual void LogLine(const std::string& line) = 0;
};
