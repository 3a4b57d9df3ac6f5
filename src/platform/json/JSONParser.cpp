#include "JSON.h"
#include "JSONArena.h"

#include <simdjson.h>

#include <atomic>
#include <cstring>
#include <vector>

namespace od = simdjson::ondemand;

namespace {

// simdjson's On Demand front end walks the document in order and hands out every member,
// duplicates included, and each number's text as written; its DOM front end keeps neither.
// It checks UTF-8 and control characters over the whole text up front, and the structure,
// escapes and atoms only where we walk, so we walk it all.

// A member read but not yet placed: its object's member count is known only at its end.
struct TPendingMember {
    std::string_view Name;
    TJSONValue* Value;
};

// What one thread keeps from parse to parse, so that a refresh reuses the parser's buffers.
struct TParseWorkspace {
    od::parser Parser;
    std::vector<TPendingMember> Members;
    std::vector<TJSONValue*> Items;
};

// A thread keeps the workspace of documents up to this size; a larger one gets a workspace of
// its own that goes with it, so one 10 MB reply does not hold tens of MB for the thread's life.
constexpr size_t KeptWorkspaceBytes = 256 * 1024;

// The tree of a game state takes about eight times its text, besides the text itself.
constexpr size_t ArenaBytesPerTextByte = 8;

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }

// simdjson's raw token runs to the next structural character, blanks included.
std::string_view WithoutTrailingBlanks(std::string_view token)
{
    while (!token.empty() && IsBlank(token.back()))
        token.remove_suffix(1);
    return token;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// JSON's number grammar: -?(0|[1-9][0-9]*)(\.[0-9]+)?([eE][+-]?[0-9]+)?
// `plainInteger` tells whether there was neither fraction nor exponent.
bool IsJSONNumber(std::string_view text, bool& plainInteger)
{
    size_t i = 0;
    const size_t n = text.size();
    if (i < n && text[i] == '-')
        ++i;
    if (i >= n || !IsDigit(text[i]))
        return false;
    if (text[i++] != '0')
        while (i < n && IsDigit(text[i]))
            ++i;
    plainInteger = i == n;
    if (i < n && text[i] == '.') {
        if (++i >= n || !IsDigit(text[i]))
            return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    if (i < n && (text[i] == 'e' || text[i] == 'E')) {
        if (++i < n && (text[i] == '+' || text[i] == '-'))
            ++i;
        if (i >= n || !IsDigit(text[i]))
            return false;
        while (i < n && IsDigit(text[i]))
            ++i;
    }
    return i == n;
}

// A number that could leave double's range (an exponent or many digits) is refused when it
// does, as it was before simdjson; the common small integer skips simdjson's conversion.
constexpr size_t LongestPlainInteger = 18;

// A document that is one scalar is read through simdjson's document, to its end, so that
// what follows it is seen. It is made on the heap: it has no arena to keep.
std::unique_ptr<TJSONValue> ParseRootScalar(od::document& document, od::json_type type)
{
    switch (type) {
    case od::json_type::string: {
        std::string_view text;
        if (document.get_string().get(text) != simdjson::SUCCESS)
            return nullptr;
        return std::make_unique<TJSONString>(std::string(text));
    }
    case od::json_type::number: {
        std::string_view token;
        double inRange = 0;
        bool plainInteger = false;
        if (document.raw_json_token().get(token) != simdjson::SUCCESS
            || !IsJSONNumber(token = WithoutTrailingBlanks(token), plainInteger)
            || document.get_double().get(inRange) != simdjson::SUCCESS)
            return nullptr;
        return std::make_unique<TJSONNumber>(std::string(token));
    }
    case od::json_type::boolean: {
        bool truth = false;
        if (document.get_bool().get(truth) != simdjson::SUCCESS)
            return nullptr;
        if (truth)
            return std::make_unique<TJSONTrue>();
        return std::make_unique<TJSONFalse>();
    }
    case od::json_type::null: {
        bool isNull = false;
        if (document.is_null().get(isNull) != simdjson::SUCCESS || !isNull)
            return nullptr;
        return std::make_unique<TJSONNull>();
    }
    default:
        return nullptr;
    }
}

} // namespace

// Builds the tree below a root container in the arena that holds the document's text, which
// the root takes at the end. Each container's elements are gathered on the workspace's stacks
// and placed in one piece when the container closes.
class TJSONTreeBuilder {
public:
    TJSONTreeBuilder(TJSONArena& arena, TParseWorkspace& workspace, bool hasEscapes)
        : FArena(arena), FWorkspace(workspace), FHasEscapes(hasEscapes)
    {
    }

    // `depth`: the containers around `object`, itself not counted.
    bool FillObject(TJSONObject& into, od::object& object, int depth)
    {
        auto& pending = FWorkspace.Members;
        const size_t first = pending.size();
        for (auto found : object) {
            if (found.error() != simdjson::SUCCESS)
                return false;
            od::field& field = found.value_unsafe();
            const std::string_view token = field.value().raw_json_token();
            std::string_view name;
            if (!ReadName(field, token, name))
                return false;
            TJSONValue* element = Build(field.value(), token, depth + 1);
            if (!element)
                return false;
            pending.push_back({name, element});
        }
        const size_t count = pending.size() - first;
        if (count > 0) {
            auto* names = FArena.Room<std::string_view>(count);
            auto* members = FArena.Room<TJSONPair>(count);
            for (size_t i = 0; i < count; ++i) {
                const std::string_view name = pending[first + i].Name;
                ::new (names + i) std::string_view(name);
                auto* member = ::new (members + i) TJSONPair{{}, std::unique_ptr<TJSONValue>(pending[first + i].Value)};
                if (name.size() > TJSONArena::InlineTextCapacity) {
                    member->JsonString.assign(name);
                    FArena.KeepText(member->JsonString);
                }
            }
            into.FMembers = {members, count};
            into.FNames = names;
            into.FNaming = FArena.New<std::atomic<TJSONObject::TNaming>>(TJSONObject::TNaming::Unnamed);
        }
        pending.resize(first);
        return true;
    }

    bool FillArray(TJSONArray& into, od::array& array, int depth)
    {
        auto& pending = FWorkspace.Items;
        const size_t first = pending.size();
        for (auto item : array) {
            if (item.error() != simdjson::SUCCESS)
                return false;
            od::value& value = item.value_unsafe();
            TJSONValue* element = Build(value, value.raw_json_token(), depth + 1);
            if (!element)
                return false;
            pending.push_back(element);
        }
        const size_t count = pending.size() - first;
        if (count > 0) {
            auto* items = FArena.Room<std::unique_ptr<TJSONValue>>(count);
            for (size_t i = 0; i < count; ++i)
                ::new (items + i) std::unique_ptr<TJSONValue>(pending[first + i]);
            into.FItems = {items, count};
        }
        pending.resize(first);
        return true;
    }

    template <class TContainer>
    static void HandArenaTo(TContainer& root, std::unique_ptr<TJSONArena> arena)
    {
        root.FArena = std::move(arena);
    }

private:
    // `token`: the value's raw text, up to the next structural character. Containers are
    // walked where simdjson made them: a copy of their iterators costs more than the walk of a
    // small one.
    TJSONValue* Build(od::value& value, std::string_view token, int depth)
    {
        if (token.empty())
            return nullptr;
        switch (token.front()) {
        case '{': {
            // Refused before descending: the walk recurses, and the tree stays cheap to use.
            if (depth >= MaxJSONDepth)
                return nullptr;
            auto object = value.get_object();
            auto* node = FArena.New<TJSONObject>();
            return object.error() == simdjson::SUCCESS && FillObject(*node, object.value_unsafe(), depth) ? node : nullptr;
        }
        case '[': {
            if (depth >= MaxJSONDepth)
                return nullptr;
            auto array = value.get_array();
            auto* node = FArena.New<TJSONArray>();
            return array.error() == simdjson::SUCCESS && FillArray(*node, array.value_unsafe(), depth) ? node : nullptr;
        }
        case '"':
            return String(value, token);
        case 't':
        case 'f': {
            bool truth = false;
            if (value.get_bool().get(truth) != simdjson::SUCCESS)
                return nullptr;
            if (truth)
                return FArena.New<TJSONTrue>();
            return FArena.New<TJSONFalse>();
        }
        case 'n': {
            bool isNull = false;
            if (value.is_null().get(isNull) != simdjson::SUCCESS || !isNull)
                return nullptr;
            return FArena.New<TJSONNull>();
        }
        default:
            return Number(value, token);
        }
    }

    // Texts borrow from the document's copy in the arena. In a document without a backslash a
    // string is its raw token between the quotes: stage one has checked its UTF-8, its control
    // characters and that it closes. It is still read as a string: simdjson skips a string
    // left unread followed by a colon as if it were a name, which would let ["a":1] through.
    // Otherwise simdjson unescapes it into its buffer, which the next parse reuses, so the
    // arena takes a copy.
    TJSONValue* String(od::value& value, std::string_view token)
    {
        std::string_view text;
        if (!FHasEscapes) {
            if (value.get_raw_json_string().error() != simdjson::SUCCESS)
                return nullptr;
            token = WithoutTrailingBlanks(token);
            text = token.substr(1, token.size() - 2);
        } else if (value.get_string().get(text) == simdjson::SUCCESS) {
            text = FArena.CopyText(text);
        } else {
            return nullptr;
        }
        return ::new (FArena.Room<TJSONString>(1)) TJSONString(TJSONText::TBorrow{}, text);
    }

    TJSONValue* Number(od::value& value, std::string_view token)
    {
        const std::string_view text = WithoutTrailingBlanks(token);
        bool plainInteger = false;
        if (!IsJSONNumber(text, plainInteger))
            return nullptr;
        double inRange = 0;
        if (!(plainInteger && text.size() <= LongestPlainInteger) && value.get_double().get(inRange) != simdjson::SUCCESS)
            return nullptr;
        return ::new (FArena.Room<TJSONNumber>(1)) TJSONNumber(TJSONText::TBorrow{}, text);
    }

    // A name without escapes ends at the quote before the colon before its value's token.
    bool ReadName(od::field& field, std::string_view valueToken, std::string_view& name)
    {
        if (!FHasEscapes) {
            const char* raw = field.key().raw();
            const char* end = valueToken.data() - 1;
            while (IsBlank(*end))
                --end;
            --end; // the colon
            while (IsBlank(*end))
                --end;
            name = {raw, static_cast<size_t>(end - raw)};
            return true;
        }
        if (field.unescaped_key().get(name) != simdjson::SUCCESS)
            return false;
        name = FArena.CopyText(name);
        return true;
    }

    TJSONArena& FArena;
    TParseWorkspace& FWorkspace;
    const bool FHasEscapes;
};

namespace {

template <class TContainer, class TRead, class TOpen, class TFill>
std::unique_ptr<TJSONValue> ParseRootContainer(
    std::unique_ptr<TJSONArena> arena, TParseWorkspace& workspace, bool hasEscapes, TOpen open, TFill fill)
{
    auto root = std::make_unique<TContainer>();
    TRead container;
    TJSONTreeBuilder builder(*arena, workspace, hasEscapes);
    if (open().get(container) != simdjson::SUCCESS || !(builder.*fill)(*root, container, 0))
        return nullptr;
    TJSONTreeBuilder::HandArenaTo(*root, std::move(arena));
    return root;
}

std::unique_ptr<TJSONValue> ParseRoot(
    od::document& document, std::unique_ptr<TJSONArena> arena, TParseWorkspace& workspace, bool hasEscapes)
{
    od::json_type type;
    if (document.type().get(type) != simdjson::SUCCESS)
        return nullptr;
    if (type == od::json_type::object)
        return ParseRootContainer<TJSONObject, od::object>(
            std::move(arena), workspace, hasEscapes, [&] { return document.get_object(); }, &TJSONTreeBuilder::FillObject);
    if (type == od::json_type::array)
        return ParseRootContainer<TJSONArray, od::array>(
            std::move(arena), workspace, hasEscapes, [&] { return document.get_array(); }, &TJSONTreeBuilder::FillArray);
    return ParseRootScalar(document, type);
}

} // namespace

std::unique_ptr<TJSONValue> ParseJSONValue(std::string_view text)
{
    // A byte order mark is allowed before UTF-8 JSON, and some servers write one.
    constexpr std::string_view ByteOrderMark = "\xEF\xBB\xBF";
    if (text.starts_with(ByteOrderMark))
        text.remove_prefix(ByteOrderMark.size());
    if (text.empty())
        return nullptr;
    try {
        thread_local TParseWorkspace kept;
        std::unique_ptr<TParseWorkspace> large;
        TParseWorkspace& workspace = text.size() <= KeptWorkspaceBytes ? kept : *(large = std::make_unique<TParseWorkspace>());
        workspace.Members.clear();
        workspace.Items.clear();

        // simdjson reads up to SIMDJSON_PADDING bytes past the end of the text it is given.
        const size_t padded = text.size() + simdjson::SIMDJSON_PADDING;
        auto arena = std::make_unique<TJSONArena>(padded + text.size() * ArenaBytesPerTextByte);
        char* copy = arena->Room<char>(padded);
        std::memcpy(copy, text.data(), text.size());
        std::memset(copy + text.size(), 0, simdjson::SIMDJSON_PADDING);

        od::document document;
        if (workspace.Parser.iterate(copy, text.size(), padded).get(document) != simdjson::SUCCESS)
            return nullptr;
        const bool hasEscapes = std::memchr(copy, '\\', text.size()) != nullptr;
        auto root = ParseRoot(document, std::move(arena), workspace, hasEscapes);
        // Anything after the one value is refused.
        if (!root || document.current_location().error() != simdjson::OUT_OF_BOUNDS)
            return nullptr;
        return root;
    } catch (const std::exception&) {
        return nullptr;
    }
}
