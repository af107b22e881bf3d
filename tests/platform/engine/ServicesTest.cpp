/*
 * Checks the lookup order of services: an object provided to a Services instance is found before
 * the process-wide installed one, and providing null uncovers the installed one again. Find
 * reports absence as null, while Get throws with the caller's message. The fixture installs its
 * own object around each test, so tests compare addresses to tell which source answered.
 */
#include "platform/engine/Services.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"

namespace engine {
namespace {

struct Texts {
    std::string language;
};

// Installs a process-wide Texts for the test's length, as a test fixture would.
class ServicesTest : public ::testing::Test {
protected:
    void SetUp() override { Installed<Texts>::Use(&installed); }
    // The installed pointer refers to a member of this fixture, so it is cleared before the
    // fixture is destroyed.
    void TearDown() override { Installed<Texts>::Use(nullptr); }
    Texts installed{"EN"};
};

TEST_F(ServicesTest, WhatTheHostHandsOverWinsOverWhatIsInstalledAndCanBeTakenBack) {
    Services services;
    EXPECT_EQ(services.Find<Texts>(), &installed) << "nothing handed over: the installed one";
    Texts handed{"RU"};
    services.Provide(&handed);
    EXPECT_EQ(&services.Get<Texts>("no texts"), &handed);
    // The type is spelled out because it cannot be deduced from nullptr.
    services.Provide<Texts>(nullptr);
    EXPECT_EQ(services.Find<Texts>(), &installed);
}

TEST_F(ServicesTest, NoneAtAllIsAnInvalidOperationWithTheCallersMessage) {
    Installed<Texts>::Use(nullptr);
    const Services services;
    EXPECT_EQ(services.Find<Texts>(), nullptr);
    try {
        services.Get<Texts>("no texts are in use");
        FAIL() << "expected InvalidOperationError";
    } catch (const InvalidOperationError& e) {
        EXPECT_STREQ(e.what(), "no texts are in use");
    }
}

TEST_F(ServicesTest, EachWorldHasItsOwn) {
    Engine first;
    Engine second;
    Texts handed{"RU"};
    first.world().services().Provide(&handed);
    EXPECT_EQ(first.world().services().Find<Texts>(), &handed);
    EXPECT_EQ(second.world().services().Find<Texts>(), &installed);
}

}  // namespace
}  // namespace engine
