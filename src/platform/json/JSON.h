#pragma once

#include "platform/rtl/Exceptions.h"
#include "platform/rtl/TObject.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

// The JSON value model the client reads server replies with. Objects keep their members in
// document order, duplicate keys included; numbers keep the text they were written with.
// A container owns its elements; a parsed document is owned by whoever holds the root.
class TJSONValue : public TObject {
public:
    ~TJSONValue() override = default;

    // The value read as text: a string's content, a number's value in decimal (5 and 5.0 both
    // give "5"), "true", "false", "null", and the empty text for an object or an array.
    virtual std::string Value() const = 0;

    // The value written as compact JSON text.
    std::string ToJSON() const;

    // A deep copy.
    virtual std::unique_ptr<TJSONValue> Clone() const = 0;

    // Path lookup: the path is cut into member names at every "."; blanks around a name are
    // ignored; "[N]" steps into element N of an array. Each step needs an object (or, for an
    // index, an array) and takes the first member whose name matches exactly. Nothing found,
    // or a step on the wrong kind, gives nullptr. A "[" not followed by a whole number and "]"
    // raises EJSONPathException. The result belongs to this value.
    const TJSONValue* FindValue(std::string_view path) const;

protected:
    TJSONValue() = default;
    virtual void WriteJSON(std::string& out) const = 0;
    friend class TJSONObject;
    friend class TJSONArray;
};

// Looks a path up on a value that may be absent: nullptr in, nullptr out.
const TJSONValue* FindValue(const TJSONValue* value, std::string_view path);

// The memory of a parsed document (JSONArena.h) and the parser that fills it.
class TJSONArena;
class TJSONTreeBuilder;

// The text of a string or a number: its own, or, in a parsed document, borrowed from the
// document's arena.
class TJSONText {
public:
    struct TBorrow {};

    TJSONText() = default;
    explicit TJSONText(std::string owned) : FOwned(std::move(owned)) {}
    TJSONText(TBorrow, std::string_view text) : FBorrowed(text.data() ? text : std::string_view("", 0)) {}

    std::string_view View() const { return FBorrowed.data() ? FBorrowed : std::string_view(FOwned); }

private:
    std::string FOwned;
    std::string_view FBorrowed;
};

class TJSONString : public TJSONValue {
public:
    explicit TJSONString(std::string value) : FText(std::move(value)) {}
    std::string Value() const override { return std::string(FText.View()); }
    std::unique_ptr<TJSONValue> Clone() const override;

protected:
    void WriteJSON(std::string& out) const override;

private:
    friend class TJSONTreeBuilder;
    TJSONString(TJSONText::TBorrow borrow, std::string_view text) : FText(borrow, text) {}

    TJSONText FText;
};

class TJSONNumber : public TJSONValue {
public:
    // `text` is the number as written in the document, e.g. "7", "-3", "16000.5", "1e3".
    explicit TJSONNumber(std::string text);
    explicit TJSONNumber(long long value);
    explicit TJSONNumber(double value);

    std::string Value() const override;
    std::string_view Text() const { return FText.View(); }
    double AsDouble() const;
    std::unique_ptr<TJSONValue> Clone() const override;

protected:
    void WriteJSON(std::string& out) const override;

private:
    friend class TJSONTreeBuilder;
    TJSONNumber(TJSONText::TBorrow borrow, std::string_view text) : FText(borrow, text) {}

    TJSONText FText;
};

class TJSONBool : public TJSONValue {
public:
    bool AsBoolean() const { return FValue; }
    std::string Value() const override { return FValue ? "true" : "false"; }
    std::unique_ptr<TJSONValue> Clone() const override;

protected:
    explicit TJSONBool(bool value) : FValue(value) {}
    void WriteJSON(std::string& out) const override;

private:
    bool FValue;
};

class TJSONTrue : public TJSONBool {
public:
    TJSONTrue() : TJSONBool(true) {}
};

class TJSONFalse : public TJSONBool {
public:
    TJSONFalse() : TJSONBool(false) {}
};

class TJSONNull : public TJSONValue {
public:
    std::string Value() const override { return "null"; }
    std::unique_ptr<TJSONValue> Clone() const override;

protected:
    void WriteJSON(std::string& out) const override;
};

// One member of an object: its name and its value (owned by the pair).
struct TJSONPair {
    std::string JsonString;
    std::unique_ptr<TJSONValue> JsonValue;
};

// A parsed object or array borrows its elements from its document's arena, which the root
// holds; one built by hand, or changed after parsing, owns them.
class TJSONObject : public TJSONValue {
public:
    TJSONObject();
    TJSONObject(TJSONObject&& other) noexcept;
    TJSONObject& operator=(TJSONObject&& other) noexcept;
    ~TJSONObject() override;

    std::string Value() const override { return {}; }
    std::unique_ptr<TJSONValue> Clone() const override;

    int Count() const { return static_cast<int>(FMembers.size()); }
    // Raises std::out_of_range for an index outside the members.
    const TJSONPair& Pairs(int index) const;
    std::span<const TJSONPair> Members() const
    {
        NameMembers();
        return FMembers;
    }

    // The first member with exactly this name, or nullptr.
    const TJSONValue* GetValue(std::string_view name) const;

    TJSONObject& AddPair(std::string name, std::unique_ptr<TJSONValue> value);
    TJSONObject& AddPair(std::string name, std::string text);

protected:
    void WriteJSON(std::string& out) const override;

private:
    friend class TJSONTreeBuilder;
    void OwnMembers();
    std::string_view Name(size_t index) const { return FNames ? FNames[index] : FMembers[index].JsonString; }

    // Most readers of a parsed object only look names up, which the names read from the
    // document serve; the pairs get their names when they are first asked for, by whichever
    // thread comes first. Names too long for a string's inline buffer are given at parse
    // time, so naming never allocates. The names and the naming state lie in the arena.
    enum class TNaming : uint8_t { Unnamed, Naming, Named };
    void NameMembers() const
    {
        if (FNames && FNaming->load(std::memory_order_acquire) != TNaming::Named)
            NameMembersNow();
    }
    void NameMembersNow() const;

    std::vector<TJSONPair> FOwned;
    std::span<const TJSONPair> FMembers;
    const std::string_view* FNames = nullptr;
    std::atomic<TNaming>* FNaming = nullptr;
    std::unique_ptr<TJSONArena> FArena;
};

class TJSONArray : public TJSONValue {
public:
    TJSONArray();
    TJSONArray(TJSONArray&& other) noexcept;
    TJSONArray& operator=(TJSONArray&& other) noexcept;
    ~TJSONArray() override;

    std::string Value() const override { return {}; }
    std::unique_ptr<TJSONValue> Clone() const override;

    int Count() const { return static_cast<int>(FItems.size()); }
    // Raises std::out_of_range for an index outside the elements.
    const TJSONValue* Items(int index) const;

    TJSONArray& Add(std::unique_ptr<TJSONValue> value);

protected:
    void WriteJSON(std::string& out) const override;

private:
    friend class TJSONTreeBuilder;
    void OwnItems();

    std::vector<std::unique_ptr<TJSONValue>> FOwned;
    std::span<const std::unique_ptr<TJSONValue>> FItems;
    std::unique_ptr<TJSONArena> FArena;
};

// Deepest nesting of objects and arrays that ParseJSONValue accepts; deeper text is refused.
inline constexpr int MaxJSONDepth = 512;

// Parses a whole JSON text (UTF-8). Text that is not exactly one JSON value, is not valid
// UTF-8 or nests deeper than MaxJSONDepth gives nullptr; it never throws.
std::unique_ptr<TJSONValue> ParseJSONValue(std::string_view text);

// The conversion of a value to a class, failing like the run-time library's cast: raises
// EInvalidCast when the value is absent or of another kind.
template <class T>
const T& JSONCast(const TJSONValue* value)
{
    if (const auto* cast = dynamic_cast<const T*>(value))
        return *cast;
    throw EInvalidCast("Invalid class typecast");
}
