#include "JSON.h"

#include <nlohmann/json.hpp>

namespace {

// Builds our value model from nlohmann's SAX events. nlohmann's SAX parser keeps its own
// state on the heap, so deep input cannot exhaust the stack; we refuse nesting deeper than
// MaxJSONDepth so that what we build stays cheap to walk and destroy.
class TJSONModelBuilder {
public:
    using number_integer_t = nlohmann::json::number_integer_t;
    using number_unsigned_t = nlohmann::json::number_unsigned_t;
    using number_float_t = nlohmann::json::number_float_t;
    using string_t = nlohmann::json::string_t;
    using binary_t = nlohmann::json::binary_t;

    std::unique_ptr<TJSONValue> TakeRoot() { return std::move(FRoot); }

    bool null() { return Put(std::make_unique<TJSONNull>()); }
    bool boolean(bool value)
    {
        if (value)
            return Put(std::make_unique<TJSONTrue>());
        return Put(std::make_unique<TJSONFalse>());
    }
    bool number_integer(number_integer_t value) { return Put(std::make_unique<TJSONNumber>(std::to_string(value))); }
    bool number_unsigned(number_unsigned_t value) { return Put(std::make_unique<TJSONNumber>(std::to_string(value))); }
    bool number_float(number_float_t, const string_t& text) { return Put(std::make_unique<TJSONNumber>(text)); }
    bool string(string_t& value) { return Put(std::make_unique<TJSONString>(std::move(value))); }
    bool binary(binary_t&) { return false; }

    bool start_object(std::size_t) { return Open(std::make_unique<TJSONObject>()); }
    bool key(string_t& name)
    {
        FKey = std::move(name);
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(std::make_unique<TJSONArray>()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) { return false; }

private:
    struct Frame {
        TJSONObject* Object = nullptr;
        TJSONArray* Array = nullptr;
        std::string Key;
    };

    bool Put(std::unique_ptr<TJSONValue> value)
    {
        if (FStack.empty()) {
            FRoot = std::move(value);
            return true;
        }
        Frame& top = FStack.back();
        if (top.Object)
            top.Object->AddPair(std::move(FKey), std::move(value));
        else
            top.Array->Add(std::move(value));
        FKey.clear();
        return true;
    }

    template <class TContainer>
    bool Open(std::unique_ptr<TContainer> container)
    {
        if (FStack.size() >= static_cast<size_t>(MaxJSONDepth))
            return false;
        TContainer* raw = container.get();
        Put(std::move(container));
        Frame frame;
        if constexpr (std::is_same_v<TContainer, TJSONObject>)
            frame.Object = raw;
        else
            frame.Array = raw;
        FStack.push_back(std::move(frame));
        return true;
    }

    bool Close()
    {
        FStack.pop_back();
        return true;
    }

    std::unique_ptr<TJSONValue> FRoot;
    std::vector<Frame> FStack;
    std::string FKey;
};

} // namespace

std::unique_ptr<TJSONValue> ParseJSONValue(std::string_view text)
{
    TJSONModelBuilder builder;
    try {
        if (!nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json, true))
            return nullptr;
    } catch (const std::exception&) {
        return nullptr;
    }
    return builder.TakeRoot();
}
