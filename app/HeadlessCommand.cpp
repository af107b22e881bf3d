#include "app/HeadlessCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string_view>

#include "app/ArgumentChecks.h"
#include "app/Session.h"
#include "app/UiEventLog.h"
#include "platform/engine/Log.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"

namespace karvold_app {

namespace {

// Puts the default log lines back when a run ends, before the session the custom sink reads is gone.
struct LogSinkReset {
    ~LogSinkReset() { engine::Log::SetSink({}); }
};

}  // namespace

CLI::App* AddHeadlessCommand(CLI::App& app, HeadlessArguments& arguments) {
    CLI::App* headless = app.add_subcommand("headless", "Run the game without a window, as fast as the machine can");
    headless->add_option("--seconds", arguments.seconds, "Game seconds to run")
        ->capture_default_str()
        ->check(FinitePositiveCheck());
    headless->add_option("--input", arguments.inputScript, "An input script of timed touches and swipes")
        ->check(CLI::ExistingFile);
    return headless;
}

int RunHeadlessCommand(const SharedArguments& shared, const HeadlessArguments& arguments) {
    Session session(shared.Session(true));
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
    const UiEventLog uiLog(session.engine().GetSubsystem<engine::ContentDatabase>(),
                           session.engine().GetSubsystem<engine::Scenes>());
    if (!arguments.inputScript.empty())
        session.engine().GetSubsystem<engine::InputSystem>().RunScript(
            engine::InputScript::Load(arguments.inputScript));
    session.engine().RunSeconds(arguments.seconds);
    std::cout << "ran " << session.engine().frameCount() << " frames, " << session.engine().time()
              << " s of game time; data folder " << session.dataFolder().string() << '\n';
    return 0;
}

}  // namespace karvold_app
