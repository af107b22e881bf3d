/*
 * Runs each kind of tweener on the value it moves and checks that the ends are met exactly, that
 * angles are blended as angles, and which component is picked as the target. The kKinds table
 * pairs a function that sets up an object with one that checks what it shows, and the first test
 * takes every entry through a rewind, a forward and a reverse run. Time passes only through
 * engine.RunFrames, at 60 frames a second. The sprite cases are compiled in only with
 * KARVOLD_UI_TWEEN_SPRITES.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/tween/AlphaTweener.h"
#include "platform/ui/tween/ColorTweener.h"
#include "platform/ui/tween/PositionTweener.h"
#include "platform/ui/tween/RotationTweener.h"
#include "platform/ui/tween/ScaleTweener.h"
#include "tests/platform/ui/tween/TweenTestSupport.h"
#if KARVOLD_UI_TWEEN_SPRITES
#include "platform/engine/effects/WorldSprite.h"
#endif

namespace toolkit::testing {
namespace {

using engine::Color;
using engine::Quaternion;
using engine::SceneObject;
using engine::Vector3;

#if KARVOLD_UI_TWEEN_SPRITES
// The channels differ from a plain white, so an alpha tween that also touched the colour would be
// noticed.
constexpr Color kSpriteTint{0.8f, 0.1f, 0.1f, 1};
#endif

// Plain function pointers, so the lambdas in the table can't capture anything: each finds its
// target again through the object it is given.
struct KindCase {
    const char* name;
    // Adds the tweener, with both ends set, and whatever it works on.
    Tweener& (*make)(SceneObject&);
    // Whether the object shows the tweener's start value (or its end value) exactly.
    bool (*shows)(const SceneObject&, bool end);
};

// T is deduced from `from` alone, which is why the table names the type there and can pass `to` as
// a bare braced list.
template <class Tween, class T>
Tween& AddTween(SceneObject& object, T from, T to) {
    auto& tween = object.AddComponent<Tween>();
    tween.SetFrom(from);
    tween.SetTo(to);
    // A quarter of a second is 15 frames, so the runs of 20 frames below finish with a few to
    // spare.
    tween.SetDuration(0.25f);
    return tween;
}

const KindCase kKinds[] = {
    {"position",
     [](SceneObject& o) -> Tweener& {
         // Values such as 0.1 and 2.9 have no exact float form, so start + (end - start) can miss
         // the end by a rounding. The end must come out as it was set.
         return AddTween<PositionTweener>(o, Vector3{0.1f, 0.2f, 0.3f}, {0.7f, -1.3f, 2.9f});
     },
     [](const SceneObject& o, bool end) {
         return o.transform().localPosition() == (end ? Vector3{0.7f, -1.3f, 2.9f} : Vector3{0.1f, 0.2f, 0.3f});
     }},
    {"rotation",
     [](SceneObject& o) -> Tweener& {
         return AddTween<RotationTweener>(o, Vector3{10, 20, 30}, {-40, 200.3f, 75});
     },
     [](const SceneObject& o, bool end) {
         // The expected rotation is built from the same angles. Angles read back from a quaternion
         // need not be the ones put in, as different angles can mean one rotation.
         return o.transform().localRotation() ==
                Quaternion::Euler(end ? Vector3{-40, 200.3f, 75} : Vector3{10, 20, 30});
     }},
    {"scale",
     [](SceneObject& o) -> Tweener& {
         return AddTween<ScaleTweener>(o, Vector3{1, 1, 1}, {0.3f, 2.5f, 1.7f});
     },
     [](const SceneObject& o, bool end) {
         return o.transform().localScale() == (end ? Vector3{0.3f, 2.5f, 1.7f} : Vector3{1, 1, 1});
     }},
    {"alpha",
     [](SceneObject& o) -> Tweener& {
         o.AddComponent<FakeAlphaTarget>();
         return AddTween<AlphaTweener>(o, 0.15f, 0.85f);
     },
     [](const SceneObject& o, bool end) { return o.GetComponent<FakeAlphaTarget>()->alpha == (end ? 0.85f : 0.15f); }},
    {"colour",
     [](SceneObject& o) -> Tweener& {
         o.AddComponent<FakeColorTarget>();
         return AddTween<ColorTweener>(o, Color{0.1f, 0.2f, 0.3f, 0.4f}, {0.9f, 0.7f, 0.55f, 1});
     },
     [](const SceneObject& o, bool end) {
         return o.GetComponent<FakeColorTarget>()->color ==
                (end ? Color{0.9f, 0.7f, 0.55f, 1} : Color{0.1f, 0.2f, 0.3f, 0.4f});
     }},
#if KARVOLD_UI_TWEEN_SPRITES
    {"alpha of a sprite",
     [](SceneObject& o) -> Tweener& {
         o.AddComponent<engine::WorldSprite>().SetColor(kSpriteTint);
         return AddTween<AlphaTweener>(o, 0.0f, 0.7f);
     },
     [](const SceneObject& o, bool end) {
         // Only the alpha may move: red, green and blue must still be those of the tint.
         Color expected = kSpriteTint;
         expected.a = end ? 0.7f : 0.0f;
         return o.GetComponent<engine::WorldSprite>()->color() == expected;
     }},
    {"colour of a sprite",
     [](SceneObject& o) -> Tweener& {
         // No tint is set first, since a colour tween writes all four channels, alpha from 0 to
         // 0.6 included.
         o.AddComponent<engine::WorldSprite>();
         return AddTween<ColorTweener>(o, Color{0.8f, 0.1f, 0.1f, 0}, {0.2f, 0.9f, 0.3f, 0.6f});
     },
     [](const SceneObject& o, bool end) {
         return o.GetComponent<engine::WorldSprite>()->color() ==
                (end ? Color{0.2f, 0.9f, 0.3f, 0.6f} : Color{0.8f, 0.1f, 0.1f, 0});
     }},
#endif
};

class TweenKindsTest : public TweenTest {};

TEST_F(TweenKindsTest, EachKindShowsItsStartAndEndExactlyOnItsValue) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // All kinds share one world, so each gets an object of its own, free of the other kinds'
        // tweeners and targets.
        SceneObject& object = world.CreateSceneObject(kind.name);
        Tweener& tween = kind.make(object);

        // The start value has to show at once, before any frame has run.
        tween.Rewind();
        EXPECT_TRUE(kind.shows(object, false)) << "after a reset";

        tween.Play(engine::TweenDirection::Forward);
        engine.RunFrames(20);
        EXPECT_TRUE(kind.shows(object, true)) << "after playing forward";
        // A finished tweener switches itself off; Play has to wake it again for the reverse run.
        EXPECT_FALSE(tween.IsEnabled());

        tween.Play(engine::TweenDirection::Reverse);
        engine.RunFrames(20);
        EXPECT_TRUE(kind.shows(object, false)) << "after playing in reverse";
    }
}

TEST_F(TweenKindsTest, RotationBlendsTheAnglesSoAWholeTurnTurns) {
    // As rotations, 0 and 360 degrees are the same, so only blending the angles passes through
    // 180.
    auto& tween = AddTween<RotationTweener>(widget, Vector3{0, 0, 0}, Vector3{0, 360, 0});
    tween.SetDuration(1);
    tween.Play(engine::TweenDirection::Forward);

    engine.RunFrames(30);  // half way: facing backwards, where blending the rotations would not have moved at all

    // A frame is 6 degrees, and being one off would give about -0.9945, outside the tolerance.
    EXPECT_NEAR(widget.transform().forward().z, -1, 1e-3f);
}

TEST_F(TweenKindsTest, ValuesAreReadFromTheTarget) {
    auto& target = widget.AddComponent<FakeColorTarget>();
    widget.AddComponent<FakeAlphaTarget>().alpha = 0.25f;
    target.color = {0.5f, 0.5f, 0.5f, 0.5f};
    widget.transform().SetLocalPosition({1, 2, 3});
    widget.transform().SetLocalScale({2, 2, 2});

    // No ends are set and no frame runs, so these values can only come from what the widget holds.
    EXPECT_EQ(widget.AddComponent<AlphaTweener>().value(), 0.25f);
    EXPECT_EQ(widget.AddComponent<ColorTweener>().value(), target.color);
    EXPECT_EQ(widget.AddComponent<PositionTweener>().value(), (Vector3{1, 2, 3}));
    EXPECT_EQ(widget.AddComponent<ScaleTweener>().value(), (Vector3{2, 2, 2}));
}

#if KARVOLD_UI_TWEEN_SPRITES
TEST_F(TweenKindsTest, AnAlphaOrColourTargetComesBeforeASprite) {
    // The sprite is added first, so the targets can't win merely by being the earlier components.
    auto& sprite = widget.AddComponent<engine::WorldSprite>();
    sprite.SetColor(kSpriteTint);
    auto& alphaTarget = widget.AddComponent<FakeAlphaTarget>();
    auto& colorTarget = widget.AddComponent<FakeColorTarget>();
    AddTween<AlphaTweener>(widget, 1.0f, 0.0f).Play(engine::TweenDirection::Forward);
    AddTween<ColorTweener>(widget, Color{1, 1, 1, 1}, Color{0, 0, 1, 1}).Play(engine::TweenDirection::Forward);

    engine.RunFrames(20);

    EXPECT_EQ(alphaTarget.alpha, 0);
    EXPECT_EQ(colorTarget.color, (Color{0, 0, 1, 1}));
    EXPECT_EQ(sprite.color(), kSpriteTint);
}
#endif

TEST_F(TweenKindsTest, WithNothingToFadeOrTintATweenerWarnsOnceAndStillFinishes) {
    std::vector<std::string> warnings;
    // The sink holds a reference to the local `warnings`, so it has to be removed before the test
    // returns. That is done ahead of the ASSERT below, which may leave early.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(text);
    });
    auto& alpha = AddTween<AlphaTweener>(widget, 0.0f, 1.0f);
    auto& color = AddTween<ColorTweener>(widget, Color{0, 0, 0, 1}, Color{1, 1, 1, 1});
    // Attached before Play, so that no finish is missed.
    TweenRecorder alphaRecorder(alpha);
    TweenRecorder colorRecorder(color);
    alpha.Play(engine::TweenDirection::Forward);
    color.Play(engine::TweenDirection::Forward);

    engine.RunFrames(20);
    engine::Log::SetSink({});

    EXPECT_EQ(alphaRecorder.finishes, 1);
    EXPECT_EQ(colorRecorder.finishes, 1);
    // With no target to read from, the tweener still reports the value it reached.
    EXPECT_EQ(alpha.value(), 1);
    EXPECT_EQ(color.value(), (Color{1, 1, 1, 1}));
    // Two in 20 frames: one from each tweener, not one a frame. An ASSERT, because the next lines
    // index both.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("AlphaTweener on 'widget' has nothing to fade"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("ColorTweener on 'widget' has nothing to tint"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace toolkit::testing
