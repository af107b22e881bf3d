/*
 * Runs ClipPlayer components through whole engine frames and checks three results: the calls that
 * animation events make on the components beside them, the log lines, and the controller state.
 * The fixture registers the test components, points the controller cache at the test content and
 * sorts log lines into two lists. A test then makes a scene object, adds a ClipPlayer through
 * MakeClipPlayer, sets parameters and runs frames before it reads anything back. The type
 * registry, the cache folder and the log sink are reached through static calls and outlive a
 * fixture, so SetUp sets them for each test and TearDown puts back the last two.
 */
#include "platform/engine/animation/ClipPlayer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Clock.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/AnimationControllerCache.h"
#include "platform/engine/animation/AnimationTypes.h"

namespace engine {
namespace {

const std::filesystem::path kContent =
    std::filesystem::path(KARVOLD_SOURCE_DIR) / "tests/platform/engine/animation/content";

// Stands for a unit's attack: the attack clip calls Attack() at the moment of the blow.
class Striker : public Component {
public:
    // Keeps the game time and not just a count, so a test can check when a blow fell as well as
    // how many there were.
    void Attack() { blows.push_back(Clock::GameSeconds()); }
    std::vector<double> blows;
};

// Registered with Striker as its base and no Attack of its own: it inherits the operation.
class Archer : public Striker {};

// Fails inside the operation itself, to show what an exception thrown during an animation event
// does to the other listeners.
class Fumbler : public Component {
public:
    void Attack() {
        // Counted before the throw, so the call is on record although it never returns normally.
        ++calls;
        throw NullReferenceError("dropped the sword");
    }
    int calls = 0;
};

// Registered, but without the operation.
class Bystander : public Component {};

class ClipPlayerTest : public ::testing::Test {
protected:
    void SetUp() override {
        // SetUp runs once per test while the registry lives on, so the same names are registered
        // again each time and the registry has to accept that.
        RegisterAnimationTypes(engine::TypeRegistry::Instance());
        auto& registry = TypeRegistry::Instance();
        registry.Register<Striker>("TestStriker").Method("Attack", &Striker::Attack);
        registry.Register<Archer>("TestArcher").Base<Striker>();
        registry.Register<Fumbler>("TestFumbler").Method("Attack", &Fumbler::Attack);
        registry.Register<Bystander>("TestBystander");
        // Must come before a test names a controller, because a name such as "Swordsman" is looked
        // up under this folder.
        AnimationControllerCache::SetAssetsFolder(kContent);
        // The sink captures the fixture, and whatever is not an error lands in warnings, whatever
        // its level.
        Log::SetSink([this](LogLevel level, std::string_view text) {
            (level == LogLevel::Error ? errors : warnings).emplace_back(text);
        });
    }
    void TearDown() override {
        // The sink points into this fixture, so it has to go before the two lists are destroyed.
        Log::SetSink({});
        AnimationControllerCache::SetAssetsFolder("assets");
    }

    // Adds the component first and hands it the controller afterwards. The name is passed on
    // unchecked, so an empty one reaches SetController too.
    ClipPlayer& MakeClipPlayer(SceneObject& go, const std::string& controller = "Swordsman") {
        auto& animator = go.AddComponent<ClipPlayer>();
        animator.SetController(controller);
        return animator;
    }

    // Declared before world, whose initialiser reads it; members are initialised in the order of
    // their declaration.
    Engine engine;
    World& world = engine.world();
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
};

// Blow n, counted from 0, is due at (n + 0.5) / speed in game seconds. At speed 2 that gives 0.25,
// 0.75, 1.25 and so on.
struct BlowCase {
    float speed;
    std::vector<double> times;  // the attack clip is 1 s long with its blow at 0.5 s
};

TEST_F(ClipPlayerTest, AttackEventsLandAtTheirTimesAndScaleWithSpeed) {
    const BlowCase cases[] = {
        {1.0f, {0.5, 1.5, 2.5}},
        {2.0f, {0.25, 0.75, 1.25, 1.75, 2.25, 2.75}},
        {0.5f, {1.0}},
    };
    for (const BlowCase& c : cases) {
        SCOPED_TRACE("speed " + std::to_string(c.speed));
        Engine run;  // a fresh clock for each speed
        SceneObject& unit = run.world().CreateSceneObject("Swordsman");
        ClipPlayer& animator = MakeClipPlayer(unit);
        auto& striker = unit.AddComponent<Striker>();
        animator.SetSpeed(c.speed);
        animator.SetBool("Attack", true);

        // The last blow at speed 2 is due at 2.75 s, some five frames before the end. The next
        // ones would come at 3.0 s for speed 0.5, 3.25 s for speed 2 and 3.5 s for speed 1, all
        // after the run.
        run.RunFrames(170);  // 2.83 seconds at 60 frames a second: no blow falls near the end

        // Has to stop the test on a mismatch, because the loop below indexes blows by the length
        // of times.
        ASSERT_EQ(striker.blows.size(), c.times.size());
        // The tolerance is one frame, with one percent on top for rounding.
        for (std::size_t i = 0; i < c.times.size(); ++i) {
            // The blow falls in the frame that carries the clip past it.
            EXPECT_NEAR(striker.blows[i], c.times[i], 1.01 / 60) << "blow " << i;
        }
    }
}

// Fumbler throws, yet the Archer and the Striker added after it still record their blow, and the
// exception ends up as a single logged error.
TEST_F(ClipPlayerTest, EveryComponentWithTheOperationHearsTheEventAndAFaultStaysWithIt) {
    SceneObject& unit = world.CreateSceneObject("unit");
    auto& fumbler = unit.AddComponent<Fumbler>();
    ClipPlayer& animator = MakeClipPlayer(unit);
    auto& archer = unit.AddComponent<Archer>();
    unit.AddComponent<Bystander>();
    auto& disabled = unit.AddComponent<Striker>();
    disabled.SetEnabled(false);
    animator.SetBool("Attack", true);

    // 31 frames are about 0.517 s, so exactly one blow has fallen; the second is due at 1.5 s.
    engine.RunFrames(31);  // past the first blow at 0.5 s

    EXPECT_EQ(fumbler.calls, 1);
    EXPECT_EQ(archer.blows.size(), 1u) << "an operation registered on the base type is found";
    EXPECT_EQ(disabled.blows.size(), 1u) << "a disabled component still hears animation events";
    ASSERT_EQ(errors.size(), 1u);
    // The line is made of the registered type name, the method, the object's name and the text of
    // the exception.
    EXPECT_EQ(errors[0], "TestFumbler.Attack on 'unit': NullReference: dropped the sword");
}

TEST_F(ClipPlayerTest, AnEventNobodyHearsIsReportedOnce) {
    SceneObject& unit = world.CreateSceneObject("lonely");
    MakeClipPlayer(unit).SetBool("Attack", true);
    unit.AddComponent<Bystander>();

    // At least the blows at 0.5 s and 1.5 s are past by then, so a single warning proves that a
    // repeat is not logged again.
    engine.RunFrames(150);  // blows at 0.5, 1.5 and 2.5 s

    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_EQ(warnings[0], "ClipPlayer on 'lonely': no component has an operation \"Attack\" for the animation event");
    EXPECT_TRUE(errors.empty());
}

// The problem is searched for anywhere in the logged line; the start of the line, which names the
// object, is checked separately.
struct BadController {
    std::string path;
    std::string problem;
};

// Setting parameters on a player without a usable controller must neither throw nor log a further
// error, and a bool that was just set still reads false.
TEST_F(ClipPlayerTest, AMissingOrBadControllerIsLoggedOnceAndLeavesTheClipPlayerInert) {
    const BadController cases[] = {
        {"Nowhere", "Nowhere.controller.json: the file cannot be read"},
        {"Broken", "Broken.controller.json: states[0].clip.length: must be greater than 0"},
        {"", "no controller is set"},
    };
    for (const BadController& c : cases) {
        SCOPED_TRACE(c.path);
        // The list is shared by all cases, and the knights of earlier cases stay in the world. One
        // error per case therefore also shows that the older knights do not log again during the
        // later frames.
        errors.clear();
        SceneObject& unit = world.CreateSceneObject("Knight " + c.path);
        ClipPlayer& animator = MakeClipPlayer(unit, c.path);
        auto& striker = unit.AddComponent<Striker>();
        animator.SetBool("Attack", true);
        animator.SetTrigger("Death");

        // 1.5 s, well past the 0.5 s at which a working attack clip would have struck.
        engine.RunFrames(90);

        EXPECT_EQ(animator.runtime(), nullptr);
        EXPECT_FALSE(animator.GetBool("Attack"));
        EXPECT_TRUE(striker.blows.empty());
        ASSERT_EQ(errors.size(), 1u);
        // rfind with start position 0 can match only at the very beginning, so this is a prefix
        // test.
        EXPECT_EQ(errors[0].rfind("ClipPlayer on 'Knight " + c.path + "':", 0), 0u) << errors[0];
        EXPECT_NE(errors[0].find(c.problem), std::string::npos) << errors[0];
    }
}

TEST_F(ClipPlayerTest, ParametersAndTriggersDriveTheController) {
    SceneObject& unit = world.CreateSceneObject("unit");
    ClipPlayer& animator = MakeClipPlayer(unit);
    EXPECT_TRUE(animator.GetBool("Idle")) << "parameters start at the controller's defaults";

    animator.SetBool("Idle", false);
    engine.RunFrame();
    EXPECT_EQ(animator.runtime()->CurrentState().name, "Walk");
    EXPECT_FALSE(animator.GetBool("Idle"));

    animator.SetTrigger("Death");
    // Set and reset fall between the same two frames, so the trigger is gone before the controller
    // moves on.
    animator.ResetTrigger("Death");
    engine.RunFrame();
    EXPECT_EQ(animator.runtime()->CurrentState().name, "Walk") << "a reset trigger takes no transition";

    animator.SetTrigger("Death");
    engine.RunFrame();
    EXPECT_EQ(animator.runtime()->CurrentState().name, "Death");
}

TEST_F(ClipPlayerTest, DeactivationReturnsToTheDefaultStateAndKeepsTheSpeed) {
    SceneObject& unit = world.CreateSceneObject("unit");
    ClipPlayer& animator = MakeClipPlayer(unit);
    animator.SetSpeed(1.5f);
    // Both changes are made before the one frame runs. The result is Death and not Walk, the state
    // that Idle = false leads to by itself.
    animator.SetTrigger("Death");
    animator.SetBool("Idle", false);
    engine.RunFrame();
    ASSERT_EQ(animator.runtime()->CurrentState().name, "Death");

    // No frame runs between the two calls or after them, so switching the object off and on must
    // itself bring back the default state and the parameter defaults.
    unit.SetActive(false);
    unit.SetActive(true);
    EXPECT_EQ(animator.runtime()->CurrentState().name, "Idle");
    EXPECT_TRUE(animator.GetBool("Idle"));
    EXPECT_FLOAT_EQ(animator.speed(), 1.5f);
}

TEST_F(ClipPlayerTest, ClipPlayersOfOneControllerShareOneReading) {
    ClipPlayer& first = MakeClipPlayer(world.CreateSceneObject("a"));
    ClipPlayer& second = MakeClipPlayer(world.CreateSceneObject("b"));
    ASSERT_NE(first.runtime(), nullptr);
    ASSERT_NE(second.runtime(), nullptr);
    // Compares addresses: the two players must use the very same controller object, not two equal
    // ones.
    EXPECT_EQ(&first.runtime()->Controller(), &second.runtime()->Controller());

    // The folder is the same as before, so the call alone makes the cache read again. The first
    // player's controller is still used below and must survive it.
    AnimationControllerCache::SetAssetsFolder(kContent);
    ClipPlayer& third = MakeClipPlayer(world.CreateSceneObject("c"));
    ASSERT_NE(third.runtime(), nullptr);
    EXPECT_NE(&third.runtime()->Controller(), &first.runtime()->Controller())
        << "a new assets folder reads the files again";
}

TEST_F(ClipPlayerTest, CloningCopiesTheControllerAndTheSpeedButNotThePlayback) {
    SceneObject& original = world.CreateSceneObject("unit");
    ClipPlayer& animator = MakeClipPlayer(original);
    animator.SetSpeed(2);
    // Changes the original away from the default, so that a copied parameter value would show up
    // as false in the clone.
    animator.SetBool("Idle", false);

    ClipPlayer& copy = world.Clone(animator);

    EXPECT_EQ(copy.controllerPath(), "Swordsman");
    EXPECT_FLOAT_EQ(copy.speed(), 2);
    EXPECT_TRUE(copy.GetBool("Idle")) << "the copy starts from the controller's defaults";
    ASSERT_NE(TypeRegistry::Instance().Find("ClipPlayer"), nullptr);
}

}  // namespace
}  // namespace engine
