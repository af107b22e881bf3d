/*
 * Turns text into a JSON value by feeding the library's SAX events to a builder that limits
 * nesting and words the errors. ParseJsonText reports failure as an empty optional plus a problem
 * text, and ParseJsonTextOrThrow adds the source name and throws. The builder keeps a stack of
 * open containers, and a key event must come before the value that fills its slot. The templates
 * are defined here, so only the types instantiated at the end can be used elsewhere.
 */
#include "platform/engine/JsonParse.h"

#include <utility>
#include <vector>

#include "platform/engine/Errors.h"

namespace engine {

namespace {

// "line 3, column 5" of the byte at a 0-based offset.
std::string LineAndColumn(std::string_view text, std::size_t offset) {
    std::size_t line = 1, column = 1;
    for (std::size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

// Where the text first opens one level more than the limit. Brackets inside strings do not count; the scan only runs
// once the parser has stopped at the limit, so the text is well formed up to that point.
std::size_t OffsetBeyondDepth(std::string_view text) {
    std::size_t depth = 0;
    bool inString = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (inString) {
            // Skips the escaped character, so that \" does not end the string.
            if (c == '\\')
                ++i;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // With a limit of 256, this returns the offset of the bracket that opens level 257.
            if (++depth > JSON_MAX_DEPTH)
                return i;
        } else if (c == ']' || c == '}') {
            // The depth is unsigned and would wrap on an unmatched closing bracket; the
            // well-formed prefix rules that out.
            --depth;
        }
    }
    return text.size();
}

// The library's own text without its "[json.exception.parse_error.101] " tag.
std::string WithoutTag(const std::string& what) {
    // The search runs backwards from the first space, so it finds the bracket closing the tag and
    // not a later "] " inside the message.
    const std::size_t end = what.rfind("] ", what.find(' '));
    return what.starts_with("[json.exception.") && end != std::string::npos ? what.substr(end + 2) : what;
}

// Builds the value as the library's own builder does, refusing to open a level beyond the limit and keeping the
// position of the first error instead of throwing it.
template <class Json>
class Builder {
public:
    // Keeps a reference and a view, so both the root and the text must outlive the builder.
    Builder(Json& root, std::string_view text) : root_(root), text_(text) {}

    // Each event handler's result tells the parser whether to go on; false stops the parse.
    bool null() { return Add(nullptr); }
    bool boolean(bool value) { return Add(value); }
    bool number_integer(typename Json::number_integer_t value) { return Add(value); }
    bool number_unsigned(typename Json::number_unsigned_t value) { return Add(value); }
    bool number_float(typename Json::number_float_t value, const typename Json::string_t&) { return Add(value); }
    bool string(typename Json::string_t& value) { return Add(std::move(value)); }
    bool binary(typename Json::binary_t& value) { return Add(std::move(value)); }

    bool start_object(std::size_t) { return Open(Json::object()); }
    bool key(typename Json::string_t& name) {
        // Makes the slot that the next value fills. A repeated key gets the same slot again, so
        // {"a":1,"a":2} ends with 2.
        member_ = &(*open_.back())[std::move(name)];
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t) { return Open(Json::array()); }
    bool end_array() { return Close(); }

    bool parse_error(std::size_t position, const std::string& lastToken, const nlohmann::json::exception& error) {
        const std::string what = error.what();
        const std::size_t at = what.find("at line ");
        // Syntax errors already carry their line and column, so the text is kept from there on.
        // Others, such as number overflow, need the position worked out below: for "[1e309]",
        // position 6 less the 5-byte token gives offset 1, which is column 2.
        if (dynamic_cast<const nlohmann::json::parse_error*>(&error) && at != std::string::npos) {
            problem_ = "bad JSON " + what.substr(at);
            return false;
        }
        // The position is past the token; an error in a number is best shown at its start.
        const std::size_t start = position >= lastToken.size() ? position - lastToken.size() : 0;
        const std::string where = "bad JSON at " + LineAndColumn(text_, start) + ": ";
        problem_ = error.id == 406 ? where + "the number " + lastToken + " is outside the range of a double"
                                   : where + WithoutTag(what);
        return false;
    }

    const std::string& problem() const { return problem_; }

private:
    // Puts a value at the root, at the end of the innermost array or in the slot left by key(),
    // and returns its address so that Open can push it.
    template <class Value>
    Json* Place(Value&& value) {
        if (open_.empty()) {
            // Parentheses matter here: with braces the library may wrap the value in a one-element
            // array.
            root_ = Json(std::forward<Value>(value));
            return &root_;
        }
        Json& container = *open_.back();
        if (container.is_array()) {
            container.emplace_back(std::forward<Value>(value));
            return &container.back();
        }
        *member_ = Json(std::forward<Value>(value));
        return member_;
    }
    template <class Value>
    bool Add(Value&& value) {
        Place(std::forward<Value>(value));
        return true;
    }
    bool Open(Json&& container) {
        // Checked before placing, so the container beyond the limit is never added.
        if (open_.size() >= JSON_MAX_DEPTH) {
            problem_ = "bad JSON at " + LineAndColumn(text_, OffsetBeyondDepth(text_)) + ": nested deeper than " +
                       std::to_string(JSON_MAX_DEPTH) + " levels";
            return false;
        }
        // The pointers on the stack stay valid because only the innermost container grows, and
        // that can move only its finished children.
        open_.push_back(Place(std::move(container)));
        return true;
    }
    bool Close() {
        open_.pop_back();
        return true;
    }

    Json& root_;
    std::string_view text_;
    std::vector<Json*> open_;
    Json* member_ = nullptr;
    std::string problem_;
};

}  // namespace

// `problem` is written only on failure, and a partly built root is then dropped.
template <class Json>
std::optional<Json> ParseJsonText(std::string_view text, std::string& problem) {
    Json root;
    Builder<Json> builder(root, text);
    try {
        if (Json::sax_parse(text, &builder))
            return std::optional<Json>(std::move(root));
        problem = builder.problem().empty() ? "bad JSON" : builder.problem();
    } catch (const nlohmann::json::exception& e) {
        problem = "bad JSON: " + WithoutTag(e.what());
    }
    return std::nullopt;
}

template <class Json>
Json ParseJsonTextOrThrow(std::string_view text, const std::string& source) {
    std::string problem;
    std::optional<Json> value = ParseJsonText<Json>(text, problem);
    if (!value)
        throw FormatError(source + ": " + problem);
    // Dereferencing gives an lvalue, so without the move the whole tree would be copied.
    return std::move(*value);
}

template std::optional<nlohmann::json> ParseJsonText(std::string_view, std::string&);
template std::optional<nlohmann::ordered_json> ParseJsonText(std::string_view, std::string&);
template nlohmann::json ParseJsonTextOrThrow(std::string_view, const std::string&);
template nlohmann::ordered_json ParseJsonTextOrThrow(std::string_view, const std::string&);

}  // namespace engine
