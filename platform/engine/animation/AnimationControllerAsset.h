#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// An animation controller as content: states that play clips, parameters, and the transitions between states.
// The file format is described in README.md next to this header.
namespace engine {

// A point of a clip at which the clip calls a named operation of its object's components.
struct AnimationEvent {
    float time = 0;  // seconds from the clip's start
    std::string functionName;
};

struct AnimationClip {
    std::string name;
    float length = 1;  // seconds, always above 0
    bool loop = false;
    std::vector<AnimationEvent> events;  // in time order
};

struct ClipPlayerState {
    std::string name;
    AnimationClip clip;
    float speed = 1;  // multiplies the controller's speed while this state plays
};

enum class ClipPlayerParameterType { Bool, Trigger };

struct ClipPlayerParameter {
    std::string name;
    ClipPlayerParameterType type = ClipPlayerParameterType::Bool;
    bool defaultValue = false;  // for a trigger: set from the start
};

// If: the boolean is true or the trigger is set. IfNot: the boolean is false (never used on a trigger).
enum class ClipPlayerConditionMode { If, IfNot };

struct ClipPlayerCondition {
    std::size_t parameter = 0;  // index into the controller's parameters
    ClipPlayerConditionMode mode = ClipPlayerConditionMode::If;
};

// Transitions are instant: the next state starts from its clip's beginning in the update that takes it.
struct ClipPlayerTransition {
    std::optional<std::size_t> from;  // index of the source state; empty: from any state
    std::size_t to = 0;
    std::vector<ClipPlayerCondition> conditions;  // all must hold
    std::optional<float> exitTime;                // normalised time of the source state that must have been reached
};

class AnimationControllerAsset {
public:
    // The source name of transitions that may leave every state; no state may be called so.
    static constexpr std::string_view kAnyState = "AnyState";
    // 4 MiB: a controller of thousands of states; a larger file is refused before it is parsed.
    static constexpr std::size_t MAX_FILE_SIZE = 4 * 1024 * 1024;

    // Bad content throws FormatError "<sourceName>: <field path>: <problem>", e.g.
    // "Units/Archer.controller.json: states[1].clip.length: must be greater than 0".
    static AnimationControllerAsset Parse(std::string_view jsonText, const std::string& sourceName);
    // As Parse, named after the file; a file that cannot be read or is larger than MAX_FILE_SIZE throws
    // ArgumentError naming it.
    static AnimationControllerAsset Load(const std::filesystem::path& file);

    const std::string& Name() const { return name_; }
    const std::vector<ClipPlayerState>& States() const { return states_; }
    const std::vector<ClipPlayerParameter>& Parameters() const { return parameters_; }
    const std::vector<ClipPlayerTransition>& Transitions() const { return transitions_; }
    std::size_t DefaultState() const { return defaultState_; }

    std::optional<std::size_t> FindState(std::string_view name) const;
    std::optional<std::size_t> FindParameter(std::string_view name) const;

private:
    AnimationControllerAsset() = default;
    friend class AnimationControllerReader;

    std::string name_;
    std::vector<ClipPlayerState> states_;
    std::vector<ClipPlayerParameter> parameters_;
    std::vector<ClipPlayerTransition> transitions_;
    std::size_t defaultState_ = 0;
};

}  // namespace engine
