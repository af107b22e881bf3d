/*
 * Checks which addresses a HostState hands to its launcher, and how the static Host functions
 * forward to the state installed with Use. The launcher is a lambda that records its arguments, so
 * no program starts, and the fixture also captures the log lines that refusals write.
 */
#include "platform/engine/device/Host.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/engine/Errors.h"
#include "tests/platform/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

class HostTest : public ::testing::Test {
protected:
    HostState MakeState(bool launcherSucceeds = true) {
        // The lambda holds the fixture's this, so a state must not outlive its test. It records
        // before it answers, which is why a failing launcher still leaves an entry in launched.
        return HostState([this, launcherSucceeds](const std::vector<std::string>& arguments) {
            launched.push_back(arguments);
            return launcherSucceeds;
        });
    }

    std::vector<std::vector<std::string>> launched;
    testing::LogCapture log;
};

TEST_F(HostTest, HandsWebAddressesToTheDesktopOpenerAsOneArgument) {
    HostState application = MakeState();
    // The scheme matches in either case, and the address goes on unchanged. Shell characters are
    // plain text here because the address is one element of an argument list.
    const char* accepted[] = {
        "https://example.org/a",
        "http://localhost:8080/path?q=1&r=2#part",
        "HTTPS://Example.org",
        "HtTp://x.y/%20;$(not-a-command)",
    };
    for (const char* url : accepted) {
        launched.clear();
        EXPECT_TRUE(application.OpenAddress(url)) << url;
        EXPECT_EQ(launched, (std::vector<std::vector<std::string>>{{"xdg-open", url}})) << url;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(HostTest, RefusesEverythingElseAndLogsIt) {
    HostState application = MakeState();
    // These are std::string, not char pointers, because one address holds a zero byte. Its
    // explicit length of 22 is 20 characters of address, the zero and the x; without it the text
    // would end at the zero.
    const std::string refused[] = {
        "file:///etc/passwd",
        "javascript:alert(1)",
        "JavaScript://example.org/%0Aalert(1)",
        "https://example.org/a b",
        " https://example.org",
        "https://example.org/\n",
        "https://example.org/\t",
        "https://example.org/\x7f",
        std::string("https://example.org/\0x", 22),
        "https://пример.рф",
        "ftp://example.org",
        "mailto:someone@example.org",
        "http:example.org",
        "https://",
        "http:///path",
        "https:?q",
        "",
    };
    for (const std::string& url : refused) {
        log.lines.clear();
        EXPECT_FALSE(application.OpenAddress(url)) << url;
        ASSERT_EQ(log.lines.size(), 1u) << url;
        EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
        for (const char c : log.lines[0].second) {
            EXPECT_GE(static_cast<unsigned char>(c), 0x20) << "the log line keeps control characters out";
        }
    }
    EXPECT_TRUE(launched.empty());
    // The list must end with the empty address: the log is cleared before each one, so only the
    // last warning is left to look at.
    EXPECT_EQ(log.lines.back().second.find("Refused to open ''"), 0u) << log.lines.back().second;
}

TEST_F(HostTest, ReportsALauncherThatFails) {
    HostState application = MakeState(false);
    EXPECT_FALSE(application.OpenAddress("https://example.org"));
    EXPECT_EQ(launched.size(), 1u);
}

TEST_F(HostTest, TargetFrameRateIsThePlatformDefaultUntilSet) {
    HostState application = MakeState();
    EXPECT_EQ(application.TargetFrameRate(), -1);

    Host::Use(&application);
    Host::SetTargetFrameRate(30);
    EXPECT_EQ(application.TargetFrameRate(), 30);
    EXPECT_EQ(Host::TargetFrameRate(), 30);
    EXPECT_TRUE(Host::OpenAddress("https://example.org"));
    EXPECT_EQ(launched.size(), 1u);

    // Host keeps pointing at the local state until told otherwise, so it is detached before that
    // state goes out of scope. From then on the static calls throw.
    Host::Use(nullptr);
    EXPECT_EQ(Host::Current(), nullptr);
    EXPECT_THROW(Host::TargetFrameRate(), InvalidOperationError);
    EXPECT_THROW(Host::OpenAddress("https://example.org"), InvalidOperationError);
}

}  // namespace
}  // namespace engine
