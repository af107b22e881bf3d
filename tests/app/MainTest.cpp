#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

#include "tests/app/KarvoldRun.h"
#include "tests/support/TempFolder.h"
#include "tests/support/UnreadableFolder.h"

namespace karvold_app_test {
namespace {

using Args = std::vector<std::string>;

// A content folder of one template, its texts and an empty build list, a temporary folder for the program, a data
// folder.
class KarvoldMainTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::filesystem::create_directories(assets / "Banners");
        std::ofstream(assets / "Banners/Banner.prefab.json") << R"({"name": "Banner"})";
        std::ofstream(assets / "scenes.json") << "[]";
        std::ofstream(assets / "localization.csv") << "KEY,EN\nBANNER,Banner\n";
        std::filesystem::create_directories(tmp);
    }

    testing_support::TempFolder temp;
    const std::filesystem::path assets = temp.path() / "assets";
    const std::filesystem::path tmp = temp.path() / "tmp";
    const std::string data = (temp.path() / "data").string();
};

TEST_F(KarvoldMainTest, BadSurroundingsEndTheRunWithAMessageAndLeaveNoScratchFolder) {
    struct Case {
        const char* name;
        Args args;
        std::optional<std::string> tmpdir = std::nullopt;  // else the test's own
        std::optional<std::string> locked = std::nullopt;  // a folder under the content folder that cannot be read
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {.name = "nothing wrong", .args = {"check-content"}, .exitCode = 0, .message = "content OK: 1 files\n"},
        {.name = "no temporary folder",
         .args = {"check-content"},
         .tmpdir = "/nonexistent",
         .exitCode = 1,
         .message = "karvold: No temporary folder at '/nonexistent' (TMPDIR): No such file or directory\n"},
        {.name = "the content folder cannot be read",
         .args = {"check-content"},
         .locked = "",
         .exitCode = 1,
         .message = "assets: the folder cannot be read: Permission denied\n"},
        {.name = "a folder of the content cannot be read",
         .args = {"check-content"},
         .locked = "Banners",
         .exitCode = 1,
         .message = "assets/Banners: the folder cannot be read: Permission denied\n"},
        {.name = "headless over a content folder that cannot be read",
         .args = {"headless", "--seconds", "1", "--data-dir", data},
         .locked = "",
         .exitCode = 1,
         .message = "assets: the folder cannot be read: Permission denied\n"},
    };
    for (const Case& c : cases) {
        std::optional<testing_support::UnreadableFolder> lock;
        if (c.locked)
            lock.emplace(assets / *c.locked);
        Args args = c.args;
        args.insert(args.end(), {"--assets", assets.string()});
        const KarvoldRun run = RunKarvold(args, {{"TMPDIR", c.tmpdir.value_or(tmp.string())}});
        EXPECT_EQ(run.signal, 0) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << '\n' << run.err;
        EXPECT_NE((c.exitCode == 0 ? run.out : run.err).find(c.message), std::string::npos)
            << c.name << "\nout: " << run.out << "\nerr: " << run.err;
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << c.name;
    }
}

TEST_F(KarvoldMainTest, SecondsAreAFiniteNumberAboveZero) {
    for (const char* seconds : {"nan", "-nan", "inf", "-inf", "1e999", "1e-999", "-1", "0", "-0", "ten", "2s"}) {
        const KarvoldRun run = RunKarvold(
            {"headless", "--seconds=" + std::string(seconds), "--assets", assets.string(), "--data-dir", data});
        EXPECT_NE(run.exitCode, 0) << seconds;
        EXPECT_NE(
            run.err.find("karvold: --seconds: expected a finite number above 0, got \"" + std::string(seconds) + "\""),
            std::string::npos)
            << seconds << ": " << run.err;
        EXPECT_EQ(run.out, "") << seconds;
    }
    const KarvoldRun run =
        RunKarvold({"headless", "--seconds", "0.5", "--assets", assets.string(), "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out.rfind("ran 30 frames, ", 0), 0u) << run.out;
}

// Every mistake in a screenshot's or a window's arguments, and a missing display, is named before anything runs.
TEST_F(KarvoldMainTest, BadScreenshotAndWindowArgumentsAreNamed) {
    std::ofstream(temp.path() / "broken.input.json") << R"({"events": [{"time": "soon"}]})";
    const std::string broken = (temp.path() / "broken.input.json").string();
    const std::string out = (temp.path() / "shot.png").string();
    // SDL would fall back to a display-less driver of its own; a user without a display asked for X.
    const std::map<std::string, std::string> noDisplay = {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}};
    struct Case {
        const char* name;
        Args args;
        std::string message;
    };
    const Case cases[] = {
        {.name = "no time", .args = {"screenshot", "--out", out}, .message = "karvold: --at is required"},
        {.name = "no file", .args = {"screenshot", "--at", "2"}, .message = "karvold: --out is required"},
        {.name = "a time that is no number",
         .args = {"screenshot", "--at", "nan", "--out", out},
         .message = "--at: expected a finite number above 0, got \"nan\""},
        {.name = "a size without a height",
         .args = {"screenshot", "--at", "2", "--out", out, "--size", "640x"},
         .message = "--size: expected WIDTHxHEIGHT with each side 1 .. 16384, e.g. 1280x720, got \"640x\""},
        {.name = "a size of nothing",
         .args = {"screenshot", "--at", "2", "--out", out, "--size", "0x360"},
         .message = "got \"0x360\""},
        {.name = "a missing script",
         .args = {"screenshot", "--at", "2", "--out", out, "--input", "nowhere.json"},
         .message = "--input: File does not exist: nowhere.json"},
        {.name = "a broken script",
         .args = {"screenshot", "--at", "2", "--out", out, "--input", broken},
         .message = "broken.input.json"},
        {.name = "a folder that is not there",
         .args = {"screenshot", "--at", "2", "--out", (temp.path() / "none" / "shot.png").string()},
         .message = "karvold: --out: the folder " + (temp.path() / "none").string() + " does not exist"},
        {.name = "screenshot without a display",
         .args = {"screenshot", "--at", "2", "--out", out},
         .message = "karvold: no display: SDL cannot start its video"},
        {.name = "window without a display", .args = {}, .message = "karvold: no display: SDL cannot start its video"},
        {.name = "a window's aspect", .args = {"--aspect", "16/9"}, .message = "--aspect: expected W:H"},
        {.name = "a window's size", .args = {"--size", "big"}, .message = "--size: expected WIDTHxHEIGHT"},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.insert(args.end(), {"--assets", assets.string(), "--data-dir", data});
        const KarvoldRun run = RunKarvold(args, noDisplay);
        EXPECT_EQ(run.signal, 0) << c.name;
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\nerr: " << run.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
    }
    EXPECT_FALSE(std::filesystem::exists(data)) << "no run got as far as the player's data";
}

// The shipped game scene: the lobby opens, a tap on its settings button opens the form, a tap on the language button
// switches from English to Russian, a tap on the close button closes it; the log tells each step, in order.
TEST_F(KarvoldMainTest, AScriptedRunOpensTheSettingsFromTheLobbySwitchesTheLanguageAndClosesThem) {
    const std::string script = std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/settings-language.input.json";
    const KarvoldRun run = RunKarvold({"headless", "--seconds", "4", "--input", script, "--assets",
                                       std::string(KARVOLD_SOURCE_DIR) + "/assets", "--data-dir", data},
                                      {{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    std::size_t at = 0;
    for (const char* line : {"[info] screen opened: LobbyScreen", "[info] form opened: SettingsForm",
                             "[info] language: RU", "[info] form closed: SettingsForm"}) {
        at = run.err.find(line, at);
        ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" in order in:\n" << run.err;
    }
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    std::ifstream prefs(std::filesystem::path(data) / "prefs.json");
    const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find(R"(\"Language\":\"RU\")"), std::string::npos) << stored;
}

// The shipped game played through by touches only, from start-up back to the lobby: a crowd of swordsmen laid down
// in one drag takes the first stage and the lobby then shows the second; swordsmen sent in one at a time fall to
// its champions and the lobby stays on the first. A second run of a script logs the same lines at the same frames.
TEST_F(KarvoldMainTest, ScriptedBattlesGoFromStartUpThroughTheResultFormBackToTheLobby) {
    struct Case {
        const char* script;
        const char* seconds;
        std::vector<std::string> lines;  // in this order, among others
        bool advanced;                   // the stored stage is the second
    };
    const std::vector<std::string> start = {"[info] screen opened: LobbyScreen", "[info] lobby stage: 1",
                                            "[info] battle started: stage 1", "[info] screen opened: BattleScreen",
                                            "[info] spawn started"};
    const auto then = [&](std::vector<std::string> rest) {
        std::vector<std::string> all = start;
        all.insert(all.end(), rest.begin(), rest.end());
        return all;
    };
    const Case cases[] = {
        {.script = "victory",
         .seconds = "48",
         .lines =
             then({"[info] spawn finished: 50 units", "[info] battle finished: Victory",
                   "[info] form opened: BattleResultForm", "[info] form closed: BattleResultForm",
                   "[info] screen closed: BattleScreen", "[info] screen opened: LobbyScreen", "[info] lobby stage: 2"}),
         .advanced = true},
        {.script = "defeat",
         .seconds = "100",
         .lines = then({"[info] battle finished: Defeat", "[info] form opened: BattleResultForm",
                        "[info] form closed: BattleResultForm", "[info] screen closed: BattleScreen",
                        "[info] screen opened: LobbyScreen", "[info] lobby stage: 1"}),
         .advanced = false},
    };
    for (const Case& c : cases) {
        const std::string script = std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/" + c.script + ".input.json";
        std::string firstLog;
        for (int run = 0; run < 2; ++run) {
            const std::string folder = (temp.path() / (std::string(c.script) + std::to_string(run))).string();
            const KarvoldRun played = RunKarvold({"headless", "--seconds", c.seconds, "--input", script, "--assets",
                                                  std::string(KARVOLD_SOURCE_DIR) + "/assets", "--data-dir", folder},
                                                 {{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}});
            ASSERT_EQ(played.exitCode, 0) << c.script << '\n' << played.err;
            EXPECT_EQ(played.err.find("[error]"), std::string::npos) << c.script << '\n' << played.err;
            if (run == 1) {
                EXPECT_EQ(played.err, firstLog) << c.script << ": the second run differs";
                continue;
            }
            firstLog = played.err;
            std::size_t at = 0;
            for (const std::string& line : c.lines) {
                at = played.err.find(line, at);
                ASSERT_NE(at, std::string::npos) << c.script << ": no \"" << line << "\" in order in:\n" << played.err;
            }
            std::ifstream prefs(std::filesystem::path(folder) / "prefs.json");
            const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
            EXPECT_EQ(stored.find(R"("STAGE_NUMBER": 2)") != std::string::npos, c.advanced)
                << c.script << ": " << stored;
        }
    }
}

// Without its texts the game would open on screens with no words: the content check and every run name the table
// and fail before anything is played.
TEST_F(KarvoldMainTest, MissingOrDamagedTextsAreAContentErrorThatStopsTheRun) {
    const struct {
        const char* name;
        std::optional<std::string> texts;  // none: no file
        bool folder = false;               // a folder stands in its place
        std::string message;
    } cases[] = {
        {.name = "missing",
         .texts = std::nullopt,
         .message = "assets/localization.csv: the texts are missing: every screen shows its words from this file\n"},
        {.name = "a quote left open",
         .texts = "KEY,EN\nBANNER,\"Banner\n",
         .message = "localization.csv:2: a quoted field is not closed\n"},
        {.name = "no header", .texts = "", .message = "localization.csv:1: the header row"},
        {.name = "a folder", .texts = std::nullopt, .folder = true, .message = "assets/localization.csv: the texts"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(assets / "localization.csv");
        if (c.texts)
            std::ofstream(assets / "localization.csv") << *c.texts;
        if (c.folder)
            std::filesystem::create_directories(assets / "localization.csv");
        for (const Args& args : {Args{"check-content"}, Args{"headless", "--seconds", "1", "--data-dir", data}}) {
            Args all = args;
            all.insert(all.end(), {"--assets", assets.string()});
            const KarvoldRun run = RunKarvold(all);
            EXPECT_EQ(run.exitCode, 1) << c.name << ' ' << args[0] << '\n' << run.err;
            EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << ' ' << args[0] << '\n' << run.err;
            EXPECT_EQ(run.out.find("content OK"), std::string::npos) << c.name << '\n' << run.out;
            EXPECT_EQ(run.out.find("ran "), std::string::npos) << c.name << '\n' << run.out;
        }
    }
}

// A named pipe in the place of any file the game reads is refused as it is opened, with an error naming the file;
// nothing waits for a writer. Each run is stopped after 30 s, so that a wait fails the test instead of holding it.
TEST_F(KarvoldMainTest, ANamedPipeInTheContentIsNamedAndNeverWaitedOn) {
    const std::filesystem::path shipped = std::filesystem::path(KARVOLD_SOURCE_DIR) / "assets";
    const struct {
        const char* file;
        const char* error;  // the line naming it begins so, under the copy's "assets"
    } cases[] = {
        {"localization.csv", "assets/localization.csv: the texts cannot be read"},
        {"scenes.json", "assets/scenes.json: the file cannot be read"},
        {"UI/Main.png", "atlas \"UI/Main\" does not load"},
        {"Audio/Music/lobby.wav", "\"Audio/Music/lobby.wav\" cannot be played"},
        {"Animation/Heavy.controller.json", "Animation/Heavy.controller.json: is a named pipe (FIFO), not a file"},
        {"Meshes/Tower.mesh.json", "Tower.mesh.json: is a named pipe (FIFO), not a file"},
        {"Scenes/Game.scene.json", "assets/Scenes/Game.scene.json: not a regular file"},
    };
    for (const auto& c : cases) {
        const std::filesystem::path copy = temp.path() / "pipes" / "assets";
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy(shipped, copy, std::filesystem::copy_options::recursive);
        std::filesystem::remove(copy / c.file);
        ASSERT_EQ(::mkfifo((copy / c.file).c_str(), 0600), 0) << c.file;
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
        const StoppedRun stopped = RunKarvoldAndStop(
            {"check-content", "--assets", copy.string()}, [&] { return std::chrono::steady_clock::now() > deadline; },
            SIGKILL, std::chrono::seconds(5));
        EXPECT_FALSE(stopped.signalled) << c.file << ": still running after 30 s";
        EXPECT_EQ(stopped.run.exitCode, 1) << c.file << '\n' << stopped.run.err;
        EXPECT_NE(stopped.run.err.find(c.error), std::string::npos) << c.file << '\n' << stopped.run.err;
        EXPECT_EQ(stopped.run.out.find("content OK"), std::string::npos) << c.file;
    }
    // The analytics file is appended to when Play is pressed: the event is lost, the game goes on.
    const std::filesystem::path folder = temp.path() / "pipe-data";
    std::filesystem::create_directories(folder);
    ASSERT_EQ(::mkfifo((folder / "analytics.jsonl").c_str(), 0600), 0);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    const StoppedRun played = RunKarvoldAndStop(
        {"headless", "--seconds", "50", "--input",
         std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/victory.input.json", "--assets", shipped.string(),
         "--data-dir", folder.string()},
        [&] { return std::chrono::steady_clock::now() > deadline; }, SIGKILL, std::chrono::seconds(5));
    EXPECT_FALSE(played.signalled) << "the run waited on the analytics pipe";
    EXPECT_EQ(played.run.exitCode, 0) << played.run.err;
    EXPECT_NE(played.run.err.find("[error] Analytics: the event \"level_start\" was not written to " +
                                  (folder / "analytics.jsonl").string() + ": it is a named pipe (FIFO), not a file"),
              std::string::npos)
        << played.run.err;
    EXPECT_NE(played.run.err.find("battle finished: Victory"), std::string::npos) << played.run.err;
}

// Under a file-size limit (ulimit -f) an analytics line past it is a failed write, logged as a full disk's is: the
// game is not killed by SIGXFSZ, plays on and saves its progress; the record keeps its whole lines.
TEST_F(KarvoldMainTest, AFileSizeLimitIsAFailedWriteNotTheEndOfTheGame) {
    constexpr std::uint64_t kLimit = 16 * 1024;
    const std::filesystem::path folder = temp.path() / "limited";
    std::filesystem::create_directories(folder);
    const std::string earlier(kLimit - 100, 'x');
    std::ofstream(folder / "analytics.jsonl") << earlier << '\n';
    const KarvoldRun run = RunKarvoldWithFileSizeLimit(
        {"headless", "--seconds", "50", "--input",
         std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/victory.input.json", "--assets",
         std::string(KARVOLD_SOURCE_DIR) + "/assets", "--data-dir", folder.string()},
        kLimit);
    EXPECT_EQ(run.signal, 0) << run.err;
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("[error] Analytics: the event \"level_start\" was not written to " +
                           (folder / "analytics.jsonl").string() + ": File too large"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("battle finished: Victory"), std::string::npos) << run.err;
    std::ifstream record(folder / "analytics.jsonl");
    const std::string kept((std::istreambuf_iterator<char>(record)), std::istreambuf_iterator<char>());
    EXPECT_EQ(kept, earlier + "\n") << "no line cut short";
    std::ifstream prefs(folder / "prefs.json");
    const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    EXPECT_NE(stored.find(R"("STAGE_NUMBER": 2)"), std::string::npos) << stored;
}

// An atlas picture whose header is sound but whose pixels are damaged would fail only when first drawn: the content
// check decodes it. A picture cut short after its header fails the same way.
TEST_F(KarvoldMainTest, TheContentCheckDecodesAtlasPictures) {
    const std::filesystem::path shipped = std::filesystem::path(KARVOLD_SOURCE_DIR) / "assets";
    const struct {
        const char* name;
        void (*damage)(std::string& png);
    } cases[] = {
        {"zeros after the header", [](std::string& png) { std::fill(png.begin() + 100, png.begin() + 4000, '\0'); }},
        {"cut short", [](std::string& png) { png.resize(200); }},
    };
    for (const auto& c : cases) {
        const std::filesystem::path copy = temp.path() / "pictures" / "assets";
        std::filesystem::remove_all(copy);
        std::filesystem::create_directories(copy.parent_path());
        std::filesystem::copy(shipped, copy, std::filesystem::copy_options::recursive);
        std::string png;
        {
            std::ifstream in(copy / "UI/Main.png", std::ios::binary);
            png.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        }
        ASSERT_GT(png.size(), 4000u);
        c.damage(png);
        std::ofstream(copy / "UI/Main.png", std::ios::binary | std::ios::trunc) << png;
        const KarvoldRun run = RunKarvold({"check-content", "--assets", copy.string()});
        EXPECT_EQ(run.exitCode, 1) << c.name << '\n' << run.out << run.err;
        EXPECT_NE(run.err.find("assets/UI/Main.png: the image does not decode: "), std::string::npos) << c.name << '\n'
                                                                                                      << run.err;
    }
}

// Progress stored outside the campaign (by hand, or by an older build) opens the lobby on its nearest stage, with a
// warning, rather than on an index error and an empty screen.
TEST_F(KarvoldMainTest, StoredProgressOutsideTheCampaignOpensTheNearestStage) {
    const struct {
        const char* stored;
        const char* lobby;
    } cases[] = {{"11", "lobby stage: 10"},
                 {"0", "lobby stage: 1"},
                 {"-1", "lobby stage: 1"},
                 {"2147483647", "lobby stage: 10"}};
    for (const auto& c : cases) {
        const std::filesystem::path folder = temp.path() / (std::string("stage") + c.stored);
        std::filesystem::create_directories(folder);
        std::ofstream(folder / "prefs.json") << R"({"ints": {"STAGE_NUMBER": )" << c.stored << R"(}, "strings": {}})";
        const KarvoldRun run = RunKarvold({"headless", "--seconds", "1", "--assets",
                                           std::string(KARVOLD_SOURCE_DIR) + "/assets", "--data-dir", folder.string()});
        ASSERT_EQ(run.exitCode, 0) << c.stored << '\n' << run.err;
        EXPECT_NE(run.err.find(std::string("The stored stage number ") + c.stored + " (STAGE_NUMBER) is outside"),
                  std::string::npos)
            << run.err;
        EXPECT_NE(run.err.find(c.lobby), std::string::npos) << c.stored << '\n' << run.err;
        EXPECT_EQ(run.err.find("[error]"), std::string::npos) << c.stored << '\n' << run.err;
    }
}

// The forms demo, started by name either side of the subcommand: a swipe scrolls its list, a tap picks the second
// tab, the cross closes the form and the button beneath opens it again on the first tab.
TEST_F(KarvoldMainTest, TheDemoSceneStartsByNameAndItsFormAnswersTouches) {
    const std::string script = std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/demo-forms.input.json";
    const std::string shipped = std::string(KARVOLD_SOURCE_DIR) + "/assets";
    for (const Args& order : {Args{"--scene", "Demo", "headless"}, Args{"headless", "--scene", "Scenes/Demo"}}) {
        Args args = order;
        args.insert(args.end(), {"--seconds", "2.5", "--input", script, "--assets", shipped, "--data-dir", data});
        const KarvoldRun run = RunKarvold(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::size_t at = 0;
        for (const char* line :
             {"frame 78 [info] form tab: 'DemoForm' 1", "[info] form closed: SimpleUIFrom 'DemoForm'",
              "[info] form opened: SimpleUIFrom 'DemoForm'", "[info] form tab: 'DemoForm' 0"}) {
            at = run.err.find(line, at);
            ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" in order in:\n" << run.err;
        }
        EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
        EXPECT_EQ(run.err.find("screen opened"), std::string::npos) << "the game scene stays out";
    }
}

TEST_F(KarvoldMainTest, AnUnknownSceneNamesTheScenesThereAre) {
    std::ofstream(assets / "scenes.json") << R"(["Scenes/Menu", "Levels/Arena"])";
    std::filesystem::create_directories(assets / "Scenes");
    std::filesystem::create_directories(assets / "Levels");
    std::ofstream(assets / "Scenes/Menu.scene.json") << R"({"objects": []})";
    std::ofstream(assets / "Levels/Arena.scene.json") << R"({"objects": []})";
    struct Case {
        std::string scene;
        int exitCode;
        std::string message;
    };
    const Case cases[] = {
        {.scene = "Arena", .exitCode = 0, .message = "ran 30 frames"},
        {.scene = "Levels/Arena", .exitCode = 0, .message = "ran 30 frames"},
        {.scene = "arena",
         .exitCode = 1,
         .message = "assets/scenes.json: no scene \"arena\" in the build list; the scenes are: Menu, Arena\n"},
        {.scene = "", .exitCode = 0, .message = "ran 30 frames"},
    };
    for (const Case& c : cases) {
        const KarvoldRun run = RunKarvold(
            {"headless", "--scene", c.scene, "--seconds", "0.5", "--assets", assets.string(), "--data-dir", data});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.scene << '\n' << run.err;
        EXPECT_NE((c.exitCode == 0 ? run.out : run.err).find(c.message), std::string::npos)
            << c.scene << "\nout: " << run.out << "\nerr: " << run.err;
    }
}

}  // namespace
}  // namespace karvold_app_test

namespace karvold_app_test {
namespace {

std::string Shipped() {
    return std::string(KARVOLD_SOURCE_DIR) + "/assets";
}

// A run of a simulation played again from its stage and seed is the same battle: the same result, frame count and
// digest of every frame's log lines, progress and reinforcements. Two simulations of one seed give the same runs.
TEST_F(KarvoldMainTest, ReplayPlaysASimulatedRunAgainFrameForFrame) {
    const std::string csv = (temp.path() / "runs.csv").string();
    const KarvoldRun simulated = RunKarvold({"simulate", "--stages", "2", "--runs", "2", "--seed", "7", "--jobs", "2",
                                             "--csv", csv, "--assets", Shipped()});
    ASSERT_EQ(simulated.exitCode, 0) << simulated.err;
    EXPECT_NE(simulated.out.find("| 2 | 2 |"), std::string::npos) << simulated.out;
    std::ifstream in(csv);
    std::string header, first, second;
    std::getline(in, header);
    std::getline(in, first);
    std::getline(in, second);
    ASSERT_FALSE(second.empty()) << "two runs in " << csv;
    EXPECT_NE(first, second) << "each run has a seed of its own";

    // stage,seed,unit,result,battle_seconds,reinforcements_left,progress,frames,digest
    const std::size_t seedAt = first.find(',') + 1;
    const std::string seed = first.substr(seedAt, first.find(',', seedAt) - seedAt);
    const KarvoldRun replayed =
        RunKarvold({"replay", "--headless", "--stage", "2", "--seed", seed, "--assets", Shipped()});
    ASSERT_EQ(replayed.exitCode, 0) << replayed.err;
    const std::string frames = first.substr(0, first.rfind(','));
    const std::string digest = first.substr(first.rfind(',') + 1);
    const std::string frameCount = frames.substr(frames.rfind(',') + 1);
    EXPECT_NE(replayed.out.find(frameCount + " frames, digest " + digest), std::string::npos)
        << "replay: " << replayed.out << "simulated: " << first;

    const KarvoldRun again = RunKarvold({"simulate", "--stages", "2", "--runs", "2", "--seed", "7", "--jobs", "1",
                                         "--csv", csv + ".again", "--assets", Shipped()});
    ASSERT_EQ(again.exitCode, 0) << again.err;
    std::ifstream againIn(csv + ".again");
    const std::string all((std::istreambuf_iterator<char>(againIn)), std::istreambuf_iterator<char>());
    EXPECT_EQ(all, header + "\n" + first + "\n" + second + "\n");
}

TEST_F(KarvoldMainTest, SimulationAndReplayRefuseWhatTheyCannotPlay) {
    struct Case {
        Args args;
        int exitCode;  // 105: the command line's own check refused it
        std::string message;
    };
    const Case cases[] = {
        {.args = {"replay", "--headless", "--stage", "11", "--seed", "1"},
         .exitCode = 1,
         .message = "stage 11: the campaign has stages 1 to 10"},
        {.args = {"simulate", "--stages", "3-1"}, .exitCode = 105, .message = "expected a stage or a range of stages"},
        {.args = {"simulate", "--stages", "0"}, .exitCode = 105, .message = "expected a stage or a range of stages"},
        {.args = {"simulate", "--stages", "1", "--runs", "1", "--csv", "/nonexistent/runs.csv"},
         .exitCode = 1,
         .message = "--csv /nonexistent/runs.csv: the file cannot be written"},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.insert(args.end(), {"--assets", Shipped()});
        const KarvoldRun run = RunKarvold(args);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
}

}  // namespace
}  // namespace karvold_app_test
