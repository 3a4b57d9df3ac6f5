/*
 * Converts a JSON value to an int or throws EConvertError. The two typed reads share one dispatch
 * on the value's kind and differ only in which parser reads a JSON string, while the whole-text
 * read parses the value's generic text instead.
 */
#include "JSONReads.h"

#include "platform/rtl/StrUtils.h"

#include <optional>

namespace {

[[noreturn]] void NotAnInteger(const TJSONValue* value)
{
    const std::string shown = value ? BoundedText(value->ToJSON()) : std::string("nothing");
    throw EConvertError("'" + shown + "' is not a valid integer value");
}

// Gives nullopt for nullptr, null, objects and arrays. A number's text always goes through the
// decimal parser, so hex is accepted only inside a string.
std::optional<int> ReadInteger(const TJSONValue* value, std::optional<int> (*readText)(std::string_view))
{
    if (const auto* number = dynamic_cast<const TJSONNumber*>(value))
        return TryStrToIntDecimal(number->Text());
    if (const auto* text = dynamic_cast<const TJSONString*>(value))
        return readText(text->Value());
    if (const auto* truth = dynamic_cast<const TJSONBool*>(value))
        return truth->AsBoolean() ? 1 : 0;
    return std::nullopt;
}

} // namespace

int ReadJSONInteger(const TJSONValue* value)
{
    if (const auto result = ReadInteger(value, &TryStrToIntDecimal))
        return *result;
    NotAnInteger(value);
}

int ReadJSONIntegerOrHex(const TJSONValue* value)
{
    if (const auto result = ReadInteger(value, &TryStrToInt))
        return *result;
    NotAnInteger(value);
}

int ReadJSONWholeText(const TJSONValue* value)
{
    if (value)
        if (const auto result = TryStrToIntDecimal(value->Value()))
            return *result;
    NotAnInteger(value);
}
