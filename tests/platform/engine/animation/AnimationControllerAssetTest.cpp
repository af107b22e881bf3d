/*
 * Checks that animation controller documents are loaded into states, parameters and transitions,
 * and that bad input is refused with a message that says where the fault is. States and parameters
 * are referred to by index, which the find methods look up by name. Wrong content raises
 * FormatError, prefixed with the source name given to Parse, while a path that cannot be read as a
 * file raises ArgumentError. The error table applies small JSON patches to one valid document, so
 * its rows depend on the order of entries in that document.
 */
#include "platform/engine/animation/AnimationControllerAsset.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include <nlohmann/json.hpp>
#include <string>

#include "platform/engine/Errors.h"
#include "tests/support/CaseNames.h"
#include "tests/support/TempFolder.h"

namespace engine {
namespace {

// Joined to the source folder from the build's macro, so the content files are read from the
// source tree.
const std::filesystem::path kContent =
    std::filesystem::path(KARVOLD_SOURCE_DIR) / "tests/platform/engine/animation/content";

TEST(AnimationControllerAsset, LoadsTheUnitController) {
    const auto asset = AnimationControllerAsset::Load(kContent / "Swordsman.controller.json");
    EXPECT_EQ(asset.Name(), "Swordsman");
    // ASSERT rather than EXPECT, because the lines below index into the list and must not run if
    // it is short.
    ASSERT_EQ(asset.States().size(), 4u);
    // The default state is kept as an index into States(), not as a name.
    EXPECT_EQ(asset.States()[asset.DefaultState()].name, "Idle");

    const auto attack = asset.FindState("Attack");
    // The lookup yields an optional index, so it is checked before being dereferenced.
    ASSERT_TRUE(attack);
    const AnimationClip& clip = asset.States()[*attack].clip;
    EXPECT_EQ(clip.name, "attack");
    EXPECT_FLOAT_EQ(clip.length, 1.0f);
    EXPECT_TRUE(clip.loop);
    ASSERT_EQ(clip.events.size(), 1u);
    EXPECT_FLOAT_EQ(clip.events[0].time, 0.5f);
    EXPECT_EQ(clip.events[0].functionName, "Attack");
    EXPECT_FALSE(asset.States()[*asset.FindState("Death")].clip.loop);
    EXPECT_FLOAT_EQ(asset.States()[*attack].speed, 1.0f);

    ASSERT_EQ(asset.Parameters().size(), 3u);
    EXPECT_EQ(asset.Parameters()[*asset.FindParameter("Idle")].defaultValue, true);
    EXPECT_EQ(asset.Parameters()[*asset.FindParameter("Attack")].defaultValue, false);
    EXPECT_EQ(asset.Parameters()[*asset.FindParameter("Death")].type, ClipPlayerParameterType::Trigger);

    ASSERT_EQ(asset.Transitions().size(), 7u);
    // Transitions are picked by position, so these checks rely on their order in the content file.
    const ClipPlayerTransition& toDeath = asset.Transitions()[0];
    // An empty source stands for a transition from any state.
    EXPECT_FALSE(toDeath.from.has_value());
    EXPECT_EQ(toDeath.to, *asset.FindState("Death"));
    const ClipPlayerTransition& idleToWalk = asset.Transitions()[3];
    EXPECT_EQ(idleToWalk.from, asset.FindState("Idle"));
    ASSERT_EQ(idleToWalk.conditions.size(), 2u);
    EXPECT_EQ(idleToWalk.conditions[0].parameter, *asset.FindParameter("Idle"));
    // IfNot holds while the boolean is false, so leaving Idle for Walk needs the Idle parameter to
    // be cleared.
    EXPECT_EQ(idleToWalk.conditions[0].mode, ClipPlayerConditionMode::IfNot);
    // Without an exit time the transition does not wait for the clip to reach a given point.
    EXPECT_FALSE(idleToWalk.exitTime.has_value());
}

TEST(AnimationControllerAsset, DefaultsAndEventOrder) {
    // The document leaves out the default state, the loop flags, the parameters and the
    // conditions, so the checks below see what the loader fills in. Its events are listed out of
    // time order on purpose.
    const auto asset = AnimationControllerAsset::Parse(R"({
        "states": [
            {"name": "Swing", "speed": 1.5, "clip": {"length": 2, "events": [
                {"time": 1.5, "functionName": "Late"}, {"time": 0.25, "functionName": "Early"},
                {"time": 1.5, "functionName": "LateToo"}]}},
            {"name": "Rest", "clip": {"length": 1}}
        ],
        "transitions": [{"from": "Swing", "to": "Rest", "exitTime": 1}]
    })",
                                                       "inline");
    // With no default state named, the first state in the list is used.
    EXPECT_EQ(asset.DefaultState(), 0u);
    EXPECT_FLOAT_EQ(asset.States()[0].speed, 1.5f);
    EXPECT_FALSE(asset.States()[0].clip.loop);
    const auto& events = asset.States()[0].clip.events;
    ASSERT_EQ(events.size(), 3u);
    // Events are sorted by time, and equal times keep their order in the document: 0.25 comes
    // first, then Late and LateToo, both at 1.5, as written.
    EXPECT_EQ(events[0].functionName, "Early");
    EXPECT_EQ(events[1].functionName, "Late");
    EXPECT_EQ(events[2].functionName, "LateToo");
    EXPECT_EQ(asset.Transitions()[0].exitTime, 1.0f);
    EXPECT_TRUE(asset.Transitions()[0].conditions.empty());
    EXPECT_TRUE(asset.Parameters().empty());
}

// The base for the error table, whose patches and messages address entries by index: state 0 is
// Idle and state 1 is Attack. The Death trigger appears in no transition here, but the row that
// tests a trigger with IfNot needs it. Reordering or removing entries means updating the rows.
constexpr const char* kValid = R"({
    "defaultState": "Idle",
    "parameters": [{"name": "Attack", "type": "Bool"}, {"name": "Death", "type": "Trigger"}],
    "states": [
        {"name": "Idle", "clip": {"length": 1, "loop": true}},
        {"name": "Attack", "clip": {"length": 1, "loop": true, "events": [{"time": 0.5, "functionName": "Attack"}]}}
    ],
    "transitions": [{"from": "Idle", "to": "Attack", "conditions": [{"parameter": "Attack", "mode": "If"}]}]
})";

// One row of the error table: a patch that spoils the valid document in one place and the message
// expected for it, without the source name in front.
struct BadContent {
    const char* name;
    const char* patch;  // JSON patch applied to kValid
    const char* message;
    // GoogleTest finds this function by argument-dependent lookup and prints the patch when a row
    // fails; without it the parameter would be shown as raw bytes.
    friend void PrintTo(const BadContent& c, std::ostream* os) { *os << c.patch; }
};

class AnimationControllerErrors : public testing::TestWithParam<BadContent> {};

TEST_P(AnimationControllerErrors, NameTheFileAndTheField) {
    // The patch is applied to the parsed document and the result written back as text, so Parse
    // gets a complete document. Removing or replacing a path that does not exist makes the JSON
    // library throw its own exception, so a mistyped patch fails the test instead of passing
    // unnoticed.
    const std::string text = nlohmann::json::parse(kValid).patch(nlohmann::json::parse(GetParam().patch)).dump();
    try {
        AnimationControllerAsset::Parse(text, "Units/Knight.controller.json");
        // Reached when Parse accepts the spoiled document; the text is printed so that the case
        // can be repeated by hand.
        FAIL() << "accepted " << text;
    } catch (const FormatError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::Format);
        // The whole message is compared: source name, field path, then reason. The patch path
        // /states/1/clip/length is thus reported as states[1].clip.length.
        EXPECT_EQ(e.Message(), std::string("Units/Knight.controller.json: ") + GetParam().message);
    }
}

// Some rows break more than one rule, and then the expected message also fixes the order of
// checks. Renaming state 1 to Idle, for example, leaves the transition to Attack without a target,
// yet the duplicate name is what must be reported; likewise an empty state list is reported before
// the default state that can no longer be found. For the late event, 1.5 is measured against a
// clip length of 1.
INSTANTIATE_TEST_SUITE_P(
    Table, AnimationControllerErrors,
    testing::Values(
        BadContent{"no states", R"([{"op": "remove", "path": "/states"}])", "states: is missing"},
        BadContent{"states not an array", R"([{"op": "replace", "path": "/states", "value": {}}])",
                   "states: expected an array"},
        BadContent{"empty states", R"([{"op": "replace", "path": "/states", "value": []}])",
                   "states: needs at least one state"},
        BadContent{"zero clip length", R"([{"op": "replace", "path": "/states/1/clip/length", "value": 0}])",
                   "states[1].clip.length: must be greater than 0"},
        BadContent{"clip length as text", R"([{"op": "replace", "path": "/states/1/clip/length", "value": "1"}])",
                   "states[1].clip.length: expected a number"},
        BadContent{"no clip length", R"([{"op": "remove", "path": "/states/0/clip/length"}])",
                   "states[0].clip.length: is missing"},
        BadContent{"misspelt field", R"([{"op": "add", "path": "/states/0/clip/lenght", "value": 1}])",
                   "states[0].clip.lenght: unknown field"},
        BadContent{"loop not a bool", R"([{"op": "replace", "path": "/states/1/clip/loop", "value": 1}])",
                   "states[1].clip.loop: expected true or false"},
        BadContent{"event after the clip",
                   R"([{"op": "replace", "path": "/states/1/clip/events/0/time", "value": 1.5}])",
                   "states[1].clip.events[0].time: lies after the end of the clip"},
        BadContent{"event without a function", R"([{"op": "remove", "path": "/states/1/clip/events/0/functionName"}])",
                   "states[1].clip.events[0].functionName: is missing"},
        BadContent{"negative speed", R"([{"op": "add", "path": "/states/1/speed", "value": -1}])",
                   "states[1].speed: must not be negative"},
        BadContent{"two states named Idle", R"([{"op": "replace", "path": "/states/1/name", "value": "Idle"}])",
                   "states[1].name: a state named \"Idle\" already exists"},
        BadContent{"state named AnyState", R"([{"op": "replace", "path": "/states/1/name", "value": "AnyState"}])",
                   "states[1].name: \"AnyState\" is reserved for transitions from any state"},
        BadContent{"empty state name", R"([{"op": "replace", "path": "/states/0/name", "value": ""}])",
                   "states[0].name: must not be empty"},
        BadContent{"unknown default state", R"([{"op": "replace", "path": "/defaultState", "value": "Run"}])",
                   "defaultState: no state is named \"Run\""},
        BadContent{"int parameter", R"([{"op": "replace", "path": "/parameters/0/type", "value": "Int"}])",
                   "parameters[0].type: expected \"Bool\" or \"Trigger\", not \"Int\""},
        BadContent{"two parameters named Attack",
                   R"([{"op": "replace", "path": "/parameters/1/name", "value": "Attack"}])",
                   "parameters[1].name: a parameter named \"Attack\" already exists"},
        BadContent{"transition to an unknown state",
                   R"([{"op": "replace", "path": "/transitions/0/to", "value": "Run"}])",
                   "transitions[0].to: no state is named \"Run\""},
        BadContent{"transition to AnyState", R"([{"op": "replace", "path": "/transitions/0/to", "value": "AnyState"}])",
                   "transitions[0].to: no state is named \"AnyState\""},
        BadContent{"transition without from", R"([{"op": "remove", "path": "/transitions/0/from"}])",
                   "transitions[0].from: is missing"},
        BadContent{"unknown condition parameter",
                   R"([{"op": "replace", "path": "/transitions/0/conditions/0/parameter", "value": "Atack"}])",
                   "transitions[0].conditions[0].parameter: no parameter is named \"Atack\""},
        BadContent{"unknown condition mode",
                   R"([{"op": "replace", "path": "/transitions/0/conditions/0/mode", "value": "Equals"}])",
                   "transitions[0].conditions[0].mode: expected \"If\" or \"IfNot\", not \"Equals\""},
        BadContent{"IfNot on a trigger", R"([{"op": "replace", "path": "/transitions/0/conditions/0",
                        "value": {"parameter": "Death", "mode": "IfNot"}}])",
                   "transitions[0].conditions[0].mode: \"IfNot\" cannot test the trigger \"Death\""},
        BadContent{"negative exit time", R"([{"op": "add", "path": "/transitions/0/exitTime", "value": -0.5}])",
                   "transitions[0].exitTime: must not be negative"}),
    karvold::testing::CaseName());

TEST(AnimationControllerAsset, TextThatIsNotAnObject) {
    // Well-formed JSON, but the root is an array, so it is refused as content and not as syntax.
    EXPECT_THROW(AnimationControllerAsset::Parse("[1, 2]", "a.json"), FormatError);
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{\"states\": [", "bad JSON at line 1, column 13: syntax error"},
        {"{\n  \"name\": \"Knight\",\n  \"states\": [{\"speed\": 1e309}]}",
         "bad JSON at line 3, column 24: the number 1e309 is outside the range of a double"},
        {"{\"states\": " + std::string(300, '[') + std::string(300, ']') + "}",
         "bad JSON at line 1, column 267: nested deeper than 256 levels"},
    };
    for (const auto& c : cases) {
        // Only the start of the message is fixed, so further detail after it may change without
        // breaking the test.
        EXPECT_THAT([&] { AnimationControllerAsset::Parse(c.text, "broken.controller.json"); },
                    testing::ThrowsMessage<FormatError>(
                        testing::StartsWith(std::string("broken.controller.json: ") + c.message)))
            << c.text;
    }
}

TEST(AnimationControllerAsset, MissingFileIsNamed) {
    try {
        AnimationControllerAsset::Load(kContent / "Nowhere.controller.json");
        FAIL();
    } catch (const ArgumentError& e) {
        EXPECT_EQ(e.Kind(), ErrorKind::Argument);
        EXPECT_THAT(e.Message(), testing::HasSubstr("Nowhere.controller.json"));
    }
}

// A file past the limit is refused unread (sparse here, so that the test writes nothing); an endless device and a
// named pipe are refused as they are opened, never read or waited on.
TEST(AnimationControllerAsset, AFileBeyondTheSizeLimitOrNotAFileIsNotRead) {
    const testing_support::TempFolder folder;
    const std::filesystem::path large = folder.path() / "Large.controller.json";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before it is resized.
    std::ofstream(large) << "{";
    // One byte over the limit is the smallest size that must be refused. Growing the file adds
    // zero bytes after the brace, so a loader that read it would report a JSON error instead of
    // the size.
    std::filesystem::resize_file(large, AnimationControllerAsset::MAX_FILE_SIZE + 1);
    const std::filesystem::path pipe = folder.path() / "Pipe.controller.json";
    // Nothing opens this pipe for writing, so a plain blocking open for reading would hang the
    // test. It has to exist before the table is run, hence the ASSERT.
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    const struct {
        std::filesystem::path file;
        std::string message;
    } cases[] = {
        {large, large.generic_string() + ": the file is larger than 4194304 bytes"},
        {"/dev/zero", "/dev/zero: is a device, not a file"},
        {pipe, pipe.generic_string() + ": is a named pipe (FIFO), not a file"},
    };
    // The message is compared in full, so the 4194304 in the table must follow MAX_FILE_SIZE if
    // that changes.
    for (const auto& c : cases)
        EXPECT_THAT([&] { AnimationControllerAsset::Load(c.file); },
                    testing::ThrowsMessage<ArgumentError>(testing::StrEq(c.message)));
}

}  // namespace
}  // namespace engine
