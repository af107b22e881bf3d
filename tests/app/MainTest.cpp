#include <gtest/gtest.h>
#include <sched.h>

#include <sys/stat.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdlib>

#include <filesystem>
#include <fstream>
#include <map>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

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

    // Declared first, since the paths below are built from it and members are initialised in the
    // order of their declaration.
    testing_support::TempFolder temp;
    const std::filesystem::path assets = temp.path() / "assets";
    const std::filesystem::path tmp = temp.path() / "tmp";
    // Only a path: the folder is not created here, so a test can tell from its absence that no run
    // came as far as writing data.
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
        // A case without a folder to lock leaves this empty. The lock lives for one round of the
        // loop, so it is gone before the next case and before the fixture's folder is removed.
        std::optional<testing_support::UnreadableFolder> lock;
        if (c.locked)
            lock.emplace(assets / *c.locked);
        Args args = c.args;
        args.insert(args.end(), {"--assets", assets.string()});
        // Pointing TMPDIR at the test's own folder lets the check for leftovers below see nothing
        // but what these runs put there.
        const KarvoldRun run = RunKarvold(args, {{"TMPDIR", c.tmpdir.value_or(tmp.string())}});
        EXPECT_EQ(run.signal, 0) << c.name;
        EXPECT_EQ(run.exitCode, c.exitCode) << c.name << '\n' << run.err;
        // Success is announced on standard output and failure on standard error, so the expected
        // exit code decides where the message is looked for.
        EXPECT_NE((c.exitCode == 0 ? run.out : run.err).find(c.message), std::string::npos)
            << c.name << "\nout: " << run.out << "\nerr: " << run.err;
        // Holds for the failing cases too: a run that ends early still has to remove its scratch
        // folder.
        EXPECT_TRUE(std::filesystem::is_empty(tmp)) << c.name;
    }
}

TEST_F(KarvoldMainTest, SecondsAreAFiniteNumberAboveZero) {
    // The list covers different ways to be wrong: values that are not finite, 1e999 which is too
    // large for a double, 1e-999 which is too small and ends up as zero, both zeros, a negative
    // number, a word, and a number with a letter behind it.
    for (const char* seconds : {"nan", "-nan", "inf", "-inf", "1e999", "1e-999", "-1", "0", "-0", "ten", "2s"}) {
        // The equals sign ties the value to its option, so that "-1" or "-inf" is not taken for an
        // option of its own.
        const KarvoldRun run = RunKarvold(
            {"headless", "--seconds=" + std::string(seconds), "--assets", assets.string(), "--data-dir", data});
        EXPECT_NE(run.exitCode, 0) << seconds;
        EXPECT_NE(
            run.err.find("karvold: --seconds: expected a finite number above 0, got \"" + std::string(seconds) + "\""),
            std::string::npos)
            << seconds << ": " << run.err;
        // Nothing on standard output means that the run was refused before it could report any
        // frames.
        EXPECT_EQ(run.out, "") << seconds;
    }
    const KarvoldRun run =
        RunKarvold({"headless", "--seconds", "0.5", "--assets", assets.string(), "--data-dir", data});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    // Half a second gives 30 frames, which is 60 frames for each second of game time.
    EXPECT_EQ(run.out.rfind("ran 30 frames, ", 0), 0u) << run.out;
}

// What the command line cannot take is named before anything runs, and touches nothing.
TEST_F(KarvoldMainTest, TheCommandLineNamesWhatItCannotTake) {
    std::ofstream(temp.path() / "plain") << "kept";
    const std::string plain = (temp.path() / "plain").string();
    const std::string subcommands =
        "; the subcommands are check-content, headless, screenshot, simulate, replay and random-touch (without one, "
        "karvold plays the game in a window)\n";
    struct Case {
        Args args;
        int exitCode;  // the command line's own: 109 for a word nothing takes, 105 for a value refused
        std::string message;
    };
    const Case cases[] = {
        {.args = {"play"}, .exitCode = 109, .message = "karvold: no subcommand \"play\"" + subcommands},
        {.args = {"--data-dir", data, "headles", "--seconds", "1"},
         .exitCode = 109,
         .message = "karvold: no subcommand \"headles\"" + subcommands},
        {.args = {"headless", "--seconds", "1", "stray"},
         .exitCode = 109,
         .message = "karvold: The following argument was not expected: stray\n"},
        {.args = {"screenshot", "--at", "1", "--out", (temp.path() / "shot.jpg").string()},
         .exitCode = 105,
         .message = "karvold: --out: \"" + (temp.path() / "shot.jpg").string() +
                    "\": pictures are written as PNG only; name a .png file\n"},
        {.args = {"screenshot", "--at", "1", "--out", "shot"},
         .exitCode = 105,
         .message = "karvold: --out: \"shot\": pictures are written as PNG only"},
        {.args = {"headless", "--seconds", "1", "--data-dir", plain},
         .exitCode = 105,
         .message = "karvold: --data-dir: \"" + plain + "\" is a file, not a folder\n"},
        {.args = {"--data-dir", plain, "check-content"},
         .exitCode = 105,
         .message = "karvold: --data-dir: \"" + plain + "\" is a file, not a folder\n"},
    };
    for (const Case& c : cases) {
        Args args = c.args;
        args.insert(args.end(), {"--assets", assets.string()});
        const KarvoldRun run = RunKarvold(args, {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}});
        EXPECT_EQ(run.exitCode, c.exitCode) << c.args[0] << '\n' << run.err;
        EXPECT_EQ(run.err.substr(0, c.message.size()), c.message) << c.args[0];
        EXPECT_EQ(run.out, "") << c.args[0];
    }
    std::ifstream kept(plain);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), std::istreambuf_iterator<char>()), "kept");
    EXPECT_FALSE(std::filesystem::exists(data));
    EXPECT_FALSE(std::filesystem::exists(temp.path() / "shot.jpg"));
}

// Every mistake in a screenshot's or a window's arguments, and a missing display, is named before anything runs.
TEST_F(KarvoldMainTest, BadScreenshotAndWindowArgumentsAreNamed) {
    // Well-formed JSON with a word where the time belongs, so the script fails on its content and
    // not on its syntax. The expected message has to name the file.
    std::ofstream(temp.path() / "broken.input.json") << R"({"events": [{"time": "soon"}]})";
    const std::string broken = (temp.path() / "broken.input.json").string();
    // The folder exists and the file does not, so the file's absence after each case shows that no
    // picture was written.
    const std::string out = (temp.path() / "shot.png").string();
    // SDL would fall back to a display-less driver of its own; a user without a display asked for X.
    const std::map<std::string, std::string> noDisplay = {{"DISPLAY", ""}, {"SDL_VIDEODRIVER", "x11"}};
    struct Case {
        const char* name;
        Args args;
        std::string message;
    };
    // Some messages leave out the leading program name or the end of the sentence, because they
    // are searched for as parts of the error output.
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
        // Every case runs without a display, so a message about an argument also shows that the
        // arguments are checked before SDL starts its video.
        const KarvoldRun run = RunKarvold(args, noDisplay);
        EXPECT_EQ(run.signal, 0) << c.name;
        EXPECT_NE(run.exitCode, 0) << c.name;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << c.name << "\nerr: " << run.err;
        EXPECT_FALSE(std::filesystem::exists(out)) << c.name;
    }
    // All cases share this folder, so one look after the loop covers them together.
    EXPECT_FALSE(std::filesystem::exists(data)) << "no run got as far as the player's data";
}

// The shipped game scene: the lobby opens, a tap on its settings button opens the form, a tap on the language button
// switches from English to Russian, a tap on the close button closes it; the log tells each step, in order.
TEST_F(KarvoldMainTest, AScriptedRunOpensTheSettingsFromTheLobbySwitchesTheLanguageAndClosesThem) {
    const std::string script = std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/settings-language.input.json";
    // LC_ALL and LC_MESSAGES rank above LANG, so they are overridden as well; otherwise the
    // settings of the machine that runs the test could decide the starting language.
    const KarvoldRun run = RunKarvold({"headless", "--seconds", "4", "--input", script, "--assets",
                                       std::string(KARVOLD_SOURCE_DIR) + "/assets", "--data-dir", data},
                                      {{"LANG", "en_US.UTF-8"}, {"LC_ALL", ""}, {"LC_MESSAGES", ""}});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // Each search begins where the previous line was found, which is what enforces the order. It
    // begins at the start of that match and not behind it, so a line listed twice in a row would
    // be satisfied by a single occurrence.
    std::size_t at = 0;
    for (const char* line : {"[info] screen opened: LobbyScreen", "[info] form opened: SettingsForm",
                             "[info] language: RU", "[info] form closed: SettingsForm"}) {
        at = run.err.find(line, at);
        ASSERT_NE(at, std::string::npos) << "no \"" << line << "\" in order in:\n" << run.err;
    }
    EXPECT_EQ(run.err.find("[error]"), std::string::npos) << run.err;
    std::ifstream prefs(std::filesystem::path(data) / "prefs.json");
    // The extra parentheses around the first argument keep this from being read as the declaration
    // of a function.
    const std::string stored((std::istreambuf_iterator<char>(prefs)), std::istreambuf_iterator<char>());
    // The settings are stored as JSON text inside a JSON string, so the quotes are looked for with
    // their backslashes.
    EXPECT_NE(stored.find(R"(\"Language\":\"RU\")"), std::string::npos) << stored;
}

// The shipped game played through by touches only, from start-up back to the lobby: a crowd of swordsmen laid down
// in one drag takes the first stage and the lobby then shows the second; swordsmen laid one at a time before a
// champion (each by a finger slid off its red square) land a blow each and fall, and the lobby stays on the first.
// A second run of a script logs the same lines at the same frames.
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
         .seconds = "112",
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

// The forms demo, started by name either side of the subcommand or by its file, open as it comes in: a swipe scrolls
// its list, a tap picks the second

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
    for (const Args& order : {Args{"--scene", "Demo", "headless"}, Args{"headless", "--scene", "Scenes/Demo"},
                              Args{"headless", "--scene", shipped + "/Scenes/Demo.scene.json"},
                              Args{"headless", "--scene", "Scenes/Demo.scene.json"}}) {
        Args args = order;
        args.insert(args.end(), {"--seconds", "2.5", "--input", script, "--assets", shipped, "--data-dir", data});
        const KarvoldRun run = RunKarvold(args);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        std::size_t at = 0;
        for (const char* line :
             {"[info] form opened: SimpleUIFrom 'DemoForm'", "frame 78 [info] form tab: 'DemoForm' 1",
              "[info] form closed: SimpleUIFrom 'DemoForm'", "[info] form opened: SimpleUIFrom 'DemoForm'",
              "[info] form tab: 'DemoForm' 0"}) {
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
        {.scene = "Levels/Arena.scene.json", .exitCode = 0, .message = "ran 30 frames"},
        {.scene = (assets / "Levels/Arena.scene.json").string(), .exitCode = 0, .message = "ran 30 frames"},
        {.scene = "Levels/Nope.scene.json",
         .exitCode = 1,
         .message = "no scene \"Levels/Nope.scene.json\" in the build list; the scenes are: Menu, Arena\n"},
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

// Simulated battles need the real stages, which the fixture's small content folder does not have.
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

    // stage,seed,unit,result,battle_seconds,reinforcements_left,progress,stalled_unit_seconds,frames,digest
    EXPECT_EQ(header,
              "stage,seed,unit,result,battle_seconds,reinforcements_left,progress,stalled_unit_seconds,frames,"
              "digest");
    for (const std::string& line : {first, second}) {
        std::vector<std::string> fields;
        std::stringstream split(line);
        for (std::string field; std::getline(split, field, ',');)
            fields.push_back(field);
        ASSERT_EQ(fields.size(), 10u) << line;
        char* end = nullptr;
        const double stalled = std::strtod(fields[7].c_str(), &end);
        EXPECT_TRUE(*end == '\0' && stalled >= 0) << "stalled unit-seconds, a number with two decimals: " << line;
        EXPECT_EQ(fields[7].size() - fields[7].find('.'), 3u) << line;
    }
    EXPECT_NE(simulated.out.find("| median progress at defeat | median stalled unit-seconds |\n"), std::string::npos)
        << simulated.out;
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
        {.args = {"simulate", "--stages", "11"},
         .exitCode = 105,
         .message = "got \"11\": the campaign has 10 stages, 1-10"},
        {.args = {"simulate", "--stages", "9-12"},
         .exitCode = 105,
         .message = "got \"9-12\": the campaign has 10 stages, 1-10"},
        {.args = {"simulate", "--stages", "1", "--runs", "1", "--plot", "/nonexistent/balance.png"},
         .exitCode = 1,
         .message = "--plot /nonexistent/balance.png: the folder /nonexistent does not exist"},
        {.args = {"simulate", "--stages", "1", "--runs", "1", "--plot", "/proc/balance.png"},
         .exitCode = 1,
         .message = "--plot /proc/balance.png: the file cannot be written"},
        {.args = {"simulate", "--stages", "1", "--runs", "1", "--plot", "/"},
         .exitCode = 1,
         .message = "--plot /: is not a regular file"},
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
        EXPECT_EQ(run.out, "") << "refused before any run";
    }
}

// Without --stages a simulation plays the whole campaign. On a terminal it shows its progress on one line, drawn
// over and over; in a pipe it writes nothing but its table.
TEST_F(KarvoldMainTest, ASimulationPlaysTheCampaignAndShowsItsProgressOnATerminalOnly) {
    const KarvoldRun onTerminal = RunKarvoldOnTerminal({"simulate", "--runs", "1", "--assets", Shipped()});
    if (onTerminal.exitCode == -1 && onTerminal.out.empty())
        GTEST_SKIP() << "no pseudo terminal";
    ASSERT_EQ(onTerminal.exitCode, 0) << onTerminal.out;
    for (int stage = 1; stage <= 10; ++stage)
        EXPECT_NE(onTerminal.out.find("\n| " + std::to_string(stage) + " | 1 |"), std::string::npos) << stage << '\n'
                                                                                                     << onTerminal.out;
    std::size_t at = 0;
    for (const char* step :
         {"\r[....................] 0/10 runs, 0:00 elapsed\033[K", "\r[##..................] 1/10 runs, ",
          " left\033[K", "\r[#", "\r[####################] 10/10 runs, "}) {
        at = onTerminal.out.find(step, at);
        ASSERT_NE(at, std::string::npos) << "no \"" << step << "\" in order in:\n" << onTerminal.out;
    }
    const std::size_t last = onTerminal.out.find("10/10 runs");
    const std::string lastLine = onTerminal.out.substr(last, onTerminal.out.find('\n', last) - last);
    EXPECT_EQ(lastLine.find("left"), std::string::npos) << "nothing is left at the end: " << lastLine;

    const KarvoldRun inPipe = RunKarvold({"simulate", "--stages", "1", "--runs", "2", "--assets", Shipped()});
    ASSERT_EQ(inPipe.exitCode, 0) << inPipe.err;
    EXPECT_EQ(inPipe.err, "");
    EXPECT_EQ(inPipe.out.find('\r'), std::string::npos) << inPipe.out;
}

// A random-touch run shares its hours out in legs, one from each stage at least, and counts their battles stage by
// stage; the same seed gives the same summary whatever the legs at once, and a leg played again by hand gives the
// lines its run read. On a terminal it shows its progress on one line, drawn over and over.
TEST_F(KarvoldMainTest, ARandomTouchRunCountsItsBattlesTheSameWayForItsSeed) {
    const Args run = {"random-touch", "--hours", "0.3", "--stages", "2-3", "--seed", "5", "--assets", Shipped()};
    Args oneAtATime = run;
    oneAtATime.insert(oneAtATime.end(), {"--jobs", "1"});
    Args twoAtOnce = run;
    twoAtOnce.insert(twoAtOnce.end(), {"--jobs", "2"});
    const KarvoldRun first = RunKarvold(oneAtATime);
    ASSERT_LE(first.exitCode, 1) << first.err;
    EXPECT_EQ(first.err, "") << "no progress line in a pipe";
    EXPECT_EQ(first.out.rfind("0.30 h of game time over stages 2-3 from seed 5: 2 legs, 2 starts of the game\n", 0), 0u)
        << first.out;
    EXPECT_NE(first.out.find("| stage | battles | victories | defeats | stalled | cut off | battle time (h) |"),
              std::string::npos)
        << first.out;
    EXPECT_NE(first.out.find("\n| 2 | "), std::string::npos) << "a leg starts on stage 2:\n" << first.out;
    EXPECT_NE(first.out.find("\n| 3 | "), std::string::npos) << "and one on stage 3:\n" << first.out;
    EXPECT_NE(first.out.find("\n| all | "), std::string::npos) << first.out;
    EXPECT_EQ(first.exitCode == 1, first.out.find("no battle stalled") == std::string::npos) << first.out;

    const KarvoldRun second = RunKarvold(twoAtOnce);
    EXPECT_EQ(second.exitCode, first.exitCode);
    EXPECT_EQ(second.out, first.out);

    const KarvoldRun onTerminal = RunKarvoldOnTerminal(twoAtOnce);
    if (onTerminal.exitCode == -1 && onTerminal.out.empty())
        GTEST_SKIP() << "no pseudo terminal";
    std::size_t at = 0;
    for (const char* step : {"\r[....................] 0.0/0.3 h of game time, 0 battles, 0 stalled, 0:00 elapsed",
                             "\r[##########..........] 0.1/0.3 h of game time, ", " left\033[K",
                             "\r[####################] 0.3/0.3 h of game time, "}) {
        at = onTerminal.out.find(step, at);
        ASSERT_NE(at, std::string::npos) << "no \"" << step << "\" in order in:\n" << onTerminal.out;
    }
}

// One leg of a random-touch run, played by itself, tells its battles and its end in lines its run reads.
TEST_F(KarvoldMainTest, ARandomTouchLegTellsItsBattlesAndWhereItEnded) {
    const KarvoldRun leg = RunKarvold(
        {"random-touch-leg", "--stage", "1", "--seed", "3", "--seconds", "600", "--log", "--assets", Shipped()});
    ASSERT_EQ(leg.exitCode, 0) << leg.err;
    EXPECT_NE(leg.err.find("[info] battle started: stage 1"), std::string::npos) << "the log, as --log asks:\n"
                                                                                 << leg.err;
    EXPECT_EQ(leg.out.rfind("battle 1 ", 0), 0u) << leg.out;
    const std::size_t end = leg.out.rfind("leg ");
    ASSERT_NE(end, std::string::npos) << leg.out;
    EXPECT_GE(std::stod(leg.out.substr(end + 4)), 600.0) << leg.out;
}

// The runs at once follow the cores the process may use, which `taskset` or a container may limit.
TEST_F(KarvoldMainTest, ASimulationRunsOneRunPerCoreItMayUse) {
    cpu_set_t saved;
    ASSERT_EQ(::sched_getaffinity(0, sizeof saved, &saved), 0);
    if (CPU_COUNT(&saved) < 2)
        GTEST_SKIP() << "one core only: a limit would not show";
    cpu_set_t one;
    CPU_ZERO(&one);
    for (int cpu = 0; cpu < CPU_SETSIZE; ++cpu)
        if (CPU_ISSET(cpu, &saved)) {
            CPU_SET(cpu, &one);
            break;
        }
    ASSERT_EQ(::sched_setaffinity(0, sizeof one, &one), 0);
    const KarvoldRun limited = RunKarvold({"simulate", "--help"});
    ::sched_setaffinity(0, sizeof saved, &saved);
    const KarvoldRun all = RunKarvold({"simulate", "--help"});
    EXPECT_NE(limited.out.find("--jobs INT:INT in [1 - 1024]=1\n"), std::string::npos) << limited.out;
    EXPECT_NE(all.out.find("--jobs INT:INT in [1 - 1024]=" + std::to_string(CPU_COUNT(&saved)) + "\n"),
              std::string::npos)
        << all.out;
}

// The frame of a run's last log line, and the frames and game seconds its summary gives.
struct RunEnd {
    long lastLine = -1;
    long frames = -1;
    double seconds = -1;
};

RunEnd ReadRunEnd(const KarvoldRun& run) {
    RunEnd end;
    const std::size_t last = run.err.rfind("frame ");
    if (last != std::string::npos)
        end.lastLine = std::stol(run.err.substr(last + 6));
    if (run.out.rfind("ran ", 0) == 0) {
        end.frames = std::stol(run.out.substr(4));
        end.seconds = std::stod(run.out.substr(run.out.find(", ") + 2));
    }
    return end;
}

// Without --seconds a scripted run goes on until the script has ended and the game waits for a touch again: on the
// lobby after a battle, on the result form of a battle the script left running, or at the cap when it never does.
// Without --data-dir it plays in a scratch folder: the player's folder, however the environment names it, stays
// untouched, and a second run of the victory plays the first stage again.
TEST_F(KarvoldMainTest, AScriptedRunGoesOnUntilTheGameWaitsAgainAndKeepsOutOfThePlayersFolder) {
    const std::string fixtures = std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/";
    const std::string tapPlay = R"({"time": 1.0, "touch": [640, 110], "duration": 0.1})";
    std::ofstream(temp.path() / "unfinished.input.json")
        << R"({"events": [)" << tapPlay << R"(, {"time": 2.5, "swipe": {"from": [560, 324], "to": [720, 324]},
           "duration": 1.5}]})";
    std::ofstream(temp.path() / "no-units.input.json") << R"({"events": [)" << tapPlay << "]}";
    const std::filesystem::path home = temp.path() / "home";
    const std::filesystem::path named = temp.path() / "named";
    const std::map<std::string, std::string> environment = {
        {"HOME", home.string()}, {"XDG_DATA_HOME", ""}, {"KARVOLD_DATA_DIR", named.string()}, {"TMPDIR", tmp.string()}};
    struct Case {
        const char* name;
        std::string script;
        std::vector<std::string> lines;  // in this order, among others
        std::string lastLine;            // the run's last log line ends so
        bool capped = false;
    };
    const Case cases[] = {
        {.name = "won and back on the lobby",
         .script = fixtures + "victory.input.json",
         .lines = {"[info] lobby stage: 1", "[info] battle finished: Victory", "[info] form closed: BattleResultForm"},
         .lastLine = "[info] lobby stage: 2"},
        {.name = "a second run plays the first stage again",
         .script = fixtures + "victory.input.json",
         .lines = {"[info] lobby stage: 1", "[info] battle started: stage 1", "[info] battle finished: Victory"},
         .lastLine = "[info] lobby stage: 2"},
        {.name = "lost and back on the lobby",
         .script = fixtures + "defeat.input.json",
         .lines = {"[info] battle finished: Defeat", "[info] form closed: BattleResultForm"},
         .lastLine = "[info] lobby stage: 1"},
        {.name = "the script ends in the battle, which is played out",
         .script = (temp.path() / "unfinished.input.json").string(),
         .lines = {"[info] battle started: stage 1", "[info] battle finished: Victory"},
         .lastLine = "[info] form opened: BattleResultForm 'BattleResultForm'"},
        {.name = "a battle nobody fights stops at the cap",
         .script = (temp.path() / "no-units.input.json").string(),
         .lines = {"[info] battle started: stage 1"},
         .lastLine = "(--seconds sets the length)",
         .capped = true},
    };
    for (const Case& c : cases) {
        const KarvoldRun run = RunKarvold({"headless", "--input", c.script, "--assets", Shipped()}, environment);
        ASSERT_EQ(run.exitCode, 0) << c.name << '\n' << run.err;
        std::size_t at = 0;
        for (const std::string& line : c.lines) {
            at = run.err.find(line, at);
            ASSERT_NE(at, std::string::npos) << c.name << ": no \"" << line << "\" in order in:\n" << run.err;
        }
        const std::string lastLine = run.err.substr(run.err.rfind("frame "));
        EXPECT_EQ(lastLine.substr(lastLine.size() - c.lastLine.size() - 1), c.lastLine + "\n") << c.name;
        const RunEnd end = ReadRunEnd(run);
        if (c.capped) {
            EXPECT_NE(run.err.find("[warning] the run stops at its cap, 301 s of game time"), std::string::npos)
                << run.err;
            EXPECT_NEAR(end.seconds, 301.1, 0.05) << run.out;
        } else {
            // The run stops once a second has gone by with nothing opening or closing.
            EXPECT_GE(end.frames - end.lastLine, 29) << c.name << '\n' << run.out;
            EXPECT_LE(end.frames - end.lastLine, 31) << c.name << '\n' << run.out;
        }
        EXPECT_NE(run.out.find("(scratch, removed)"), std::string::npos) << run.out;
    }
    // Simulated runs and their replays keep to folders of their own as well.
    const KarvoldRun replayed =
        RunKarvold({"replay", "--headless", "--stage", "1", "--seed", "5", "--assets", Shipped()}, environment);
    EXPECT_EQ(replayed.exitCode, 0) << replayed.err;
    EXPECT_FALSE(std::filesystem::exists(named));
    EXPECT_FALSE(std::filesystem::exists(home));
    EXPECT_TRUE(std::filesystem::is_empty(tmp));
}

// The README's example log line is one a run of the victory script prints, frame and all.
TEST_F(KarvoldMainTest, TheReadmesExampleLogLineIsWhatTheVictoryPrints) {
    std::ifstream in(std::string(KARVOLD_SOURCE_DIR) + "/README.md");
    const std::string readme((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const std::size_t at = readme.find("(`frame ");
    ASSERT_NE(at, std::string::npos) << "the README shows a log line";
    const std::string example = readme.substr(at + 2, readme.find('`', at + 2) - at - 2);
    ASSERT_NE(example.find("battle finished: Victory"), std::string::npos) << example;
    const KarvoldRun run =
        RunKarvold({"headless", "--input", std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/victory.input.json",
                    "--assets", Shipped()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("\n" + example + "\n"), std::string::npos) << example << " is not in:\n" << run.err;
}

// A seed is a decimal number 0 .. 2^64 - 1 as written: nothing wraps, clamps or is read in another base.
TEST_F(KarvoldMainTest, ASeedIsADecimalNumberInRange) {
    for (const Args& command :
         {Args{"simulate", "--stages", "1", "--runs", "1"}, Args{"replay", "--headless", "--stage", "1"}})
        for (const char* seed : {"-1", "18446744073709551616", "99999999999999999999999", "0x10", "1e3", "+5", " 5",
                                 "5 ", "", "seven", "12abc"}) {
            Args args = command;
            args.insert(args.end(), {"--seed", seed, "--assets", Shipped()});
            const KarvoldRun run = RunKarvold(args);
            EXPECT_EQ(run.exitCode, 105) << command[0] << " " << seed << '\n' << run.err;
            EXPECT_NE(run.err.find("karvold: --seed: expected a decimal seed 0 .. 18446744073709551615, got \"" +
                                   std::string(seed) + "\""),
                      std::string::npos)
                << command[0] << " " << seed << '\n'
                << run.err;
            EXPECT_EQ(run.out, "");
        }
    struct Case {
        const char* seed;
        const char* shown;  // the seed the run prints
    };
    const Case taken[] = {{.seed = "0", .shown = "seed 0,"},
                          {.seed = "010", .shown = "seed 10,"},
                          {.seed = "18446744073709551615", .shown = "seed 18446744073709551615,"}};
    for (const Case& c : taken) {
        const KarvoldRun run =
            RunKarvold({"replay", "--headless", "--stage", "1", "--seed", c.seed, "--assets", Shipped()});
        EXPECT_EQ(run.exitCode, 0) << c.seed << '\n' << run.err;
        EXPECT_EQ(run.out.rfind(std::string("stage 1, ") + c.shown, 0), 0u) << c.seed << '\n' << run.out;
    }
}

}  // namespace
}  // namespace karvold_app_test
