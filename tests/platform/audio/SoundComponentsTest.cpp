/*
 * Exercises the two components that play a bound sound, one on a button's click and one on an
 * effect's start or a call by method name. A test builds an inactive object, sets the component's
 * fields by name, and activates the object before it triggers anything. PlayingCount tells how
 * many plays of one sound are going on, while out->played() grows with each start, so it also
 * shows that nothing new was played.
 */
#include <gtest/gtest.h>

#include "platform/audio/SoundOnClick.h"
#include "platform/audio/SoundOnEvent.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/effects/EffectsTypes.h"
#include "platform/engine/effects/ParticleEmitter.h"
#include "platform/ui/widgets/Button.h"
#include "platform/ui/widgets/WidgetTypes.h"
#include "tests/platform/audio/AudioFixture.h"
#include "tests/support/FieldSetter.h"

namespace audio::testing {

namespace {

using testing_support::SetField;

class SoundComponentsTest : public AudioFixture {
protected:
    // Runs before each test against the same registry instance, so registering these types again
    // must be accepted.
    void SetUp() override {
        AudioFixture::SetUp();
        toolkit::RegisterWidgetTypes(engine::TypeRegistry::Instance());
        engine::RegisterEffectsTypes(engine::TypeRegistry::Instance());
    }

    // An inactive object, so that fields are set before its components wake.
    engine::SceneObject& Inactive(const char* name) {
        engine::SceneObject& object = world.CreateSceneObject(name);
        object.SetActive(false);
        return object;
    }
};

TEST_F(SoundComponentsTest, AClickPlaysTheBoundSoundWhileTheComponentIsEnabled) {
    engine::SceneObject& object = Inactive("Play");
    auto& button = object.AddComponent<toolkit::Button>();
    auto& sound = object.AddComponent<SoundOnClick>();
    SetField<std::string>(sound, "_sound", "click");
    object.SetActive(true);

    button.Click();
    EXPECT_EQ(manager->PlayingCount("click"), 1);
    // Disabled, the component must ignore the click, so the played list stays at one entry until
    // it is enabled again.
    sound.SetEnabled(false);
    button.Click();
    EXPECT_EQ(out->played().size(), 1u);
    sound.SetEnabled(true);
    button.Click();
    EXPECT_EQ(out->played().size(), 2u);
}

TEST_F(SoundComponentsTest, AClipEventByNameAndAnEffectsPlayEachPlayTheSoundOnce) {
    engine::SceneObject& object = Inactive("Unit");
    auto& effect = object.AddComponent<engine::ParticleEmitter>();
    // Keeps activation from starting the effect, which would add a play to the counts below.
    effect.SetPlayOnCreate(false);
    auto& sound = object.AddComponent<SoundOnEvent>();
    SetField<std::string>(sound, "_sound", "boom");
    SetField(sound, "_effect", engine::Ref<engine::ParticleEmitter>(&effect));
    object.SetActive(true);

    // As an animation clip event reaches it.
    const engine::NamedMethod* method = engine::TypeRegistry::Instance().TypeOf(sound)->FindMethod("PlaySound");
    ASSERT_NE(method, nullptr);
    (*method)(sound);
    EXPECT_EQ(manager->PlayingCount("boom"), 1);

    effect.Play();
    effect.Play();  // already playing: no new start, no new sound
    EXPECT_EQ(manager->PlayingCount("boom"), 2);
    // Stopping first makes the next Play a real start, so the disabled component is the one reason
    // left for the silence.
    effect.Stop();
    sound.SetEnabled(false);
    effect.Play();
    EXPECT_EQ(out->played().size(), 2u);
}

TEST_F(SoundComponentsTest, AnEffectPlaysOnWhenItsSoundCannot) {
    engine::SceneObject& object = Inactive("Spark");
    auto& effect = object.AddComponent<engine::ParticleEmitter>();
    effect.SetPlayOnCreate(false);
    auto& sound = object.AddComponent<SoundOnEvent>();
    // This sound cannot be played: the direct PlaySound call below throws, while the same failure
    // during effect.Play() must not reach the caller or stop the effect.
    SetField<std::string>(sound, "_sound", "roar");
    SetField(sound, "_effect", engine::Ref<engine::ParticleEmitter>(&effect));
    object.SetActive(true);

    EXPECT_NO_THROW(effect.Play());
    EXPECT_TRUE(effect.isPlaying());
    EXPECT_THROW(sound.PlaySound(), engine::ArgumentError);
    EXPECT_TRUE(out->played().empty());
}

}  // namespace

}  // namespace audio::testing
