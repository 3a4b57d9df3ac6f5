/*
 * Holds one parameter value as a variant and converts it to JSON or text on request. Each setter
 * of the writable subclass drops the cached JSON conversion before replacing the variant. A
 * pointer GetJSONValue hands out from that cache therefore lives only until the next set.
 */
#include "platform/rest/DBXValue.h"

namespace {

// Merges the lambdas into one visitor, so std::visit calls the overload that matches the held
// alternative.
template <class... Ts>
struct TOverloaded : Ts... {
    using Ts::operator()...;
};
// Compilers that do not yet deduce an aggregate's template arguments need the guide spelled out.
template <class... Ts>
TOverloaded(Ts...) -> TOverloaded<Ts...>;

} // namespace

bool TDBXValue::IsNull() const
{
    if (const auto* held = std::get_if<TJSONHeld>(&FValue))
        return held->Value == nullptr;
    return std::holds_alternative<std::monostate>(FValue);
}

const TJSONValue* TDBXValue::GetJSONValue(bool AInstanceOwner)
{
    const TJSONValue* value = std::visit(
        TOverloaded{
            [](const std::monostate&) -> const TJSONValue* { return nullptr; },
            [](const TJSONHeld& held) { return held.Value; },
            [this](const std::string& text) -> const TJSONValue* {
                // The conversion is made on the first request of either kind and then reused. An
                // unowned request clones it, so the cache stays in place in both modes.
                if (!FConverted)
                    FConverted = std::make_unique<TJSONString>(text);
                return FConverted.get();
            },
            [this](int number) -> const TJSONValue* {
                if (!FConverted)
                    FConverted = std::make_unique<TJSONNumber>(static_cast<long long>(number));
                return FConverted.get();
            },
        },
        FValue);
    // A copy is made only for an unowned, non-null value; no value gives nullptr in both modes.
    if (value == nullptr || AInstanceOwner)
        return value;
    return value->Clone().release();
}

std::string TDBXValue::GetString() const
{
    return std::visit(
        TOverloaded{
            [](const std::monostate&) { return std::string(); },
            [](const TJSONHeld& held) { return held.Value ? held.Value->Value() : std::string(); },
            [](const std::string& text) { return text; },
            [](int number) { return std::to_string(number); },
        },
        FValue);
}

void TDBXWritableValue::SetNull()
{
    FConverted.reset();
    FValue = std::monostate();
}

void TDBXWritableValue::SetWideString(std::string AValue)
{
    FConverted.reset();
    FValue = std::move(AValue);
}

void TDBXWritableValue::SetInt32(int AValue)
{
    FConverted.reset();
    FValue = AValue;
}

void TDBXWritableValue::SetJSONValue(std::unique_ptr<TJSONValue> ADocument, const TJSONValue* AValue)
{
    FConverted.reset();
    // A JSON null is stored as a held document with no value, so IsNull reports true while the
    // document is still kept.
    if (dynamic_cast<const TJSONNull*>(AValue))
        AValue = nullptr;
    FValue = TJSONHeld{std::move(ADocument), AValue};
}
