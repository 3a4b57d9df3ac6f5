/*
 * Writes the value tree back as compact JSON, deep-copies it, and keeps each container's elements
 * behind a span. The span points either into a parsed document's arena or at the container's own
 * FOwned vector. The first change to a parsed container copies its borrowed elements into FOwned
 * and repoints the span. A parsed object's names come from a separate name array until its pairs
 * are named on demand under an atomic state. FindValue walks the tree by member names and
 * bracketed indexes.
 */
#include "JSON.h"
#include "JSONArena.h"

#include "platform/rtl/Format.h"
#include "platform/rtl/StrUtils.h"

#include <cctype>
#include <charconv>
#include <stdexcept>
#include <thread>
#include <utility>

// ---- writing ----------------------------------------------------------------------------

namespace {

void WriteString(std::string& out, std::string_view text)
{
    out += '"';
    for (const char c : text) {
        switch (c) {
        case '"': out += "\\\""; break;
        case '\\': out += "\\\\"; break;
        case '\b': out += "\\b"; break;
        case '\f': out += "\\f"; break;
        case '\n': out += "\\n"; break;
        case '\r': out += "\\r"; break;
        case '\t': out += "\\t"; break;
        default:
            if (static_cast<unsigned char>(c) < 0x20) {
                static const char hex[] = "0123456789abcdef";
                out += "\\u00";
                out += hex[(c >> 4) & 0xF];
                out += hex[c & 0xF];
            } else {
                out += c;
            }
        }
    }
    out += '"';
}

// True only for an optional minus followed by at least one digit. "-" and "" give false, "007"
// gives true, and a fraction, an exponent or a plus sign gives false.
bool IsIntegerText(std::string_view text)
{
    size_t i = (!text.empty() && text[0] == '-') ? 1 : 0;
    if (i >= text.size())
        return false;
    for (; i < text.size(); ++i)
        if (!std::isdigit(static_cast<unsigned char>(text[i])))
            return false;
    return true;
}

} // namespace

std::string TJSONValue::ToJSON() const
{
    std::string out;
    WriteJSON(out);
    return out;
}

void TJSONString::WriteJSON(std::string& out) const { WriteString(out, FText.View()); }
std::unique_ptr<TJSONValue> TJSONString::Clone() const { return std::make_unique<TJSONString>(Value()); }

TJSONNumber::TJSONNumber(std::string text) : FText(std::move(text)) {}
TJSONNumber::TJSONNumber(long long value) : FText(std::to_string(value)) {}
TJSONNumber::TJSONNumber(double value) : FText(FloatToStr(value)) {}

std::string TJSONNumber::Value() const
{
    // Whole numbers keep their digits exactly (beyond double precision too); others are
    // written as their value, so "5.0" reads as "5".
    const std::string_view text = Text();
    return IsIntegerText(text) ? std::string(text) : FloatToStr(AsDouble());
}

// from_chars leaves value untouched when it fails or the number is out of double's range, so such
// text reads as 0.
double TJSONNumber::AsDouble() const
{
    const std::string_view text = Text();
    double value = 0;
    std::from_chars(text.data(), text.data() + text.size(), value);
    return value;
}

void TJSONNumber::WriteJSON(std::string& out) const { out += Text(); }
std::unique_ptr<TJSONValue> TJSONNumber::Clone() const { return std::make_unique<TJSONNumber>(std::string(Text())); }

void TJSONBool::WriteJSON(std::string& out) const { out += FValue ? "true" : "false"; }
// TJSONBool's constructor is protected, so the copy is the matching TJSONTrue or TJSONFalse.
std::unique_ptr<TJSONValue> TJSONBool::Clone() const
{
    if (FValue)
        return std::make_unique<TJSONTrue>();
    return std::make_unique<TJSONFalse>();
}

void TJSONNull::WriteJSON(std::string& out) const { out += "null"; }
std::unique_ptr<TJSONValue> TJSONNull::Clone() const { return std::make_unique<TJSONNull>(); }

// ---- objects and arrays ------------------------------------------------------------------

// A moved-from container is left empty, not viewing what it gave away.
TJSONObject::TJSONObject() = default;
// Moving FOwned keeps its buffer, so a span from other that viewed it still sees the same pairs,
// now held here. A borrowed span stays valid because the arena moves along with it.
TJSONObject::TJSONObject(TJSONObject&& other) noexcept
    : TJSONValue(other), FOwned(std::move(other.FOwned)), FMembers(std::exchange(other.FMembers, {})),
      FNames(std::exchange(other.FNames, nullptr)), FNaming(std::exchange(other.FNaming, nullptr)),
      FArena(std::move(other.FArena))
{
}

TJSONObject& TJSONObject::operator=(TJSONObject&& other) noexcept
{
    if (this != &other) {
        FOwned = std::move(other.FOwned);
        FMembers = std::exchange(other.FMembers, {});
        FNames = std::exchange(other.FNames, nullptr);
        FNaming = std::exchange(other.FNaming, nullptr);
        FArena = std::move(other.FArena);
    }
    return *this;
}

TJSONObject::~TJSONObject() = default;

const TJSONPair& TJSONObject::Pairs(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= FMembers.size())
        throw std::out_of_range("JSON object member " + std::to_string(index) + " of " + std::to_string(FMembers.size()));
    // A parsed object's pairs carry an empty JsonString for short names until NameMembers fills
    // them in.
    NameMembers();
    return FMembers[static_cast<size_t>(index)];
}

// The first caller wins the swap from Unnamed to Naming. It fills every pair that still lacks a
// name from FNames (long names were set at parse time), then publishes Named with release order.
// Every other caller yields until it sees Named, so none reads a half-named list.
void TJSONObject::NameMembersNow() const
{
    auto expected = TNaming::Unnamed;
    if (FNaming->compare_exchange_strong(expected, TNaming::Naming, std::memory_order_acquire)) {
        // The pairs lie in the arena, which is not const; only this object's view of them is.
        auto* pairs = const_cast<TJSONPair*>(FMembers.data());
        for (size_t i = 0; i < FMembers.size(); ++i)
            if (pairs[i].JsonString.empty())
                pairs[i].JsonString.assign(FNames[i]);
        FNaming->store(TNaming::Named, std::memory_order_release);
        return;
    }
    while (FNaming->load(std::memory_order_acquire) != TNaming::Named)
        std::this_thread::yield();
}

// Compares through Name, which reads the name array directly, so a lookup never triggers naming.
// With duplicate keys the earliest wins; the scan is linear.
const TJSONValue* TJSONObject::GetValue(std::string_view name) const
{
    for (size_t i = 0; i < FMembers.size(); ++i)
        if (Name(i) == name)
            return FMembers[i].JsonValue.get();
    return nullptr;
}

// Borrowed members cannot join owned ones; a parsed object changed by hand takes copies.
void TJSONObject::OwnMembers()
{
    if (FMembers.data() == FOwned.data())
        return;
    // One slot spare so the push that follows in AddPair does not reallocate.
    FOwned.reserve(FMembers.size() + 1);
    for (size_t i = 0; i < FMembers.size(); ++i) {
        const auto& value = FMembers[i].JsonValue;
        // Borrowed values stay in the arena and are cloned. An absent value becomes a TJSONNull,
        // just as WriteJSON would print it.
        FOwned.push_back({std::string(Name(i)), value ? value->Clone() : std::make_unique<TJSONNull>()});
    }
    // Without the name array, Name reads each pair's own JsonString.
    FNames = nullptr;
    FNaming = nullptr;
}

TJSONObject& TJSONObject::AddPair(std::string name, std::unique_ptr<TJSONValue> value)
{
    OwnMembers();
    FOwned.push_back({std::move(name), std::move(value)});
    // push_back may move FOwned's buffer, so the span is taken afresh after every addition.
    FMembers = FOwned;
    return *this;
}

TJSONObject& TJSONObject::AddPair(std::string name, std::string text)
{
    return AddPair(std::move(name), std::make_unique<TJSONString>(std::move(text)));
}

void TJSONObject::WriteJSON(std::string& out) const
{
    out += '{';
    for (size_t i = 0; i < FMembers.size(); ++i) {
        if (i)
            out += ',';
        WriteString(out, Name(i));
        out += ':';
        if (FMembers[i].JsonValue)
            FMembers[i].JsonValue->WriteJSON(out);
        else
            out += "null";
    }
    out += '}';
}

std::unique_ptr<TJSONValue> TJSONObject::Clone() const
{
    auto copy = std::make_unique<TJSONObject>();
    copy->FOwned.reserve(FMembers.size());
    for (size_t i = 0; i < FMembers.size(); ++i) {
        const auto& value = FMembers[i].JsonValue;
        copy->AddPair(std::string(Name(i)), value ? value->Clone() : std::make_unique<TJSONNull>());
    }
    return copy;
}

TJSONArray::TJSONArray() = default;
TJSONArray::TJSONArray(TJSONArray&& other) noexcept
    : TJSONValue(other), FOwned(std::move(other.FOwned)), FItems(std::exchange(other.FItems, {})),
      FArena(std::move(other.FArena))
{
}

TJSONArray& TJSONArray::operator=(TJSONArray&& other) noexcept
{
    if (this != &other) {
        FOwned = std::move(other.FOwned);
        FItems = std::exchange(other.FItems, {});
        FArena = std::move(other.FArena);
    }
    return *this;
}

TJSONArray::~TJSONArray() = default;

const TJSONValue* TJSONArray::Items(int index) const
{
    if (index < 0 || static_cast<size_t>(index) >= FItems.size())
        throw std::out_of_range("JSON array element " + std::to_string(index) + " of " + std::to_string(FItems.size()));
    return FItems[static_cast<size_t>(index)].get();
}

// Same as OwnMembers: borrowed items are cloned into FOwned and absent ones become TJSONNull. Add
// repoints FItems afterwards.
void TJSONArray::OwnItems()
{
    if (FItems.data() == FOwned.data())
        return;
    FOwned.reserve(FItems.size() + 1);
    for (const auto& item : FItems)
        FOwned.push_back(item ? item->Clone() : std::make_unique<TJSONNull>());
}

TJSONArray& TJSONArray::Add(std::unique_ptr<TJSONValue> value)
{
    OwnItems();
    FOwned.push_back(std::move(value));
    FItems = FOwned;
    return *this;
}

void TJSONArray::WriteJSON(std::string& out) const
{
    out += '[';
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (i)
            out += ',';
        if (FItems[i])
            FItems[i]->WriteJSON(out);
        else
            out += "null";
    }
    out += ']';
}

std::unique_ptr<TJSONValue> TJSONArray::Clone() const
{
    auto copy = std::make_unique<TJSONArray>();
    copy->FOwned.reserve(FItems.size());
    for (const auto& item : FItems)
        copy->Add(item ? item->Clone() : std::make_unique<TJSONNull>());
    return copy;
}

// ---- path lookup -------------------------------------------------------------------------

namespace {

std::string_view TrimBlanks(std::string_view text)
{
    while (!text.empty() && text.front() == ' ')
        text.remove_prefix(1);
    while (!text.empty() && text.back() == ' ')
        text.remove_suffix(1);
    return text;
}

const TJSONValue* StepIntoMember(const TJSONValue* current, std::string_view name)
{
    const auto* object = dynamic_cast<const TJSONObject*>(current);
    return object ? object->GetValue(TrimBlanks(name)) : nullptr;
}

// Checks the range first, so a missing element gives nullptr instead of the out_of_range that
// Items raises.
const TJSONValue* StepIntoElement(const TJSONValue* current, size_t index)
{
    const auto* array = dynamic_cast<const TJSONArray*>(current);
    return (array && index < static_cast<size_t>(array->Count())) ? array->Items(static_cast<int>(index)) : nullptr;
}

} // namespace

// A bracket step reads the digits up to the next ]; any other step runs to the next . or [.
// Example: "a.b[2].c" takes member a, then b (stopping at [), then element 2, skips the ., then
// takes c. Once a step gives nullptr the loop ends and the rest of the path is never read, so a
// bad bracket after a missing member raises nothing.
const TJSONValue* TJSONValue::FindValue(std::string_view path) const
{
    if (TrimBlanks(path).empty())
        return this;
    const TJSONValue* current = this;
    size_t i = 0;
    while (current) {
        if (i < path.size() && path[i] == '[') {
            const size_t close = path.find(']', i + 1);
            const std::string_view digits = close == std::string_view::npos
                ? std::string_view{} : TrimBlanks(path.substr(i + 1, close - i - 1));
            size_t index = 0;
            const auto [last, error] = std::from_chars(digits.data(), digits.data() + digits.size(), index);
            // Raised when there is no closing ], when the contents are blank or not digits (such
            // as "[x]" or "[-1]"), or when the index overflows size_t.
            if (digits.empty() || error != std::errc() || last != digits.data() + digits.size())
                throw EJSONPathException("Invalid JSON path: " + BoundedText(path));
            current = StepIntoElement(current, index);
            i = close + 1;
            if (i == path.size())
                break;
            // Any character other than . after ] starts the next step directly, so "[1][2]" and
            // "[1]x" both go on.
            if (path[i] == '.')
                ++i;
            continue;
        }
        size_t end = path.find_first_of(".[", i);
        if (end == std::string_view::npos)
            end = path.size();
        current = StepIntoMember(current, path.substr(i, end - i));
        if (end == path.size())
            break;
        i = path[end] == '.' ? end + 1 : end;
    }
    return current;
}

const TJSONValue* FindValue(const TJSONValue* value, std::string_view path)
{
    return value ? value->FindValue(path) : nullptr;
}
