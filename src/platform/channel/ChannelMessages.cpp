/*
 * Builds each message the client sends as a JSON object closed by a line feed, which is what lets
 * a reader split the stream into messages. Three local helpers add the line feed, turn names into
 * a string array, and echo an optional id. SplitChannelNames turns a comma list into trimmed,
 * non-empty channel names.
 */
#include "ChannelMessages.h"

#include "platform/rtl/StrUtils.h"

namespace {

std::string Line(const TJSONObject& AMessage)
{
    // The line feed frames the message on the stream.
    return AMessage.ToJSON() + '\n';
}

std::unique_ptr<TJSONArray> NameArray(const std::vector<std::string>& ANames)
{
    auto array = std::make_unique<TJSONArray>();
    for (const std::string& name : ANames)
        array->Add(std::make_unique<TJSONString>(name));
    return array;
}

void AddId(TJSONObject& AMessage, const TJSONValue* AId)
{
    // A missing id adds no member at all rather than a null one; the id is cloned, so the caller
    // keeps its own value.
    if (AId)
        AMessage.AddPair("id", AId->Clone());
}

} // namespace

std::string ConnectMessage(const std::string& AManagerId, const std::string& AChannel,
                           const std::string& ACallbackId, const std::vector<std::string>& AChannels)
{
    TJSONObject message;
    message.AddPair("op", "connect")
        .AddPair("manager", AManagerId)
        .AddPair("channel", AChannel)
        .AddPair("callback", ACallbackId)
        .AddPair("channels", NameArray(AChannels));
    return Line(message);
}

std::string RegisterMessage(const std::string& ACallbackId, const std::vector<std::string>& AChannels)
{
    TJSONObject message;
    message.AddPair("op", "register").AddPair("callback", ACallbackId).AddPair("channels", NameArray(AChannels));
    return Line(message);
}

std::string UnregisterMessage(const std::string& ACallbackId)
{
    TJSONObject message;
    message.AddPair("op", "unregister").AddPair("callback", ACallbackId);
    return Line(message);
}

std::string CloseMessage()
{
    TJSONObject message;
    message.AddPair("op", "close");
    return Line(message);
}

std::string ResponseMessage(const TJSONValue* AId, std::unique_ptr<TJSONValue> AResult, const std::string& AError)
{
    TJSONObject message;
    message.AddPair("op", "response");
    AddId(message, AId);
    // The result member is always present, and it is null when there is no result.
    message.AddPair("result", AResult ? std::move(AResult) : std::make_unique<TJSONNull>());
    if (!AError.empty())
        message.AddPair("error", AError);
    return Line(message);
}

std::string UnknownOpMessage(const TJSONValue* AId)
{
    TJSONObject message;
    message.AddPair("op", "error");
    AddId(message, AId);
    message.AddPair("error", "unknown op");
    return Line(message);
}

std::vector<std::string> SplitChannelNames(const std::string& AChannelNames)
{
    std::vector<std::string> names;
    std::string::size_type start = 0;
    // Uses <= so the piece after the last comma, even an empty one, is still visited: "A,,B "
    // visits "A", "" and "B " and keeps A and B; the empty text gives no names.
    while (start <= AChannelNames.size()) {
        // npos is clamped to the size, so the last piece runs to the end of the text.
        const auto comma = std::min(AChannelNames.find(',', start), AChannelNames.size());
        std::string name = Trim(std::string_view(AChannelNames).substr(start, comma - start));
        if (!name.empty())
            names.push_back(std::move(name));
        start = comma + 1;
    }
    return names;
}
