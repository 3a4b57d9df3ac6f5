// A callback channel's byte stream as a server sends it: cut into lines however the bytes
// arrive, each line read as a message, and every answer the client writes back to it.
#include "FuzzOutcomes.h"

#include "platform/channel/ChannelMessages.h"
#include "platform/channel/LineBuffer.h"
#include "platform/json/JSON.h"
#include "platform/rtl/StrUtils.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace {

// Small enough that inputs reach the overflow, in every position of a line.
constexpr std::size_t ShortLineLimit = 48;
constexpr std::size_t MaxMessagesRead = 64;

struct TCut {
    std::vector<std::string> Lines;
    bool Overflow = false;
};

// The lines as the reading thread takes them: bytes appended as they arrive, every whole line
// taken after each arrival. AChunkSize gives the size of the arrival starting at an offset.
template <class TChunkSize>
TCut CutIntoLines(std::string_view AStream, std::size_t ALimit, TChunkSize&& AChunkSize)
{
    TLineBuffer buffer(ALimit);
    TCut cut;
    for (std::size_t at = 0; at < AStream.size();) {
        const std::size_t size = std::min(AChunkSize(at), AStream.size() - at);
        buffer.Append(AStream.substr(at, size));
        at += size;
        while (std::optional<std::string> line = buffer.Next())
            cut.Lines.push_back(std::move(*line));
        if (buffer.Overflow())
            break;
    }
    cut.Overflow = buffer.Overflow();
    return cut;
}

// What any line buffer must give: the lines before the first one longer than the limit, and
// overflow once a line, finished or not, is longer.
TCut ExpectedLines(std::string_view AStream, std::size_t ALimit)
{
    TCut cut;
    std::size_t start = 0;
    for (std::size_t end; (end = AStream.find('\n', start)) != std::string_view::npos; start = end + 1) {
        if (end - start > ALimit) {
            cut.Overflow = true;
            return cut;
        }
        cut.Lines.emplace_back(AStream.substr(start, end - start));
    }
    cut.Overflow = AStream.size() - start > ALimit;
    return cut;
}

void CheckLineCutting(std::string_view AStream)
{
    // Arrivals of 1 to 16 bytes, sized by the stream itself so that a crash replays.
    const auto ragged = [&](std::size_t at) { return static_cast<std::size_t>(AStream[at] & 0x0F) + 1; };
    const auto whole = [&](std::size_t) { return AStream.size(); };
    for (const std::size_t limit : {ShortLineLimit, MaxChannelLine}) {
        const TCut expected = ExpectedLines(AStream, limit);
        for (const TCut& cut : {CutIntoLines(AStream, limit, whole), CutIntoLines(AStream, limit, ragged)}) {
            Require(cut.Lines == expected.Lines, "the lines depend on how the bytes arrived");
            Require(cut.Overflow == expected.Overflow, "overflow does not follow the line limit");
        }
    }
}

// Each client message is exactly one line that a server reads back as the object written.
std::unique_ptr<TJSONValue> ReadBack(const std::string& AMessage)
{
    Require(!AMessage.empty() && AMessage.back() == '\n', "a client message does not end its line");
    Require(AMessage.find('\n') == AMessage.size() - 1, "a client message spans more than one line");
    std::unique_ptr<TJSONValue> parsed = ParseJSONValue(std::string_view(AMessage).substr(0, AMessage.size() - 1));
    Require(dynamic_cast<const TJSONObject*>(parsed.get()) != nullptr, "a client message is not a JSON object");
    return parsed;
}

bool SameJSON(const TJSONValue* AWritten, const TJSONValue* AOriginal)
{
    if (!AWritten || !AOriginal)
        return AWritten == AOriginal;
    return AWritten->ToJSON() == AOriginal->ToJSON();
}

std::string TextMember(const TJSONObject& AMessage, std::string_view AName)
{
    const TJSONValue* value = AMessage.GetValue(AName);
    return dynamic_cast<const TJSONString*>(value) ? value->Value() : std::string();
}

// The server's message, and every answer the client may write to it: the id echoed as sent,
// the callback's result passed through, and registrations under the names the server used.
void AnswerMessage(const std::string& ALine)
{
    const std::unique_ptr<TJSONValue> parsed = ParseJSONValue(ALine);
    const auto* message = dynamic_cast<const TJSONObject*>(parsed.get());
    if (!message)
        return;
    const TJSONValue* id = message->GetValue("id");
    const TJSONValue* arg = message->GetValue("arg");
    const std::string callback = TextMember(*message, "callback");
    const std::string channel = TextMember(*message, "channel");

    const auto response = ReadBack(ResponseMessage(id, arg ? arg->Clone() : nullptr, TextMember(*message, "error")));
    const auto& answer = static_cast<const TJSONObject&>(*response);
    Require(SameJSON(answer.GetValue("id"), id), "a response does not echo the id as sent");
    const TJSONNull null;
    Require(SameJSON(answer.GetValue("result"), arg ? arg : &null), "a response changes the result");

    const auto unknown = ReadBack(UnknownOpMessage(id));
    Require(SameJSON(static_cast<const TJSONObject&>(*unknown).GetValue("id"), id), "an error does not echo the id");

    const std::vector<std::string> channels = SplitChannelNames(channel);
    for (const std::string& name : channels)
        Require(!name.empty() && name.find(',') == std::string::npos && name == Trim(name),
                "a channel name keeps a separator or blanks");
    const auto connect = ReadBack(ConnectMessage(callback, channel, callback, channels));
    const auto* names = dynamic_cast<const TJSONArray*>(static_cast<const TJSONObject&>(*connect).GetValue("channels"));
    Require(names && names->Count() == static_cast<int>(channels.size()), "a connect message loses channel names");
    for (int i = 0; i < names->Count(); ++i)
        Require(names->Items(i)->Value() == channels[static_cast<std::size_t>(i)], "a connect message changes a name");
    ReadBack(RegisterMessage(callback, channels));
    ReadBack(UnregisterMessage(callback));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* AData, std::size_t ASize)
{
    const std::string_view stream(reinterpret_cast<const char*>(AData), ASize);
    CheckLineCutting(stream);

    const TCut cut = CutIntoLines(stream, MaxChannelLine, [&](std::size_t) { return stream.size(); });
    for (std::size_t i = 0; i < cut.Lines.size() && i < MaxMessagesRead; ++i)
        AnswerMessage(cut.Lines[i]);
    return 0;
}
