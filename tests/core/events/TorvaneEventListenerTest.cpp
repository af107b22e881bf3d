/*
 * Exercises the link between listener components and the channel they hear, with a real engine
 * driving activation. Switching a listener's object on or off, or disabling the component, changes
 * the channel's list, and the tests compare that list in order. Other tests call the channel's add
 * and remove directly on listeners that are still inactive, so the list holds just what the test
 * put there.
 */
#include "core/events/TorvaneEventListener.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "core/events/Channels.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"

namespace TorvaneInt::EventSystem {
namespace {

class TorvaneEventListenerTest : public ::testing::Test {
protected:
    // A listener on an object that is not active yet, wired to the test channel.
    TorvaneEventListener& Listener(const char* name, BaseTorvaneEvent* channelToHear) {
        engine::SceneObject& go = engine.world().CreateSceneObject(name);
        // Switched off before the component is added, so torvaneEvent is set by the time
        // activation uses it; activating with a null channel throws.
        go.SetActive(false);
        auto& listener = go.AddComponent<TorvaneEventListener>();
        listener.torvaneEvent = channelToHear;
        return listener;
    }

    std::vector<TorvaneEventListener*> Registered() const {
        std::vector<TorvaneEventListener*> registered;
        for (const auto& listener : channel.Listeners()) {
            registered.push_back(listener.Get());
        }
        return registered;
    }

    // Members initialise in declaration order, and Listener() uses the engine's world, so the
    // engine must stay above the two listeners.
    engine::Engine engine;
    IntEvent channel;
    TorvaneEventListener& first = Listener("first", &channel);
    TorvaneEventListener& second = Listener("second", &channel);
};

using Listeners = std::vector<TorvaneEventListener*>;

TEST_F(TorvaneEventListenerTest, ActivationJoinsAndDeactivationLeavesItsChannel) {
    EXPECT_EQ(Registered(), Listeners{});
    first.sceneObject().SetActive(true);
    second.sceneObject().SetActive(true);
    EXPECT_EQ(Registered(), (Listeners{&first, &second}));

    first.sceneObject().SetActive(false);
    EXPECT_EQ(Registered(), Listeners{&second});
    second.SetEnabled(false);
    EXPECT_EQ(Registered(), Listeners{});
}

TEST_F(TorvaneEventListenerTest, DuplicatesAreKeptAndRemovalTakesTheFirst) {
    channel.AddListener(&first);
    channel.AddListener(&second);
    channel.AddListener(&first);

    // From first, second, first the entry at index 0 goes, leaving second, first; dropping the
    // last one would leave first, second.
    channel.RemoveListener(&first);
    EXPECT_EQ(Registered(), (Listeners{&second, &first}));

    TorvaneEventListener& stranger = Listener("stranger", nullptr);
    channel.RemoveListener(&stranger);
    EXPECT_EQ(Registered(), (Listeners{&second, &first}));
}

TEST_F(TorvaneEventListenerTest, NullOrDestroyedListenerIsRefused) {
    const engine::Ref<TorvaneEventListener> destroyed = &Listener("doomed", &channel);
    engine.world().Destroy(&destroyed->sceneObject());
    engine.RunFrame();
    // The "destroyed" cases below mean something only once the Ref tests false.
    ASSERT_FALSE(destroyed);

    // One entry is present beforehand, so a refused call that altered the list would show.
    channel.AddListener(&first);
    struct Case {
        const char* name;
        std::function<void()> call;
    };
    const Case cases[] = {
        {"add null", [&] { channel.AddListener(nullptr); }},
        {"add destroyed", [&] { channel.AddListener(destroyed); }},
        {"remove null", [&] { channel.RemoveListener(nullptr); }},
        {"remove destroyed", [&] { channel.RemoveListener(destroyed); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            c.call();
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), "listener");
        }
        EXPECT_EQ(Registered(), Listeners{&first});
    }
}

TEST_F(TorvaneEventListenerTest, ListenerWithoutChannelFailsAndTheEngineLogsIt) {
    std::vector<std::string> logged;
    engine::Log::SetSink([&](engine::LogLevel, std::string_view line) { logged.emplace_back(line); });
    TorvaneEventListener& unwired = Listener("unwired", nullptr);
    EXPECT_THROW(unwired.OnActivate(), engine::NullReferenceError);
    unwired.sceneObject().SetActive(true);
    // The sink holds a reference to the local vector, so it is replaced before that vector goes
    // out of scope.
    engine::Log::SetSink({});
    ASSERT_EQ(logged.size(), 1u);
    EXPECT_NE(logged[0].find("NullReference"), std::string::npos);
}

}  // namespace
}  // namespace TorvaneInt::EventSystem
