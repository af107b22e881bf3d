/*
 * Runs a session without a window until one of two ends: a fixed number of game seconds, or the
 * moment a scripted run has settled. The second is used only with a script and without --seconds;
 * the UI event log then feeds ScriptedRunEnd, and RunUntilSettled asks it after each frame. Log
 * lines and content errors go to stderr, the closing summary to stdout.
 */
#include "app/HeadlessCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/ArgumentChecks.h"
#include "app/FrameLog.h"
#include "app/ScratchFolder.h"
#include "app/ScriptedRunEnd.h"
#include "app/Session.h"
#include "app/UiEventLog.h"
#include "platform/engine/Log.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"

namespace karvold_app {

namespace {

// The cap is tested before settling, so a run that meets both on one frame is reported as capped.
// At least one frame runs, however short the script.
void RunUntilSettled(engine::Engine& engine, const engine::InputSystem& input, ScriptedRunEnd& end) {
    do {
        engine.RunFrame();
        if (end.PastCap(engine.time())) {
            engine::Log::Warning("the run stops at its cap, " + std::to_string(static_cast<int>(end.cap())) +
                                 " s of game time: the game did not come back to waiting for a touch within " +
                                 std::to_string(static_cast<int>(ScriptedRunEnd::CAP_AFTER_SCRIPT)) +
                                 " s of the script's end (--seconds sets the length)");
            return;
        }
    } while (!end.Settled(input.scriptFinished(), engine.time()));
}

}  // namespace

CLI::App* AddHeadlessCommand(CLI::App& app, HeadlessArguments& arguments) {
    CLI::App* headless = app.add_subcommand("headless", "Run the game without a window, as fast as the machine can");
    // No default value is stored, so that an absent --seconds stays nullopt and can be told from a
    // given one.
    headless
        ->add_option("--seconds", arguments.seconds,
                     "Game seconds to run (default: with --input, until the script has ended and the game waits for "
                     "a touch again, at most " +
                         std::to_string(static_cast<int>(ScriptedRunEnd::CAP_AFTER_SCRIPT)) +
                         " s after the script; without, " +
                         std::to_string(static_cast<int>(HeadlessArguments::DEFAULT_SECONDS)) + ")")
        ->check(FinitePositiveCheck());
    headless->add_option("--input", arguments.inputScript, "An input script of timed touches and swipes")
        ->check(CLI::ExistingFile);
    return headless;
}

int RunHeadlessCommand(const SharedArguments& shared, const HeadlessArguments& arguments) {
    // Read before anything starts, so that a bad script costs nothing.
    std::optional<engine::InputScript> script;
    if (!arguments.inputScript.empty())
        script = engine::InputScript::Load(arguments.inputScript);
    SessionOptions options = shared.Session(true);
    // Declared before the session so that it is destroyed after it: the session's data folder must
    // not go while the session still uses it.
    std::optional<ScratchFolder> scratch;
    if (options.dataFolder.empty()) {
        scratch.emplace("karvold-headless");
        options.dataFolder = scratch->path();
    }
    Session session(options);
    // Reset before the session the sink reads is gone.
    const ScopedLogSink sink([&session](engine::LogLevel level, std::string_view text) {
        std::cerr << FrameLogLine(session.engine().frameCount(), level, text) << '\n';
    });
    // The sink is already set here, so lines logged while the content loads are written too.
    const engine::ContentErrors errors = session.Begin();
    for (const engine::ContentError& error : errors)
        std::cerr << error.Text() << '\n';
    if (!errors.empty())
        return 1;
    engine::Engine& engine = session.engine();
    std::optional<ScriptedRunEnd> end;
    // The script's end is counted from the engine's time now, not from zero: at 0.5 s, a script of
    // 12 s ends at 12.5. Length() has to be read here because the script is moved into the input
    // system further down.
    if (script && !arguments.seconds)
        end.emplace(engine.time() + script->Length());
    // Made after `end`, which the callback captures by reference, and before the first frame
    // below, so that events are heard from the start. Without `end` the callback does nothing.
    const UiEventLog uiLog(engine.GetSubsystem<engine::ContentDatabase>(), engine.GetSubsystem<engine::Scenes>(),
                           [&](UiEvent event) {
                               if (end)
                                   end->Heard(event, engine.time());
                           });
    auto& input = engine.GetSubsystem<engine::InputSystem>();
    if (script)
        input.RunScript(std::move(*script));
    if (end)
        RunUntilSettled(engine, input, *end);
    else
        engine.RunSeconds(arguments.seconds.value_or(HeadlessArguments::DEFAULT_SECONDS));
    std::cout << "ran " << engine.frameCount() << " frames, " << engine.time() << " s of game time; data folder "
              << session.dataFolder().string() << (scratch ? " (scratch, removed)" : "") << '\n';
    // A run stopped at its cap returns 0 as well; its warning is what tells it apart.
    return 0;
}

}  // namespace karvold_app
