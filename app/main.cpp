#include <CLI/CLI.hpp>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <exception>
#include <iostream>
#include <new>
#include <optional>
#include <string>
#include <system_error>

#include <unistd.h>

#include <fstream>
#include <thread>

#include "app/AudioContentCheck.h"
#include "app/BalancePlot.h"
#include "app/BalanceTable.h"
#include "app/ContentTypes.h"
#include "app/ControllerCheck.h"
#include "app/ScratchFolder.h"
#include "app/Services.h"
#include "app/Session.h"
#include "app/SimulatedRun.h"
#include "app/Simulation.h"
#include "app/UiEventLog.h"
#include "app/WidgetContentCheck.h"
#include "app/WindowReplay.h"
#include "app/WindowRun.h"
#include "platform/engine/Log.h"
#include "platform/engine/animation/AnimationControllerCache.h"
#include "platform/engine/content/ContentCheck.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/effects/MeshAssetCache.h"
#include "platform/engine/effects/MeshContentCheck.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/ui/widgets/AtlasCache.h"

#ifndef KARVOLD_VERSION
#define KARVOLD_VERSION "0.0.0"
#endif
#ifndef KARVOLD_ASSETS_DIR
#define KARVOLD_ASSETS_DIR "assets"
#endif

namespace {

int CheckContent(const std::string& assetsFolder) {
    karvold_app::RegisterContentTypes();
    engine::AnimationControllerCache::SetAssetsFolder(assetsFolder);
    toolkit::AtlasCache::SetAssetsFolder(assetsFolder);
    engine::MeshAssetCache::SetAssetsFolder(assetsFolder);
    // The scenes run as the game would start them, over a data folder of their own that is thrown away after.
    const karvold_app::ScratchFolder scratch("karvold-check");
    karvold_app::Services services(assetsFolder, scratch.path());
    const engine::ContentCheckResult result = engine::CheckContent(
        assetsFolder,
        [&](const engine::World& loaded) {
            engine::ContentErrors errors = karvold_app::CheckAnimationControllers(assetsFolder, loaded);
            const engine::ContentErrors widgets = karvold_app::CheckTemplateWidgets(loaded);
            errors.insert(errors.end(), widgets.begin(), widgets.end());
            const engine::ContentErrors audio = karvold_app::CheckAudioFiles(assetsFolder, loaded);
            errors.insert(errors.end(), audio.begin(), audio.end());
            const engine::ContentErrors meshFiles = engine::CheckMeshFiles(assetsFolder);
            errors.insert(errors.end(), meshFiles.begin(), meshFiles.end());
            for (const engine::SceneObject* root : loaded.TemplateRoots()) {
                const engine::ContentErrors meshes = engine::CheckMeshLooks(*root, "template " + root->name());
                errors.insert(errors.end(), meshes.begin(), meshes.end());
            }
            return errors;
        },
        [&](const engine::World& scene, const std::string& file) {
            engine::ContentErrors errors = karvold_app::CheckSceneWidgets(scene, file);
            const engine::ContentErrors audio = karvold_app::CheckSceneAudio(assetsFolder, scene, file);
            errors.insert(errors.end(), audio.begin(), audio.end());
            for (const engine::SceneObject* root : scene.RootObjects()) {
                const engine::ContentErrors meshes = engine::CheckMeshLooks(*root, file);
                errors.insert(errors.end(), meshes.begin(), meshes.end());
            }
            return errors;
        });
    for (const engine::ContentError& error : result.errors)
        std::cerr << error.Text() << '\n';
    if (!result.errors.empty())
        return 1;
    std::cout << "content OK: " << result.fileCount << " files\n";
    return 0;
}

// Puts the default log lines back when a run ends, before the session the custom sink reads is gone.
struct LogSinkReset {
    ~LogSinkReset() { engine::Log::SetSink({}); }
};

// Runs the game without a window on the virtual clock: the same content and input script give the same battle.
int RunHeadless(const karvold_app::SessionOptions& options, double seconds, const std::string& inputScript) {
    karvold_app::Session session(options);
    // Each line tells its frame, so that two runs of one script can be compared frame for frame.
    engine::Log::SetSink([&session](engine::LogLevel level, std::string_view text) {
        std::cerr << "frame " << session.engine().frameCount() << " [" << engine::ToString(level) << "] " << text
                  << '\n';
    });
    const LogSinkReset resetSink;
    const engine::ContentErrors errors = session.Begin();
    for (const engine::ContentError& error : errors)
        std::cerr << error.Text() << '\n';
    if (!errors.empty())
        return 1;
    const karvold_app::UiEventLog uiLog(session.engine().GetSubsystem<engine::ContentDatabase>(),
                                        session.engine().GetSubsystem<engine::Scenes>());
    if (!inputScript.empty())
        session.engine().GetSubsystem<engine::InputSystem>().RunScript(engine::InputScript::Load(inputScript));
    session.engine().RunSeconds(seconds);
    std::cout << "ran " << session.engine().frameCount() << " frames, " << session.engine().time()
              << " s of game time; data folder " << session.dataFolder().string() << '\n';
    return 0;
}

// "3" or "1-10": the stages a simulation plays.
struct StageRange {
    int first = 1;
    int last = 1;
};

std::optional<StageRange> ParseStageRange(const std::string& text) {
    const auto number = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && !part.empty() && value >= 1;
    };
    StageRange range;
    const std::size_t dash = text.find('-');
    if (dash == std::string::npos) {
        if (!number(text, range.first))
            return std::nullopt;
        range.last = range.first;
        return range;
    }
    const std::string_view all(text);
    if (!number(all.substr(0, dash), range.first) || !number(all.substr(dash + 1), range.last) ||
        range.last < range.first)
        return std::nullopt;
    return range;
}

const CLI::Validator kStageRange(
    [](std::string& text) -> std::string {
        return ParseStageRange(text) ? std::string()
                                     : "expected a stage or a range of stages such as 1-10, got \"" + text + "\"";
    },
    "N or FIRST-LAST");

int Simulate(karvold_app::SimulationSettings settings, const std::string& stages, const std::string& plot,
             const std::string& csv) {
    const StageRange range = *ParseStageRange(stages);
    settings.firstStage = range.first;
    settings.lastStage = range.last;
    settings.progressBar = ::isatty(STDERR_FILENO) == 1;
    // Files are checked before the runs, so that a wrong path does not cost a whole simulation.
    std::ofstream csvFile;
    if (!csv.empty()) {
        csvFile.open(csv);
        if (!csvFile)
            throw engine::ArgumentError("--csv " + csv + ": the file cannot be written");
    }
    const std::vector<karvold_app::RunOutcome> outcomes = karvold_app::RunSimulation(settings);
    const std::vector<karvold_app::StageBalance> rows = karvold_app::Summarize(outcomes);
    std::cout << karvold_app::FormatTable(rows);
    if (csvFile.is_open()) {
        csvFile << karvold_app::RunOutcome::CSV_HEADER << '\n';
        for (const karvold_app::RunOutcome& outcome : outcomes)
            csvFile << outcome.ToCsv() << '\n';
        if (!csvFile.flush())
            throw engine::ArgumentError("--csv " + csv + ": the file cannot be written");
    }
    if (!plot.empty())
        karvold_app::PlotBalance(rows, plot);
    return 0;
}

// One run of a simulation, in the process the simulation started for it: its outcome is the one line it prints.
int SimulateRun(const karvold_app::RunSettings& settings) {
    std::cout << karvold_app::PlaySimulatedRun(settings).ToCsv() << '\n';
    return 0;
}

int Replay(karvold_app::RunSettings settings, bool log, bool headless, const render::WindowDef& window) {
    if (log)
        settings.log = &std::cerr;
    std::optional<karvold_app::RunOutcome> played;
    if (headless) {
        played = karvold_app::PlaySimulatedRun(settings);
    } else {
        std::string problem;
        played = karvold_app::ReplayInWindow(settings, window, problem);
        if (!played) {
            std::cerr << "karvold: " << problem << " (`karvold replay --headless` plays the run without a window)\n";
            return 1;
        }
    }
    const karvold_app::RunOutcome& outcome = *played;
    std::cout << "stage " << outcome.stage << ", seed " << outcome.seed << ", " << outcome.unit << ": "
              << karvold_app::ToString(outcome.result) << " after " << outcome.battleSeconds << " s, "
              << outcome.reinforcementsLeft << " reinforcements left, progress " << outcome.progress << "; "
              << outcome.frames << " frames, digest " << outcome.ToCsv().substr(outcome.ToCsv().rfind(',') + 1) << '\n';
    return 0;
}

// A finite number above zero. A range check alone lets "nan" through: it compares false with every bound.
const CLI::Validator kFinitePositive(
    [](std::string& text) -> std::string {
        double value = 0;
        const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
        if (error == std::errc() && end == text.data() + text.size() && std::isfinite(value) && value > 0)
            return {};
        return "expected a finite number above 0, got \"" + text + "\"";
    },
    "NUMBER > 0");

// "WIDTH x HEIGHT" in pixels, e.g. 1280x720, each side 1 .. the largest window.
bool ParseSize(const std::string& text, int& width, int& height) {
    const std::size_t x = text.find('x');
    if (x == std::string::npos)
        return false;
    const auto side = [](std::string_view part, int& value) {
        const auto [end, error] = std::from_chars(part.data(), part.data() + part.size(), value);
        return error == std::errc() && end == part.data() + part.size() && value >= 1 &&
               value <= render::WindowDef::MAX_SIDE;
    };
    const std::string_view all(text);
    return side(all.substr(0, x), width) && side(all.substr(x + 1), height);
}

const CLI::Validator kWindowSize(
    [](std::string& text) -> std::string {
        int width = 0;
        int height = 0;
        if (ParseSize(text, width, height))
            return {};
        return "expected WIDTHxHEIGHT with each side 1 .. " + std::to_string(render::WindowDef::MAX_SIDE) +
               ", e.g. 1280x720, got \"" + text + "\"";
    },
    "WxH");

// "W:H", e.g. 16:9, as a width over height within the window's limits.
const CLI::Validator kAspect(
    [](std::string& text) -> std::string {
        int width = 0;
        int height = 0;
        std::string size = text;
        std::replace(size.begin(), size.end(), ':', 'x');
        if (text.find(':') != std::string::npos && ParseSize(size, width, height)) {
            const double aspect = static_cast<double>(width) / height;
            if (aspect >= 0.1 && aspect <= 10)
                return {};
        }
        return "expected W:H between 1:10 and 10:1, e.g. 16:9, got \"" + text + "\"";
    },
    "W:H");

int Run(int argc, char** argv) {
    CLI::App app{"Karvold: a castle-siege battle game. Pick a unit type, hold a finger on the field, take the castle."};
    app.failure_message([](const CLI::App* failed, const CLI::Error& e) {
        return "karvold: " + CLI::FailureMessage::simple(failed, e);
    });
    app.set_version_flag("--version", std::string("karvold ") + KARVOLD_VERSION);

    app.fallthrough();  // the top-level options (folders, scene) may also follow the subcommand
    std::string assetsFolder = KARVOLD_ASSETS_DIR;
    app.add_option("--assets", assetsFolder, "The content folder")->capture_default_str();
    std::string scene;
    app.add_option("--scene", scene,
                   "The scene to start on, by name or path in the build list (default: the first one, the game)");
    std::string dataFolder;
    app.add_option("--data-dir", dataFolder,
                   "Where the player's progress and settings are kept (default: $KARVOLD_DATA_DIR, else "
                   "$XDG_DATA_HOME/karvold, else ~/.local/share/karvold)");

    CLI::App* checkContent = app.add_subcommand(
        "check-content", "Load every content file and every scene of the build list; report every error");

    CLI::App* headless = app.add_subcommand("headless", "Run the game without a window, as fast as the machine can");
    double seconds = 10;
    headless->add_option("--seconds", seconds, "Game seconds to run")->capture_default_str()->check(kFinitePositive);
    std::string inputScript;
    headless->add_option("--input", inputScript, "An input script of timed touches and swipes")
        ->check(CLI::ExistingFile);

    std::string windowSize = "1280x720";
    app.add_option("--size", windowSize, "The window's size in screen pixels")
        ->capture_default_str()
        ->check(kWindowSize);
    std::string aspect;
    app.add_option("--aspect", aspect, "Keep the picture at this width:height, with bars around it (e.g. 16:9)")
        ->check(kAspect);

    CLI::App* screenshot = app.add_subcommand(
        "screenshot", "Play an input script as a headless run would, in a hidden window, and save one frame as PNG");
    karvold_app::ScreenshotOptions shot;
    screenshot->add_option("--input", shot.inputScript, "An input script of timed touches and swipes")
        ->check(CLI::ExistingFile);
    screenshot->add_option("--at", shot.seconds, "Game seconds of the frame to save")
        ->required()
        ->check(kFinitePositive);
    screenshot->add_option("--out", shot.out, "The PNG file to write")->required();
    std::string shotSize = "1280x720";
    screenshot->add_option("--size", shotSize, "The picture's size in pixels")
        ->capture_default_str()
        ->check(kWindowSize);

    CLI::App* simulate = app.add_subcommand(
        "simulate", "Play stages headless, many runs each, with the autoplayer; print a table per stage");
    karvold_app::SimulationSettings simulation;
    std::string stages = "1";
    simulate->add_option("--stages", stages, "The stages to play: N or FIRST-LAST")
        ->capture_default_str()
        ->check(kStageRange);
    simulate->add_option("--runs", simulation.runs, "Runs per stage")
        ->capture_default_str()
        ->check(CLI::Range(1, 100000));
    simulate->add_option("--seed", simulation.seed, "The seed the runs' seeds are drawn from")->capture_default_str();
    simulation.jobs = std::max(1, static_cast<int>(std::thread::hardware_concurrency()));
    simulate->add_option("--jobs", simulation.jobs, "Runs at once (default: one per core)")->check(CLI::Range(1, 1024));
    std::string plot;
    simulate->add_option("--plot", plot, "Draw win rate and median battle time by stage into this PNG file");
    std::string csv;
    simulate->add_option("--csv", csv, "Write every run, one line each, into this CSV file");

    karvold_app::RunSettings run;
    const auto addRunOptions = [&run](CLI::App* command) {
        command->add_option("--stage", run.stage, "The stage")->required()->check(CLI::Range(1, 1000000));
        command->add_option("--seed", run.seed, "The run's seed, as the simulation's CSV gives it")->required();
    };
    CLI::App* simulateRun = app.add_subcommand(karvold_app::SIMULATE_RUN_COMMAND, "");
    simulateRun->group("");  // started by `simulate` only
    addRunOptions(simulateRun);
    CLI::App* replay = app.add_subcommand("replay", "Play one simulated run again, from its stage and seed");
    addRunOptions(replay);
    bool replayLog = false;
    replay->add_flag("--log", replayLog, "Write every log line with its frame to stderr");
    bool replayHeadless = false;
    replay->add_flag("--headless", replayHeadless, "Play the run without a window, as fast as the machine can");

    CLI11_PARSE(app, argc, argv);

    if (checkContent->parsed())
        return CheckContent(assetsFolder);
    if (headless->parsed())
        return RunHeadless({assetsFolder, dataFolder, true, scene}, seconds, inputScript);
    if (screenshot->parsed()) {
        ParseSize(shotSize, shot.width, shot.height);
        return karvold_app::TakeScreenshot({assetsFolder, dataFolder, true, scene}, shot);
    }
    if (simulate->parsed()) {
        simulation.assetsFolder = assetsFolder;
        return Simulate(simulation, stages, plot, csv);
    }
    run.assetsFolder = assetsFolder;
    if (simulateRun->parsed())
        return SimulateRun(run);
    render::WindowDef window;
    ParseSize(windowSize, window.width, window.height);
    if (!aspect.empty()) {
        int w = 1;
        int h = 1;
        std::replace(aspect.begin(), aspect.end(), ':', 'x');
        ParseSize(aspect, w, h);
        window.aspect = static_cast<float>(w) / static_cast<float>(h);
    }
    if (replay->parsed())
        return Replay(run, replayLog, replayHeadless, window);
    return karvold_app::RunInWindow({assetsFolder, dataFolder, false, scene}, window);
}

}  // namespace

// Whatever goes wrong ends the run with a message and an exit code, never an abort.
int main(int argc, char** argv) {
    try {
        return Run(argc, argv);
    } catch (const std::bad_alloc&) {
        std::cerr << "karvold: out of memory\n";
    } catch (const std::exception& e) {
        std::cerr << "karvold: " << e.what() << '\n';
    } catch (...) {
        std::cerr << "karvold: an unknown error ended the run\n";
    }
    return 1;
}
