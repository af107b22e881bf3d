/*
 * Runs the concrete tweeners against real objects and checks what ends up on the transform, the
 * alpha or colour target, or the sprite. A table gives each kind a function that sets it up and
 * one that tests for its start or end value, so a single test can play them all forward and back.
 * Separate tests cover rotation through a full turn, reading the current value, which component is
 * driven when there are several, and having none. Time passes only through RunFrames, at 60 frames
 * a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/Log.h"
#include "platform/engine/Math.h"
#include "platform/engine/Transform.h"
#include "platform/ui/tween/TweenAlpha.h"
#include "platform/ui/tween/TweenColor.h"
#include "platform/ui/tween/TweenPosition.h"
#include "platform/ui/tween/TweenRotation.h"
#include "platform/ui/tween/TweenScale.h"
#include "tests/platform/ui/tween/TweenTestSupport.h"
#if KARVOLD_UI_TWEEN_SPRITES
#include "platform/engine/effects/SpriteRenderer.h"
#endif

namespace toolkit::testing {
namespace {

using engine::Color;
using engine::GameObject;
using engine::Quaternion;
using engine::Vector3;

#if KARVOLD_UI_TWEEN_SPRITES
// Not white, so that an alpha tween that disturbed the other channels would be noticed.
constexpr Color kSpriteTint{0.8f, 0.1f, 0.1f, 1};
#endif

// Plain function pointers are enough because the lambdas in the table capture nothing.
struct KindCase {
    const char* name;
    // Adds the tweener, with both ends set, and whatever it works on.
    UITweener& (*make)(GameObject&);
    // Whether the object shows the tweener's start value (or its end value) exactly.
    bool (*shows)(const GameObject&, bool end);
};

// T is deduced from the first value alone, since a bare braced list takes no part in deduction.
// That is why calls spell out Vector3{...} or Color{...} for the start and may leave the end as
// {...}. Tween cannot be deduced and has to be named.
template <class Tween, class T>
Tween& AddTween(GameObject& object, T from, T to) {
    auto& tween = object.AddComponent<Tween>();
    tween.SetFrom(from);
    tween.SetTo(to);
    // A quarter of a second is 15 frames, so the 20 frames run by the tests leave a margin of
    // five.
    tween.SetDuration(0.25f);
    return tween;
}

// The shows functions compare with ==, without a tolerance. Values such as 0.7 and 2.9 have no
// exact binary form, so an end worked out as from + (to - from) could be off in the last bit and
// fail. A new kind belongs here with both of its functions.
const KindCase kKinds[] = {
    {"position",
     [](GameObject& o) -> UITweener& {
         return AddTween<TweenPosition>(o, Vector3{0.1f, 0.2f, 0.3f}, {0.7f, -1.3f, 2.9f});
     },
     [](const GameObject& o, bool end) {
         return o.transform().localPosition() == (end ? Vector3{0.7f, -1.3f, 2.9f} : Vector3{0.1f, 0.2f, 0.3f});
     }},
    {"rotation",
     [](GameObject& o) -> UITweener& {
         return AddTween<TweenRotation>(o, Vector3{10, 20, 30}, {-40, 200.3f, 75});
     },
     [](const GameObject& o, bool end) {
         // The tween holds Euler angles but the transform a quaternion, so the expected angles go
         // through the same conversion before comparing.
         return o.transform().localRotation() ==
                Quaternion::Euler(end ? Vector3{-40, 200.3f, 75} : Vector3{10, 20, 30});
     }},
    {"scale",
     [](GameObject& o) -> UITweener& {
         return AddTween<TweenScale>(o, Vector3{1, 1, 1}, {0.3f, 2.5f, 1.7f});
     },
     [](const GameObject& o, bool end) {
         return o.transform().localScale() == (end ? Vector3{0.3f, 2.5f, 1.7f} : Vector3{1, 1, 1});
     }},
    {"alpha",
     [](GameObject& o) -> UITweener& {
         o.AddComponent<FakeAlphaTarget>();
         return AddTween<TweenAlpha>(o, 0.15f, 0.85f);
     },
     [](const GameObject& o, bool end) { return o.GetComponent<FakeAlphaTarget>()->alpha == (end ? 0.85f : 0.15f); }},
    {"colour",
     [](GameObject& o) -> UITweener& {
         o.AddComponent<FakeColorTarget>();
         return AddTween<TweenColor>(o, Color{0.1f, 0.2f, 0.3f, 0.4f}, {0.9f, 0.7f, 0.55f, 1});
     },
     [](const GameObject& o, bool end) {
         return o.GetComponent<FakeColorTarget>()->color ==
                (end ? Color{0.9f, 0.7f, 0.55f, 1} : Color{0.1f, 0.2f, 0.3f, 0.4f});
     }},
#if KARVOLD_UI_TWEEN_SPRITES
    {"alpha of a sprite",
     [](GameObject& o) -> UITweener& {
         o.AddComponent<engine::SpriteRenderer>().SetColor(kSpriteTint);
         return AddTween<TweenAlpha>(o, 0.0f, 0.7f);
     },
     [](const GameObject& o, bool end) {
         Color expected = kSpriteTint;
         // Only the opacity may differ; red, green and blue must still be those of the tint.
         expected.a = end ? 0.7f : 0.0f;
         return o.GetComponent<engine::SpriteRenderer>()->color() == expected;
     }},
    {"colour of a sprite",
     [](GameObject& o) -> UITweener& {
         o.AddComponent<engine::SpriteRenderer>();
         return AddTween<TweenColor>(o, Color{0.8f, 0.1f, 0.1f, 0}, {0.2f, 0.9f, 0.3f, 0.6f});
     },
     [](const GameObject& o, bool end) {
         return o.GetComponent<engine::SpriteRenderer>()->color() ==
                (end ? Color{0.2f, 0.9f, 0.3f, 0.6f} : Color{0.8f, 0.1f, 0.1f, 0});
     }},
#endif
};

class TweenKindsTest : public TweenTest {};

TEST_F(TweenKindsTest, EachKindShowsItsStartAndEndExactlyOnItsValue) {
    for (const KindCase& kind : kKinds) {
        SCOPED_TRACE(kind.name);
        // A fresh object for each kind keeps a target or sprite added for one from being picked up
        // by another.
        GameObject& object = world.CreateGameObject(kind.name);
        UITweener& tween = kind.make(object);

        // The start value must be on the object at once, as no frame is run before the check.
        tween.ResetToBeginning();
        EXPECT_TRUE(kind.shows(object, false)) << "after a reset";

        tween.PlayForward();
        engine.RunFrames(20);
        EXPECT_TRUE(kind.shows(object, true)) << "after playing forward";
        // A tweener switches itself off when it finishes, so the PlayReverse that follows also has
        // to set it going again.
        EXPECT_FALSE(tween.IsEnabled());

        tween.PlayReverse();
        engine.RunFrames(20);
        EXPECT_TRUE(kind.shows(object, false)) << "after playing in reverse";
    }
}

TEST_F(TweenKindsTest, RotationBlendsTheAnglesSoAWholeTurnTurns) {
    auto& tween = AddTween<TweenRotation>(widget, Vector3{0, 0, 0}, Vector3{0, 360, 0});
    // Replaces the quarter second from AddTween: at one second, 30 frames are exactly half the
    // turn, 180 degrees about y, which points forward at -z.
    tween.SetDuration(1);
    tween.PlayForward();

    engine.RunFrames(30);  // half way: facing backwards, where blending the rotations would not have moved at all

    EXPECT_NEAR(widget.transform().forward().z, -1, 1e-3f);
}

TEST_F(TweenKindsTest, ValuesAreReadFromTheTarget) {
    auto& target = widget.AddComponent<FakeColorTarget>();
    // Differs from the 0.5 in the colour target's alpha, so reading opacity from the wrong
    // component would show.
    widget.AddComponent<FakeAlphaTarget>().alpha = 0.25f;
    target.color = {0.5f, 0.5f, 0.5f, 0.5f};
    widget.transform().SetLocalPosition({1, 2, 3});
    widget.transform().SetLocalScale({2, 2, 2});

    // The values are read straight after adding, with no ends set and no frame run, so they can
    // only come from the object.
    EXPECT_EQ(widget.AddComponent<TweenAlpha>().value(), 0.25f);
    EXPECT_EQ(widget.AddComponent<TweenColor>().value(), target.color);
    EXPECT_EQ(widget.AddComponent<TweenPosition>().value(), (Vector3{1, 2, 3}));
    EXPECT_EQ(widget.AddComponent<TweenScale>().value(), (Vector3{2, 2, 2}));
}

#if KARVOLD_UI_TWEEN_SPRITES
TEST_F(TweenKindsTest, AnAlphaOrColourTargetComesBeforeASprite) {
    // The sprite is added before the targets, so the result cannot be explained by the tweeners
    // taking whichever component came first.
    auto& sprite = widget.AddComponent<engine::SpriteRenderer>();
    sprite.SetColor(kSpriteTint);
    auto& alphaTarget = widget.AddComponent<FakeAlphaTarget>();
    auto& colorTarget = widget.AddComponent<FakeColorTarget>();
    AddTween<TweenAlpha>(widget, 1.0f, 0.0f).PlayForward();
    AddTween<TweenColor>(widget, Color{1, 1, 1, 1}, Color{0, 0, 1, 1}).PlayForward();

    engine.RunFrames(20);

    EXPECT_EQ(alphaTarget.alpha, 0);
    EXPECT_EQ(colorTarget.color, (Color{0, 0, 1, 1}));
    // The sprite keeps its tint throughout: a tweener drives the target in place of the sprite,
    // not both.
    EXPECT_EQ(sprite.color(), kSpriteTint);
}
#endif

TEST_F(TweenKindsTest, WithNothingToFadeOrTintATweenerWarnsOnceAndStillFinishes) {
    std::vector<std::string> warnings;
    // The tweeners look for something to drive over many frames, so collecting the warnings for
    // the whole run shows whether they repeat.
    engine::Log::SetSink([&](engine::LogLevel level, std::string_view text) {
        if (level == engine::LogLevel::Warning)
            warnings.emplace_back(text);
    });
    auto& alpha = AddTween<TweenAlpha>(widget, 0.0f, 1.0f);
    auto& color = AddTween<TweenColor>(widget, Color{0, 0, 0, 1}, Color{1, 1, 1, 1});
    TweenRecorder alphaRecorder(alpha);
    TweenRecorder colorRecorder(color);
    alpha.PlayForward();
    color.PlayForward();

    engine.RunFrames(20);
    // The sink refers to the local vector, so it is removed before that vector goes out of scope.
    engine::Log::SetSink({});

    EXPECT_EQ(alphaRecorder.finishes, 1);
    EXPECT_EQ(colorRecorder.finishes, 1);
    // With no component to hold it, the value still reaches its end in the tweener itself.
    EXPECT_EQ(alpha.value(), 1);
    EXPECT_EQ(color.value(), (Color{1, 1, 1, 1}));
    // Stops the test here if the count is wrong, since the lines below index both entries.
    ASSERT_EQ(warnings.size(), 2u);
    EXPECT_NE(warnings[0].find("TweenAlpha on 'widget' has nothing to fade"), std::string::npos) << warnings[0];
    EXPECT_NE(warnings[1].find("TweenColor on 'widget' has nothing to tint"), std::string::npos) << warnings[1];
}

}  // namespace
}  // namespace toolkit::testing
