/*
 * Implements the process-wide logger over TLogging's static settings. Send filters by severity,
 * and MessageText adds the prefix and bounds the text. WriteLine stamps each line with the time
 * and the method stack, appends it to a rolling buffer, and passes it on to the sink and the log
 * file. EnterMethod and ExitMethod push and pop the stack that every later line names. The file is
 * opened, locked and appended once per line, and DeliverToOutputs catches any failure of either
 * output.
 */
#include "LoggingUnit.h"

#include "platform/rtl/DateTime.h"
#include "platform/rtl/Exceptions.h"
#include "platform/rtl/PlatformLog.h"
#include "platform/rtl/StrUtils.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

namespace {

// An empty entry, or any byte up to a blank (control characters included), a comma or a double
// quote, forces quoting. Bytes above 127, as in UTF-8, do not, because they are compared as
// unsigned.
bool NeedsQuotes(const std::string& entry)
{
    if (entry.empty())
        return true;
    for (const char c : entry)
        if (static_cast<unsigned char>(c) <= ' ' || c == ',' || c == '"')
            return true;
    return false;
}

// Each double quote inside is doubled and the whole is wrapped, so a"b becomes "a""b".
std::string Quoted(const std::string& entry)
{
    std::string out = "\"";
    for (const char c : entry) {
        if (c == '"')
            out += '"';
        out += c;
    }
    return out + '"';
}

// Closes the descriptor on every way out.
struct FileDescriptor {
    int fd;
    ~FileDescriptor()
    {
        // A failed open leaves -1, which is not closed.
        if (fd >= 0)
            ::close(fd);
    }
};

[[noreturn]] void FileFailure(const std::string& what)
{
    // errno is read when the message is built, so this call must follow the failing call directly.
    throw Exception("Log file " + TLogging::LogFileName + ": cannot " + what + ": " + std::strerror(errno));
}

bool& OutputFailing()
{
    // This is one flag for the whole process, shared by DeliverToOutputs and ResetToStartValues.
    static bool failing = false;
    return failing;
}

} // namespace

void TLogging::Send(const std::string& mess, TLogSeverity severity)
{
    // Severity values grow as messages get less severe. At the default info level (2), debug (3)
    // and debug2 (4) are dropped and error (1) passes.
    if (static_cast<uint8_t>(severity) > static_cast<uint8_t>(LogLevel))
        return;
    const std::string text = MessageText(mess);
    WriteLine(text);
    if (LogEchoToPlatform && severity != TLogSeverity::debug2)
        Log::d(text);
}

void TLogging::Send(const std::string& mess, const TObject*, TLogSeverity)
{
    WriteLine(MessageText(mess));
}

std::string TLogging::MessageText(const std::string& mess)
{
    // With an empty prefix the text still starts with ":".
    std::string text = LogPrefix + ":" + mess;
    // No text of fewer bytes holds more characters: the common short message is not copied again.
    if (text.size() > LogTextCharacters)
        text = BoundedText(text, LogTextCharacters);
    return text;
}

void TLogging::LogE(const std::string& mess) { Send(mess, TLogSeverity::error); }
void TLogging::LogI(const std::string& mess) { Send(mess, TLogSeverity::info); }
void TLogging::LogD(const std::string& mess) { Send(mess, TLogSeverity::debug); }

void TLogging::EnterMethod(const std::string& methodName)
{
    LogMethodStack.push_back(methodName);
}

void TLogging::ExitMethod(const std::string&)
{
    if (!LogMethodStack.empty())
        LogMethodStack.pop_back();
}

std::string TLogging::MethodStackText()
{
    std::string text;
    // For example, the stack Start, my method gives Start,"my method".
    for (size_t i = 0; i < LogMethodStack.size(); ++i) {
        if (i)
            text += ',';
        text += NeedsQuotes(LogMethodStack[i]) ? Quoted(LogMethodStack[i]) : LogMethodStack[i];
    }
    return text;
}

void TLogging::WriteLine(const std::string& Line)
{
    const std::string bufferLine = DateTimeToStr(Now()) + ": " + MethodStackText() + "->" + Line;
    LogLines.push_back(bufferLine);
    DeliverToOutputs(bufferLine);
    // Each call trims at most one line, after delivery. At 1000, the 1001st line pushes out the
    // oldest.
    if (static_cast<int64_t>(LogLines.size()) > static_cast<int64_t>(LogMaxLines))
        LogLines.pop_front();
}

// A diagnostic line must never abort the work that logs it: a sink or a log file that fails
// is reported once on standard error (until it works again) and the line stays in the buffer.
void TLogging::DeliverToOutputs(const std::string& bufferLine)
{
    try {
        // A sink that throws also skips the file write for that line.
        if (LogToSink && LogSink)
            LogSink->LogLine(bufferLine);
        if (LogToFile && !LogFileName.empty())
            AppendStrToFile(bufferLine);
        OutputFailing() = false;
    } catch (...) {
        if (!OutputFailing())
            std::fprintf(stderr, "log output failed: %s\n", DescribeCurrentException().Message.c_str());
        OutputFailing() = true;
    }
}

void TLogging::AppendStrToFile(const std::string& SourceString)
{
    if (!LogToFile)
        return;
    FileDescriptor file{::open(LogFileName.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644)};
    if (file.fd < 0)
        FileFailure("open");
    // LOCK_NB makes a file locked by another process fail at once instead of waiting. Closing the
    // descriptor drops the lock. With no O_APPEND, the end is sought only while the lock is held.
    if (::flock(file.fd, LOCK_EX | LOCK_NB) != 0)
        FileFailure("lock");
    if (::lseek(file.fd, 0, SEEK_END) < 0)
        FileFailure("seek");
    const std::string record = "\xEF\xBB\xBF" + SourceString + "\n";
    size_t written = 0;
    // The loop continues after short writes and retries on EINTR. A write of zero bytes counts as
    // a failure, so the loop cannot spin.
    while (written < record.size()) {
        const ssize_t n = ::write(file.fd, record.data() + written, record.size() - written);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            FileFailure("write");
        written += static_cast<size_t>(n);
    }
}

void TLogging::ResetToStartValues()
{
    // These are the same values as the members' initialisers. The failure flag is cleared so the
    // next output failure is reported again.
    LogLines.clear();
    LogMaxLines = 1000;
    LogLevel = TLogSeverity::info;
    LogMethodStack = {"Start"};
    LogEchoToPlatform = true;
    LogPrefix.clear();
    LogToSink = false;
    LogSink.reset();
    LogToFile = false;
    LogFileName.clear();
    OutputFailing() = false;
}
