#pragma once

#include "LogInterfaceUnit.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

class TObject;

// Most severe first; a message passes when its severity is not above the level.
enum class TLogSeverity : uint8_t { fatal = 0, error = 1, info = 2, debug = 3, debug2 = 4 };

// The process-wide logger: class-level data and operations only, used on the main thread.
// An accepted message goes to the in-memory line buffer, then to the platform's log service.
class TLogging {
public:
    TLogging() = delete;

    inline static TLogSeverity LogLevel = TLogSeverity::info;
    inline static bool LogEchoToPlatform = true;
    inline static int32_t LogMaxLines = 1000;
    inline static std::deque<std::string> LogLines;
    inline static std::vector<std::string> LogMethodStack{"Start"};
    inline static std::string LogPrefix;
    inline static bool LogToSink = false;
    inline static std::shared_ptr<ILoggingInterface> LogSink;
    inline static bool LogToFile = false;
    inline static std::string LogFileName;
    // The most characters of a message text (prefix, ":" and message) that a line keeps and
    // writes; a longer one ends in "...". Messages carry what servers send, and the buffer's
    // 1000 lines stay a few megabytes at most.
    static constexpr size_t LogTextCharacters = 1000;

    // Filters by severity, buffers, and echoes to the platform log (not debug2 messages).
    static void Send(const std::string& mess, TLogSeverity severity);
    // Buffers the message whatever its severity; never echoes. instance and severity are unused.
    static void Send(const std::string& mess, const TObject* instance, TLogSeverity severity);

    static void LogE(const std::string& mess);
    static void LogI(const std::string& mess);
    static void LogD(const std::string& mess);

    static void EnterMethod(const std::string& methodName);
    static void ExitMethod(const std::string& methodName);

    // Appends one record (byte-order mark, the line in UTF-8, a line feed) to LogFileName
    // when the file output is on.
    static void AppendStrToFile(const std::string& SourceString);

    // The method stack as one text: entries joined by ",", an entry holding a blank, a
    // control character, a comma or a double quote (or nothing) written in double quotes.
    static std::string MethodStackText();

    // Puts every setting and list back to the values the process starts with.
    static void ResetToStartValues();

private:
    // The prefix, ":" and the message, bounded.
    static std::string MessageText(const std::string& mess);
    static void WriteLine(const std::string& Line);
    static void DeliverToOutputs(const std::string& bufferLine);
};
