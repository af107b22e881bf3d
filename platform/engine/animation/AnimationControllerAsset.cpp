/*
 * Turns controller JSON into an AnimationControllerAsset and looks up its states and parameters by
 * name. Load reads the text and passes it to Parse, which lets an AnimationControllerReader walk
 * the document section by section. The reader appends to the asset as it goes and uses the asset's
 * own FindState and FindParameter both to refuse duplicates and to turn names into indices. A
 * broken rule ends in Fail, which throws, so a caller gets a complete asset or none.
 */
#include "platform/engine/animation/AnimationControllerAsset.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <initializer_list>
#include <iterator>

#include "platform/engine/Errors.h"
#include "platform/engine/JsonFieldReader.h"
#include "platform/engine/TextFile.h"

namespace engine {

using Json = JsonFieldReader::Json;

// Reads one controller document, keeping the field path of every value so that an error can point at it.
class AnimationControllerReader : public JsonFieldReader {
public:
    using JsonFieldReader::JsonFieldReader;

    // The order matters: transitions and defaultState name states, and conditions name parameters,
    // so those lists must be complete before anything looks them up. The stored indices stay right
    // because entries are only appended.
    AnimationControllerAsset Read(const Json& root) {
        AnimationControllerAsset asset;
        ExpectObject(root, "", {"name", "defaultState", "parameters", "states", "transitions"});
        asset.name_ = OptionalString(root, "", "name", "");
        ReadParameters(root, asset);
        ReadStates(root, asset);
        // Without this key defaultState_ stays 0, the first state, which exists because ReadStates
        // refuses an empty list.
        if (const Json* entry = Find(root, "defaultState")) {
            asset.defaultState_ = StateIndex(asset, *entry, "defaultState");
        }
        ReadTransitions(root, asset);
        return asset;
    }

private:
    std::string Name(const Json& value, const std::string& path) const {
        std::string name = String(value, path);
        if (name.empty()) {
            Fail(path, "must not be empty");
        }
        return name;
    }
    std::string OptionalString(const Json& object, const std::string& path, std::string_view key,
                               std::string fallback) const {
        const Json* value = Find(object, key);
        return value ? String(*value, Join(path, key)) : fallback;
    }

    float Number(const Json& value, const std::string& path) const {
        // Values up to 1e30 stay finite when narrowed, as a float reaches about 3.4e38.
        return static_cast<float>(JsonFieldReader::Number(value, path, 1e30));
    }
    float NotNegative(const Json& value, const std::string& path) const {
        return static_cast<float>(JsonFieldReader::NotNegative(value, path, 1e30));
    }

    bool OptionalBool(const Json& object, const std::string& path, std::string_view key, bool fallback) const {
        const Json* value = Find(object, key);
        if (value == nullptr) {
            return fallback;
        }
        // Nothing is converted: 1 or "true" in place of a boolean is refused, with the key in the
        // path.
        if (!value->is_boolean()) {
            Fail(Join(path, key), "expected true or false");
        }
        return value->get<bool>();
    }

    const Json& OptionalArray(const Json& object, const std::string& path, std::string_view key) const {
        // Static because the function returns a reference, which must outlive the call when the
        // key is absent; callers then loop zero times, as for an empty array.
        static const Json empty = Json::array();
        const Json* value = Find(object, key);
        if (value == nullptr) {
            return empty;
        }
        if (!value->is_array()) {
            Fail(Join(path, key), "expected an array");
        }
        return *value;
    }

    void ReadParameters(const Json& root, AnimationControllerAsset& asset) const {
        const Json& list = OptionalArray(root, "", "parameters");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = Item("parameters", i);
            ExpectObject(list[i], path, {"name", "type", "default"});
            ClipPlayerParameter parameter;
            parameter.name = Name(Required(list[i], path, "name"), Join(path, "name"));
            // The asset holds only the earlier entries here, so the later of two equal names is
            // blamed: Run, Fire, Run fails at parameters[2].name.
            if (asset.FindParameter(parameter.name)) {
                Fail(Join(path, "name"), "a parameter named \"" + parameter.name + "\" already exists");
            }
            const std::string type = String(Required(list[i], path, "type"), Join(path, "type"));
            if (type == "Bool") {
                parameter.type = ClipPlayerParameterType::Bool;
            } else if (type == "Trigger") {
                parameter.type = ClipPlayerParameterType::Trigger;
            } else {
                Fail(Join(path, "type"), "expected \"Bool\" or \"Trigger\", not \"" + type + "\"");
            }
            parameter.defaultValue = OptionalBool(list[i], path, "default", false);
            asset.parameters_.push_back(std::move(parameter));
        }
    }

    void ReadStates(const Json& root, AnimationControllerAsset& asset) const {
        const Json& list = Required(root, "", "states");
        if (!list.is_array()) {
            Fail("states", "expected an array");
        }
        if (list.empty()) {
            Fail("states", "needs at least one state");
        }
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = Item("states", i);
            ExpectObject(list[i], path, {"name", "speed", "clip"});
            ClipPlayerState state;
            state.name = Name(Required(list[i], path, "name"), Join(path, "name"));
            // ReadTransitions tests for this word before it looks up a state, so a state with this
            // name could never be the named source of a transition.
            if (state.name == AnimationControllerAsset::kAnyState) {
                Fail(Join(path, "name"), "\"AnyState\" is reserved for transitions from any state");
            }
            if (asset.FindState(state.name)) {
                Fail(Join(path, "name"), "a state named \"" + state.name + "\" already exists");
            }
            // An absent speed keeps the 1 set by ClipPlayerState, which leaves the controller's
            // speed unchanged.
            if (const Json* speed = Find(list[i], "speed")) {
                state.speed = NotNegative(*speed, Join(path, "speed"));
            }
            state.clip = ReadClip(Required(list[i], path, "clip"), Join(path, "clip"));
            asset.states_.push_back(std::move(state));
        }
    }

    AnimationClip ReadClip(const Json& value, const std::string& path) const {
        ExpectObject(value, path, {"name", "length", "loop", "events"});
        AnimationClip clip;
        clip.name = OptionalString(value, path, "name", "");
        clip.length = Number(Required(value, path, "length"), Join(path, "length"));
        // Tests the value after narrowing to float: a length of 1e-60 is above zero in the text
        // but becomes 0 and is refused here.
        if (!(clip.length > 0)) {
            Fail(Join(path, "length"), "must be greater than 0");
        }
        clip.loop = OptionalBool(value, path, "loop", false);
        const Json& events = OptionalArray(value, path, "events");
        for (std::size_t i = 0; i < events.size(); ++i) {
            const std::string eventPath = Item(Join(path, "events"), i);
            ExpectObject(events[i], eventPath, {"time", "functionName"});
            AnimationEvent event;
            event.time = NotNegative(Required(events[i], eventPath, "time"), Join(eventPath, "time"));
            // An event exactly at the end is allowed: with length 1.5, a time of 1.5 passes and
            // 1.6 fails.
            if (event.time > clip.length) {
                Fail(Join(eventPath, "time"), "lies after the end of the clip");
            }
            event.functionName = Name(Required(events[i], eventPath, "functionName"), Join(eventPath, "functionName"));
            clip.events.push_back(std::move(event));
        }
        // Events at one time keep their file order.
        std::stable_sort(clip.events.begin(), clip.events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
        return clip;
    }

    // Resolves a name to its index in states_, which is complete by the time this is called. An
    // empty name needs no check of its own, since ReadStates stores none and the lookup fails.
    std::size_t StateIndex(const AnimationControllerAsset& asset, const Json& value, const std::string& path) const {
        const std::string name = String(value, path);
        const auto index = asset.FindState(name);
        if (!index) {
            Fail(path, "no state is named \"" + name + "\"");
        }
        return *index;
    }

    void ReadTransitions(const Json& root, AnimationControllerAsset& asset) const {
        const Json& list = OptionalArray(root, "", "transitions");
        for (std::size_t i = 0; i < list.size(); ++i) {
            const std::string path = Item("transitions", i);
            ExpectObject(list[i], path, {"from", "to", "conditions", "exitTime"});
            ClipPlayerTransition transition;
            const Json& from = Required(list[i], path, "from");
            // AnyState leaves the source empty, though the key itself is still required. The
            // is_string test goes first because get<std::string> throws the JSON library's own
            // error on another type, whereas StateIndex reports it with the field path.
            if (!(from.is_string() && from.get<std::string>() == AnimationControllerAsset::kAnyState)) {
                transition.from = StateIndex(asset, from, Join(path, "from"));
            }
            // AnyState is refused as a target, since no state can bear that name; a state may lead
            // to itself.
            transition.to = StateIndex(asset, Required(list[i], path, "to"), Join(path, "to"));
            // Unlike an event's time, this is not held to the clip's length or to 1, so 2.5 is
            // accepted; an absent key leaves it empty.
            if (const Json* exitTime = Find(list[i], "exitTime")) {
                transition.exitTime = NotNegative(*exitTime, Join(path, "exitTime"));
            }
            const Json& conditions = OptionalArray(list[i], path, "conditions");
            for (std::size_t c = 0; c < conditions.size(); ++c) {
                transition.conditions.push_back(ReadCondition(asset, conditions[c], Item(Join(path, "conditions"), c)));
            }
            asset.transitions_.push_back(std::move(transition));
        }
    }

    // The parameter is resolved before the mode, because whether IfNot is allowed depends on the
    // parameter's type: it passes for a Bool and is refused for a Trigger.
    ClipPlayerCondition ReadCondition(const AnimationControllerAsset& asset, const Json& value,
                                      const std::string& path) const {
        ExpectObject(value, path, {"parameter", "mode"});
        ClipPlayerCondition condition;
        const std::string name = String(Required(value, path, "parameter"), Join(path, "parameter"));
        const auto parameter = asset.FindParameter(name);
        if (!parameter) {
            Fail(Join(path, "parameter"), "no parameter is named \"" + name + "\"");
        }
        condition.parameter = *parameter;
        const std::string mode = String(Required(value, path, "mode"), Join(path, "mode"));
        if (mode == "If") {
            condition.mode = ClipPlayerConditionMode::If;
        } else if (mode == "IfNot") {
            if (asset.parameters_[*parameter].type == ClipPlayerParameterType::Trigger) {
                Fail(Join(path, "mode"), "\"IfNot\" cannot test the trigger \"" + name + "\"");
            }
            condition.mode = ClipPlayerConditionMode::IfNot;
        } else {
            Fail(Join(path, "mode"), "expected \"If\" or \"IfNot\", not \"" + mode + "\"");
        }
        return condition;
    }

    std::string source_;
};

AnimationControllerAsset AnimationControllerAsset::Parse(std::string_view jsonText, const std::string& sourceName) {
    AnimationControllerReader reader(sourceName);
    return reader.Read(reader.Parse(jsonText));
}

AnimationControllerAsset AnimationControllerAsset::Load(const std::filesystem::path& file) {
    const std::string text = ReadTextFile(file, MAX_FILE_SIZE, "file");
    // generic_string writes the path with forward slashes, so messages look alike on each
    // platform.
    return Parse(text, file.generic_string());
}

// Compares names exactly, so "run" does not find "Run". ReadStates refuses duplicates, so the
// first match is also the only one.
std::optional<std::size_t> AnimationControllerAsset::FindState(std::string_view name) const {
    for (std::size_t i = 0; i < states_.size(); ++i) {
        if (states_[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

// Works like FindState, over parameters_; while parameters are being read, nullopt is the normal
// answer and means the name is still free.
std::optional<std::size_t> AnimationControllerAsset::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return i;
        }
    }
    return std::nullopt;
}

}  // namespace engine
