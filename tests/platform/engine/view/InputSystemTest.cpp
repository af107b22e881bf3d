/*
 * Checks how scripted events, the window's mouse and touch screen, and key reports become the
 * touches and key states that game code sees in each frame. A recorder component in the engine's
 * world copies the touches from every fixed step and frame, and the tests run frames and then read
 * the recording back by frame number. Reports made between two frames are gathered and take effect
 * in the next one. Much of the expected timing rests on 60 frames a second, with the first frame
 * at 1/60 s.
 */
#include "platform/engine/view/InputSystem.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/view/Input.h"

namespace engine {
namespace {

// What game code saw in one frame, handed to OnFrame and to every fixed step of the frame.
struct Seen {
    std::vector<Touch> touches;
    // Stays true for a frame that ran no fixed steps, since there is then nothing to disagree
    // with.
    bool sameInFixedSteps = true;
};

// Order counts: two lists with the same fingers in a different sequence are not the same.
// Positions are compared exactly, without a tolerance.
bool Same(const std::vector<Touch>& a, const std::vector<Touch>& b) {
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i].fingerId != b[i].fingerId || !(a[i].position == b[i].position) || a[i].stage != b[i].stage) {
            return false;
        }
    }
    return true;
}

// Relies on the fixed steps of a frame running before its OnFrame: they fill the fixed list, and
// OnFrame compares that list with its own touches, empties it and appends one entry to frames. The
// touches are copied, so the recording does not depend on the engine's storage after the frame.
class TouchRecorder : public Component {
public:
    // The component asks for both phases, because a recording from OnFrame alone could not show
    // whether fixed steps saw the same input.
    TouchRecorder() { TakePart(engine::phases::kFixedStep | engine::phases::kFrame); }
    void OnFixedStep(const engine::Frame& frame) override {
        fixed.emplace_back(frame.touches.begin(), frame.touches.end());
    }
    void OnFrame(const engine::Frame& frame) override {
        Seen seen{{frame.touches.begin(), frame.touches.end()}};
        EXPECT_TRUE(Same(seen.touches, Input::Touches())) << "the frame and the input facade tell the same touches";
        for (const auto& f : fixed) {
            seen.sameInFixedSteps = seen.sameInFixedSteps && Same(f, seen.touches);
        }
        // Without this, the next frame's touches would be compared with the steps of this one and
        // differ whenever a finger moved.
        fixed.clear();
        frames.push_back(seen);
    }
    std::vector<std::vector<Touch>> fixed;
    std::vector<Seen> frames;  // frames[0] is frame 1
};

class InputSystemTest : public ::testing::Test {
protected:
    InputSystem& input() { return engine.GetSubsystem<InputSystem>(); }
    // Frame n's touches, n counted from 1.
    const std::vector<Touch>& Frame(int n) const { return recorder.frames.at(static_cast<std::size_t>(n - 1)).touches; }

    Engine engine;
    // Initialised from the engine, so it must stay declared after it.
    TouchRecorder& recorder = engine.world().CreateSceneObject("recorder").AddComponent<TouchRecorder>();
};

TEST_F(InputSystemTest, AScriptedTouchIsDownForTheFramesOfItsDuration) {
    input().RunScript(InputScript::Parse(R"({"events":[{"time":0.5,"touch":[100,200],"duration":1.0}]})", "t"));
    engine.RunFrames(100);  // 60 frames a second: frame n is at n / 60 s

    for (int n = 1; n <= 100; ++n) {
        SCOPED_TRACE("frame " + std::to_string(n));
        const auto& touches = Frame(n);
        EXPECT_TRUE(recorder.frames[static_cast<std::size_t>(n - 1)].sameInFixedSteps);
        // The touch starts at 0.5 s, frame 30, and ends at 0.5 + 1.0 = 1.5 s, frame 90. The ending
        // frame still reports the finger, as Up, so the touch is gone only from frame 91.
        if (n < 30 || n > 90) {
            EXPECT_TRUE(touches.empty());
            continue;
        }
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].fingerId, 0);
        EXPECT_EQ(touches[0].position, (Vector2{100, 200}));
        const TouchStage stage = n == 30 ? TouchStage::Down : n == 90 ? TouchStage::Up : TouchStage::Held;
        EXPECT_EQ(touches[0].stage, stage);
    }
    EXPECT_TRUE(input().scriptFinished());
}

TEST_F(InputSystemTest, ASwipeMovesAlongItsLineAndEndsWhereItLifts) {
    input().RunScript(
        InputScript::Parse(R"({"events":[{"time":2,"swipe":{"from":[100,200],"to":[300,260]},"duration":0.5}]})", "t"));
    engine.RunFrames(151);

    EXPECT_TRUE(Frame(119).empty());
    for (int k = 0; k < 30; ++k) {
        SCOPED_TRACE("frame " + std::to_string(120 + k));
        const auto& touches = Frame(120 + k);
        ASSERT_EQ(touches.size(), 1u);
        EXPECT_EQ(touches[0].stage, k == 0 ? TouchStage::Down : TouchStage::Moved);
        // The swipe lasts from frame 120 (2 s) to frame 150 (2.5 s), so each frame covers a
        // thirtieth of the line. At k = 15 the finger is at (200, 230).
        const float along = static_cast<float>(k) / 30;
        EXPECT_NEAR(touches[0].position.x, 100 + 200 * along, 0.01f);
        EXPECT_NEAR(touches[0].position.y, 200 + 60 * along, 0.01f);
    }
    ASSERT_EQ(Frame(150).size(), 1u);
    EXPECT_EQ(Frame(150)[0].stage, TouchStage::Up);
    // The lifting frame reports the exact end point, so no tolerance is needed here.
    EXPECT_EQ(Frame(150)[0].position, (Vector2{300, 260}));
    EXPECT_TRUE(Frame(151).empty());
    EXPECT_EQ(Input::pointerPosition(), (Vector3{300, 260, 0})) << "the pointer stays where the last touch was";
}

TEST_F(InputSystemTest, OverlappingEventsAreFingersInTheOrderTheyBegan) {
    // Each event has its own x, so the expectations below can tell which event a finger belongs to
    // whatever number it was given.
    input().RunScript(InputScript::Parse(R"({"events":[
        {"time":0,"touch":[1,1],"duration":1},
        {"time":0.5,"touch":[2,2],"duration":0.5},
        {"time":1,"touch":[3,3],"duration":1},
        {"time":1.5,"touch":[4,4],"duration":0.1}]})",
                                         "t"));
    engine.RunFrames(91);

    struct Expected {
        int fingerId;
        float x;
        TouchStage stage;
    };
    const auto expect = [&](int frame, const std::vector<Expected>& wanted) {
        SCOPED_TRACE("frame " + std::to_string(frame));
        const auto& touches = Frame(frame);
        ASSERT_EQ(touches.size(), wanted.size());
        for (std::size_t i = 0; i < wanted.size(); ++i) {
            EXPECT_EQ(touches[i].fingerId, wanted[i].fingerId) << i;
            EXPECT_EQ(touches[i].position.x, wanted[i].x) << i;
            EXPECT_EQ(touches[i].stage, wanted[i].stage) << i;
        }
    };
    expect(1, {{0, 1, TouchStage::Down}});
    expect(2, {{0, 1, TouchStage::Held}});
    // Frame 30 is at 0.5 s: the first finger is still down, so the second event gets the next
    // number, 1.
    expect(30, {{0, 1, TouchStage::Held}, {1, 2, TouchStage::Down}});
    // Ended fingers keep their numbers for the frame, so the new one takes 2.
    expect(60, {{0, 1, TouchStage::Up}, {1, 2, TouchStage::Up}, {2, 3, TouchStage::Down}});
    // Frame 90 is at 1.5 s. Numbers 0 and 1 have been free since frame 61, and the new finger
    // takes the lower. It is still listed after finger 2, because the list follows the order of
    // beginning and not the numbers.
    expect(90, {{2, 3, TouchStage::Held}, {0, 4, TouchStage::Down}});
}

// Thousands of fingers at once are numbered in the order they began, the first ended number is taken again by the
// next finger, and numbering them costs time in proportion to their count (it was cubic: 4,000 fingers took 5 s).
TEST_F(InputSystemTest, ThousandsOfFingersAreNumberedInLinearTime) {
    constexpr int kFingers = 8000;
    // The first finger ends at 0.03 s, between frame 1 (0.017 s) and frame 2 (0.033 s), so it is
    // Up in frame 2 and absent from frame 3. The others last a second and stay down throughout.
    std::string json = R"({"events":[{"time":0,"touch":[0,0],"duration":0.03})";
    for (int i = 1; i < kFingers; ++i)
        json += R"(,{"time":0,"touch":[)" + std::to_string(i) + R"(,0],"duration":1})";
    // Begins at 0.1 s, which is frame 6, the last one run. By then number 0 is the only one of the
    // first 8,000 that is free.
    json += R"(,{"time":0.1,"touch":[-1,0],"duration":0.1}]})";
    input().RunScript(InputScript::Parse(json, "t"));
    const auto start = std::chrono::steady_clock::now();
    engine.RunFrames(6);
    const auto took = std::chrono::steady_clock::now() - start;
    // The bound is loose on purpose for slow machines; it is there to catch growth far beyond
    // linear, not to measure speed.
    EXPECT_LT(took, std::chrono::seconds(5)) << "six frames of " << kFingers << " fingers";

    const auto& first = Frame(1);
    ASSERT_EQ(first.size(), static_cast<std::size_t>(kFingers));
    for (int i = 0; i < kFingers; ++i) {
        ASSERT_EQ(first[static_cast<std::size_t>(i)].fingerId, i);
        ASSERT_EQ(first[static_cast<std::size_t>(i)].position.x, static_cast<float>(i));
    }
    EXPECT_EQ(Frame(2).front().stage, TouchStage::Up);
    EXPECT_EQ(Frame(3).size(), static_cast<std::size_t>(kFingers - 1)) << "the first finger has gone";
    // The finger that began last is at the back of the list, even though its number is the lowest.
    const Touch& late = Frame(6).back();
    EXPECT_EQ(late.fingerId, 0) << "the lowest number free";
    EXPECT_EQ(late.position.x, -1.0f);
    EXPECT_EQ(late.stage, TouchStage::Down);
}

TEST_F(InputSystemTest, AnEventBetweenTwoFramesStillBeginsAndEnds) {
    // The event runs from 0.505 to 0.506 s, wholly between frame 30 (0.5 s) and frame 31 (0.517
    // s). Sampling only what is down at each frame would miss it, so it is Down in frame 31 and Up
    // in frame 32.
    input().RunScript(InputScript::Parse(R"({"events":[{"time":0.505,"touch":[5,6],"duration":0.001}]})", "t"));
    EXPECT_FALSE(input().scriptFinished());
    engine.RunFrames(33);

    EXPECT_TRUE(Frame(30).empty());
    ASSERT_EQ(Frame(31).size(), 1u);
    EXPECT_EQ(Frame(31)[0].stage, TouchStage::Down);
    ASSERT_EQ(Frame(32).size(), 1u);
    EXPECT_EQ(Frame(32)[0].stage, TouchStage::Up);
    EXPECT_TRUE(Frame(33).empty());
    EXPECT_TRUE(input().scriptFinished());
}

TEST_F(InputSystemTest, ScriptTimeStartsWhenTheScriptIsRun) {
    // These 60 frames put the engine at 1 s, so an event at script time 0.5 has to begin at 1.5 s,
    // frame 90, and not at frame 30.
    engine.RunFrames(60);
    input().RunScript(InputScript::Parse(R"({"events":[{"time":0.5,"touch":[1,1],"duration":1}]})", "t"));
    engine.RunFrames(60);
    EXPECT_TRUE(Frame(89).empty());
    ASSERT_EQ(Frame(90).size(), 1u);
    EXPECT_EQ(Frame(90)[0].stage, TouchStage::Down);
}

TEST_F(InputSystemTest, TheWindowsHeldMouseButtonIsOneFinger) {
    InputSystem& system = input();
    // Moving the pointer with the button up creates no touch, so the first frame's list is empty.
    system.SetPointer({10, 20}, false);
    engine.RunFrame();
    system.SetPointer({10, 20}, true);
    engine.RunFrame();
    engine.RunFrame();
    system.SetPointer({15, 20}, true);
    engine.RunFrame();
    // The release also carries a new position, and the Up touch reports that position, not the
    // last held one.
    system.SetPointer({18, 22}, false);
    engine.RunFrame();
    engine.RunFrame();
    // A click between two frames.
    system.SetPointer({40, 50}, true);
    // Both reports arrive before one frame. The press must not be lost, so the click is spread
    // over two frames, Down and then Up.
    system.SetPointer({40, 50}, false);
    engine.RunFrame();
    engine.RunFrame();

    const std::vector<std::vector<Touch>> expected = {
        {},
        {{0, {10, 20}, TouchStage::Down}},
        {{0, {10, 20}, TouchStage::Held}},
        {{0, {15, 20}, TouchStage::Moved}},
        {{0, {18, 22}, TouchStage::Up}},
        {},
        {{0, {40, 50}, TouchStage::Down}},
        {{0, {40, 50}, TouchStage::Up}},
    };
    ASSERT_EQ(recorder.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Same(recorder.frames[i].touches, expected[i])) << "frame " << i + 1;
    }
    EXPECT_EQ(Input::pointerPosition(), (Vector3{40, 50, 0}));
}

TEST_F(InputSystemTest, TouchScreenFingersAreTouchesBesideTheMouse) {
    InputSystem& system = input();
    // Frame 1: a touch-screen finger alone is the first touch.
    system.SetWindowTouch(7, {100, 100}, true);
    engine.RunFrame();
    // Frame 2: the mouse and a second finger land; the first finger moves.
    system.SetPointer({5, 5}, true);
    system.SetWindowTouch(-3, {200, 200}, true);
    system.SetWindowTouch(7, {110, 100}, true);
    engine.RunFrame();
    // Frame 3: the first finger lifts while a third lands: its number is not free yet.
    system.SetWindowTouch(7, {120, 100}, false);
    system.SetWindowTouch(9, {300, 300}, true);
    engine.RunFrame();
    // Frame 4: a tap between two frames takes the number freed in frame 3; the window's finger number 7 is reused.
    system.SetWindowTouch(7, {400, 400}, true);
    system.SetWindowTouch(7, {400, 400}, false);
    system.SetPointer({5, 5}, false);
    engine.RunFrame();
    engine.RunFrame();

    const std::vector<std::vector<Touch>> expected = {
        {{0, {100, 100}, TouchStage::Down}},
        {{0, {110, 100}, TouchStage::Moved}, {1, {5, 5}, TouchStage::Down}, {2, {200, 200}, TouchStage::Down}},
        {{0, {120, 100}, TouchStage::Up},
         {1, {5, 5}, TouchStage::Held},
         {2, {200, 200}, TouchStage::Held},
         {3, {300, 300}, TouchStage::Down}},
        {{1, {5, 5}, TouchStage::Up},
         {2, {200, 200}, TouchStage::Held},
         {3, {300, 300}, TouchStage::Held},
         {0, {400, 400}, TouchStage::Down}},
        {{2, {200, 200}, TouchStage::Held}, {3, {300, 300}, TouchStage::Held}, {0, {400, 400}, TouchStage::Up}},
    };
    ASSERT_EQ(recorder.frames.size(), expected.size());
    for (std::size_t i = 0; i < expected.size(); ++i) {
        EXPECT_TRUE(Same(recorder.frames[i].touches, expected[i])) << "frame " << i + 1;
    }
    EXPECT_EQ(Input::pointerPosition(), (Vector3{5, 5, 0})) << "only the mouse moves the pointer";
}

TEST_F(InputSystemTest, KeysAreHeldAndDownByFrame) {
    struct Step {
        std::vector<std::pair<KeyCode, bool>> reports;  // before the frame
        bool spaceHeld, spaceDown, escapeHeld;
    };
    // One continuous sequence: a key keeps its state until a report changes it, so Escape, pressed
    // before the fourth frame, is still held in the last. A repeated press of a held key does not
    // count as a new press. None and Count are not real keys, and reports or questions about them
    // must have no effect.
    const std::vector<Step> steps = {
        {.reports = {}, .spaceHeld = false, .spaceDown = false, .escapeHeld = false},
        {.reports = {{KeyCode::Space, true}}, .spaceHeld = true, .spaceDown = true, .escapeHeld = false},
        {.reports = {{KeyCode::Space, true}}, .spaceHeld = true, .spaceDown = false, .escapeHeld = false},
        {.reports = {{KeyCode::Space, false}, {KeyCode::Escape, true}},
         .spaceHeld = false,
         .spaceDown = false,
         .escapeHeld = true},
        // A tap between two frames is seen for one frame.
        {.reports = {{KeyCode::Space, true}, {KeyCode::Space, false}},
         .spaceHeld = true,
         .spaceDown = true,
         .escapeHeld = true},
        {.reports = {{KeyCode::None, true}, {KeyCode::Count, true}},
         .spaceHeld = false,
         .spaceDown = false,
         .escapeHeld = true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        for (const auto& [key, held] : steps[i].reports) {
            input().SetKey(key, held);
        }
        engine.RunFrame();
        EXPECT_EQ(Input::IsKeyHeld(KeyCode::Space), steps[i].spaceHeld);
        EXPECT_EQ(Input::WasKeyPressed(KeyCode::Space), steps[i].spaceDown);
        EXPECT_EQ(Input::IsKeyHeld(KeyCode::Escape), steps[i].escapeHeld);
        EXPECT_FALSE(Input::IsKeyHeld(KeyCode::None));
        EXPECT_FALSE(Input::WasKeyPressed(KeyCode::Count));
    }
}

TEST_F(InputSystemTest, KeysAreUpInTheFrameAfterTheirRelease) {
    struct Step {
        std::vector<std::pair<KeyCode, bool>> reports;  // before the frame
        bool spaceUp;
    };
    // The last step presses and releases within one gap, and the release shows in that same frame.
    // Together with the test above, this means a tap is pressed, held and released all in one
    // frame.
    const std::vector<Step> steps = {
        {.reports = {{KeyCode::Space, true}}, .spaceUp = false},
        {.reports = {{KeyCode::Space, false}}, .spaceUp = true},
        {.reports = {}, .spaceUp = false},
        {.reports = {{KeyCode::Space, false}}, .spaceUp = false},  // not held: nothing to release
        {.reports = {{KeyCode::Space, true}, {KeyCode::Space, false}}, .spaceUp = true},
    };
    for (std::size_t i = 0; i < steps.size(); ++i) {
        SCOPED_TRACE("frame " + std::to_string(i + 1));
        for (const auto& [key, held] : steps[i].reports) {
            input().SetKey(key, held);
        }
        engine.RunFrame();
        EXPECT_EQ(Input::WasKeyReleased(KeyCode::Space), steps[i].spaceUp);
        EXPECT_FALSE(Input::WasKeyReleased(KeyCode::None));
    }
}

TEST_F(InputSystemTest, AScriptOverridesTheWindowUntilStopped) {
    InputSystem& system = input();
    // A script without events still takes over touches from the window, so an empty frame here
    // shows that the window's reports were ignored and not merely outnumbered.
    system.RunScript(InputScript::Parse(R"({"events":[]})", "t"));
    system.SetPointer({10, 20}, true);
    system.SetWindowTouch(1, {30, 40}, true);
    system.SetKey(KeyCode::Space, true);
    engine.RunFrame();
    EXPECT_TRUE(Input::WasKeyPressed(KeyCode::Space)) << "a script has no keys: the window's still count";
    EXPECT_TRUE(Frame(1).empty());
    EXPECT_TRUE(system.scriptFinished());

    system.StopScript();
    // With no script running there is nothing to have finished, so the answer goes back to false.
    EXPECT_FALSE(system.scriptFinished());
    system.SetPointer({10, 20}, true);
    engine.RunFrame();
    // Just one touch: the window finger reported while the script ran does not turn up after the
    // script stops.
    ASSERT_EQ(Frame(2).size(), 1u);
    EXPECT_EQ(Frame(2)[0].stage, TouchStage::Down);
}

}  // namespace
}  // namespace engine
