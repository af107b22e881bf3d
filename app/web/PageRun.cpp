#include "app/web/PageRun.h"

#include <chrono>
#include <iostream>
#include <utility>

#include "platform/engine/Log.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/Scenes.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"

namespace karvold_app {

namespace {
// A scripted run's frames need not wait for the page's: as many as fit in this much of each animation frame are
// run undrawn, and the last of them drawn, so that a phone's slow GPU slows the picture and not the run.
constexpr std::chrono::milliseconds kScriptedWorkPerPageFrame{12};
}  // namespace

std::unique_ptr<PageRun> PageRun::Open(const Options& options, std::string& problem) {
    std::optional<engine::InputScript> script;
    if (!options.inputScript.empty())
        script = engine::InputScript::Load(options.inputScript);
    SessionOptions session;
    session.assetsFolder = options.assetsFolder;
    session.dataFolder = options.dataFolder;
    session.headless = script.has_value();
    render::WindowDef window;
    window.resizable = true;  // the canvas follows the page's size (its style sheet), at the device's pixel ratio
    std::unique_ptr<WindowedGame> game = WindowedGame::Open(session, window, problem);
    if (!game)
        return nullptr;
    engine::Log::Info(std::string("Drawing with ") + game->window().glRenderer() + " into " +
                      std::to_string(game->window().drawableWidth()) + " x " +
                      std::to_string(game->window().drawableHeight()) + " pixels");
    const engine::ContentErrors errors = game->Begin();
    if (!errors.empty()) {
        problem = "the content did not load:";
        for (const engine::ContentError& error : errors)
            problem += "\n" + error.Text();
        return nullptr;
    }
    return std::unique_ptr<PageRun>(new PageRun(std::move(game), std::move(script)));
}

PageRun::PageRun(std::unique_ptr<WindowedGame> game, std::optional<engine::InputScript> script)
    : game_(std::move(game)), store_(game_->session().dataFolder()) {
    engine::Engine& engine = game_->engine();
    if (script)
        end_.emplace(engine.time() + script->Length());
    uiLog_ = std::make_unique<UiEventLog>(engine.GetSubsystem<engine::ContentDatabase>(),
                                          engine.GetSubsystem<engine::Scenes>(), [this](UiEvent event) {
                                              if (end_)
                                                  end_->Heard(event, game_->engine().time());
                                          });
    if (script)
        engine.GetSubsystem<engine::InputSystem>().RunScript(std::move(*script));
}

PageRun::~PageRun() {
    uiLog_.reset();
}

bool PageRun::RunFrame(bool draw) {
    const bool ran = game_->RunFrame(draw);
    store_.AfterFrame();
    return ran;
}

bool PageRun::Step() {
    if (end_)
        return StepScripted();
    if (!RunFrame(true))
        return false;
    game_->Present();
    return true;
}

bool PageRun::StepScripted() {
    engine::Engine& engine = game_->engine();
    const auto& input = engine.GetSubsystem<engine::InputSystem>();
    const auto until = std::chrono::steady_clock::now() + kScriptedWorkPerPageFrame;
    for (;;) {
        const bool draw = std::chrono::steady_clock::now() >= until;
        if (!RunFrame(draw))
            return false;
        if (end_->PastCap(engine.time())) {
            engine::Log::Warning("the scripted run stops at its cap, " + std::to_string(static_cast<int>(end_->cap())) +
                                 " s of game time");
            break;
        }
        if (end_->Settled(input.scriptFinished(), engine.time()))
            break;
        if (draw) {
            game_->Present();
            return true;
        }
    }
    std::cout << "ran " << engine.frameCount() << " frames, " << engine.time() << " s of game time\n";
    // The page keeps showing the run's last moment, which may have been run undrawn.
    game_->DrawAgain();
    game_->Present();
    return false;
}

}  // namespace karvold_app
