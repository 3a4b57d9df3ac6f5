#pragma once

#include "platform/json/JSON.h"
#include "platform/rtl/TObject.h"

#include <memory>
#include <string>
#include <variant>

// The value of one command parameter: empty, a text, a 32-bit integer or a JSON value.
// A JSON value that came with a reply is held together with the document it was parsed in,
// so handing it out costs no copy.
class TDBXValue : public TObject {
public:
    TDBXValue() = default;
    TDBXValue(const TDBXValue&) = delete;
    TDBXValue& operator=(const TDBXValue&) = delete;

    bool IsNull() const;

    // The JSON value, or nullptr when there is none (no value, or a JSON null).
    // With AInstanceOwner true the value stays owned here and is valid until this value is
    // next set or destroyed. With false the caller receives a value of its own and deletes it
    // (std::unique_ptr<const TJSONValue> does); what is held here stays as it was.
    // A text or integer is handed out as a JSON string or number.
    const TJSONValue* GetJSONValue(bool AInstanceOwner = true);

    // The value as text: a text as it is, an integer in decimal, a JSON value's text as
    // TJSONValue::Value gives it ("" for an object or array), "" when there is no value.
    std::string GetString() const;

protected:
    struct TJSONHeld {
        std::unique_ptr<TJSONValue> Document;
        const TJSONValue* Value = nullptr;
    };
    std::variant<std::monostate, std::string, int, TJSONHeld> FValue;
    // A text or integer read as JSON is made once and kept until the value changes.
    std::unique_ptr<TJSONValue> FConverted;
};

// A parameter value that a command fills: the inputs before a call, the result after it.
class TDBXWritableValue : public TDBXValue {
public:
    void SetNull();
    void SetWideString(std::string AValue);
    void SetInt32(int AValue);

    // Keeps `AValue`, which lives inside `ADocument` (or is ADocument itself); nullptr or a
    // JSON null as AValue means no value.
    void SetJSONValue(std::unique_ptr<TJSONValue> ADocument, const TJSONValue* AValue);
};
