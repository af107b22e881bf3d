/*
 * Turns records into JSON text and back, one named field at a time, on top of an in-memory JSON
 * tree. Writer and Reader each keep a stack of open containers, and every field call acts on the
 * innermost one; beginning a record or list pushes, ending it pops. A parallel stack of names
 * serves only the error messages. The templates in the header drive these calls, and must pair
 * each successful begin with an end. Writer produces text only in Finish, while Reader parses
 * everything in its constructor.
 */
#include "platform/engine/storage/JsonRecord.h"

#include <charconv>
#include <cmath>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/engine/JsonParse.h"

namespace engine::JsonRecord {

namespace {

using Json = nlohmann::ordered_json;

// With records "Window" open and name "Sound" this gives "Window.Sound"; at the top level it gives
// just the name.
std::string PathOf(const std::vector<std::string>& records, std::string_view name) {
    std::string path;
    for (const std::string& record : records) {
        path += record + ".";
    }
    return path + std::string(name);
}

}  // namespace

// The open pointers stay valid because only the innermost container grows: adding a field may move
// its earlier siblings in memory, but those are already closed. The root has no name, so names is
// one shorter than open.
struct Writer::State {
    Json root = Json::object();
    std::vector<Json*> open{&root};
    std::vector<std::string> names;

    // In a list the name is the element's position, and elements come in order.
    Json& Field(std::string_view name) {
        Json& container = *open.back();
        if (container.is_array()) {
            // A null placeholder that the caller overwrites through the returned reference. The
            // name is not looked at here, so elements must be written in order.
            container.push_back(nullptr);
            return container.back();
        }
        // Creates the member if it is missing; writing the same name twice replaces the first
        // value.
        return container[std::string(name)];
    }
};

Writer::Writer() : state_(std::make_unique<State>()) {}
Writer::~Writer() = default;

void Writer::Bool(std::string_view name, bool value) {
    state_->Field(name) = value;
}
void Writer::Integer(std::string_view name, std::int64_t value) {
    state_->Field(name) = value;
}
void Writer::Unsigned(std::string_view name, std::uint64_t value) {
    state_->Field(name) = value;
}
void Writer::Number(std::string_view name, double value) {
    state_->Field(name) = value;
}

void Writer::Text(std::string_view name, std::string_view value) {
    Json text = value;
    // The library checks UTF-8 only when it dumps, so a trial dump here finds the bad text while
    // its field name is still known; in Finish it would be lost.
    try {
        (void)text.dump();
    } catch (const nlohmann::json::exception&) {
        throw FormatError(PathOf(state_->names, name) + ": the text is not valid UTF-8");
    }
    state_->Field(name) = std::move(text);
}

void Writer::BeginRecord(std::string_view name) {
    // The assignment returns the stored element, so the pointer pushed next refers into the tree
    // and not to a temporary.
    Json& record = state_->Field(name) = Json::object();
    state_->open.push_back(&record);
    state_->names.emplace_back(name);
}

// Must match a begin call; one pop too many would remove the root.
void Writer::EndRecord() {
    state_->open.pop_back();
    state_->names.pop_back();
}

void Writer::BeginList(std::string_view name) {
    Json& list = state_->Field(name) = Json::array();
    state_->open.push_back(&list);
    state_->names.emplace_back(name);
}

// Lists and records share the same two stacks, so closing either is the same step.
void Writer::EndList() {
    EndRecord();
}

std::string Writer::Finish(bool prettyPrint) const {
    return prettyPrint ? state_->root.dump(4) : state_->root.dump();
}

// The open pointers refer into root, which must not change once reading has begun.
struct Reader::State {
    Json root;
    std::vector<const Json*> open;
    std::vector<std::string> names;

    const Json* Find(std::string_view name) const {
        const Json& container = *open.back();
        if (container.is_array()) {
            std::size_t index = 0;
            // The whole name must be a decimal position: in a list of three, "2" finds the last
            // element, while "3" and "2x" count as absent.
            const auto [end, error] = std::from_chars(name.data(), name.data() + name.size(), index);
            const bool whole = error == std::errc() && end == name.data() + name.size();
            return whole && index < container.size() ? &container[index] : nullptr;
        }
        const auto found = container.find(name);
        return found == container.end() ? nullptr : &*found;
    }
    [[noreturn]] void Fail(std::string_view name, const std::string& problem) const {
        throw FormatError(PathOf(names, name) + ": " + problem);
    }
};

Reader::Reader(std::string_view text) : state_(std::make_unique<State>()) {
    std::string problem;
    std::optional<Json> root = ParseJsonText<Json>(text, problem);
    if (!root) {
        throw FormatError(problem);
    }
    if (!root->is_object()) {
        throw FormatError("expected an object of named fields");
    }
    // Moved into its final place before its address is taken for the stack.
    state_->root = std::move(*root);
    state_->open.push_back(&state_->root);
}

Reader::~Reader() = default;

bool Reader::Bool(std::string_view name, bool& out) {
    const Json* value = state_->Find(name);
    if (!value) {
        return false;
    }
    if (!value->is_boolean()) {
        state_->Fail(name, "expected true or false");
    }
    out = value->get<bool>();
    return true;
}

bool Reader::Integer(std::string_view name, std::int64_t lowest, std::int64_t highest, std::int64_t& out) {
    const Json* value = state_->Find(name);
    if (!value) {
        return false;
    }
    // The library stores non-negative integers from a text as unsigned, so those are compared
    // unsigned; converting a huge one to signed first could wrap it into range. For bounds -128 to
    // 127, 200 fails in the first branch and -129 in the second. The cast needs a highest of zero
    // or more; ReadField passes a type's maximum.
    const bool fits = value->is_number_unsigned()
                          ? value->get<std::uint64_t>() <= static_cast<std::uint64_t>(highest)
                          : value->is_number_integer() && value->get<std::int64_t>() >= lowest &&
                                value->get<std::int64_t>() <= highest;
    if (!fits) {
        state_->Fail(name, "expected an integer from " + std::to_string(lowest) + " to " + std::to_string(highest));
    }
    out = value->get<std::int64_t>();
    return true;
}

bool Reader::Unsigned(std::string_view name, std::uint64_t highest, std::uint64_t& out) {
    const Json* value = state_->Find(name);
    if (!value) {
        return false;
    }
    // A number held as signed passes only when it is zero, so -1 is refused instead of wrapping to
    // a huge value.
    const bool fits = value->is_number_unsigned() ? value->get<std::uint64_t>() <= highest
                                                  : value->is_number_integer() && value->get<std::int64_t>() == 0;
    if (!fits) {
        state_->Fail(name, "expected an integer from 0 to " + std::to_string(highest));
    }
    out = value->get<std::uint64_t>();
    return true;
}

bool Reader::Number(std::string_view name, double limit, double& out) {
    const Json* value = state_->Find(name);
    if (!value) {
        return false;
    }
    // Integers are accepted too, so 3 reads as 3.0.
    if (!value->is_number()) {
        state_->Fail(name, "expected a number");
    }
    const double number = value->get<double>();
    // Written as a negated test so that NaN, which fails every comparison, is refused too. For a
    // float field the limit is the largest float, so 1e39 stops here, before ReadField narrows it.
    if (!(std::fabs(number) <= limit)) {
        state_->Fail(name, "is out of range");
    }
    out = number;
    return true;
}

bool Reader::Text(std::string_view name, std::string& out) {
    const Json* value = state_->Find(name);
    if (!value) {
        return false;
    }
    if (!value->is_string()) {
        state_->Fail(name, "expected a text");
    }
    out = value->get<std::string>();
    return true;
}

bool Reader::BeginRecord(std::string_view name) {
    const Json* value = state_->Find(name);
    if (!value) {
        return false;
    }
    if (!value->is_object()) {
        state_->Fail(name, "expected an object of named fields");
    }
    // Reached only when the record exists, so a caller that got false must not call EndRecord.
    state_->open.push_back(value);
    state_->names.emplace_back(name);
    return true;
}

void Reader::EndRecord() {
    state_->open.pop_back();
    state_->names.pop_back();
}

bool Reader::BeginList(std::string_view name, std::size_t& count) {
    const Json* value = state_->Find(name);
    if (!value) {
        return false;
    }
    if (!value->is_array()) {
        state_->Fail(name, "expected a list");
    }
    state_->open.push_back(value);
    state_->names.emplace_back(name);
    // The caller then reads the elements under the names "0" to count - 1, which Find turns back
    // into positions.
    count = value->size();
    return true;
}

void Reader::EndList() {
    EndRecord();
}

}  // namespace engine::JsonRecord
