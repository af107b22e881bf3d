#include <emscripten/emscripten.h>

#include <exception>
#include <filesystem>
#include <iostream>
#include <memory>
#include <new>
#include <string>
#include <string_view>
#include <system_error>

#include "app/FailureReport.h"
#include "app/FrameLog.h"
#include "app/web/PageRun.h"

namespace {

// Where the page's packed files lie in its file system (app/web/CMakeLists.txt packs them there).
constexpr const char* kAssetsFolder = "/assets";
constexpr const char* kDataFolder = "/data";

std::unique_ptr<karvold_app::PageRun> run;
std::unique_ptr<karvold_app::ScopedLogSink> sink;

void Stop() {
    emscripten_cancel_main_loop();
    run.reset();
    sink.reset();
}

// A failure inside a frame ends the run with its message in the page's log, never a trapped WebAssembly module.
void PageFrame() {
    const int failed = karvold_app::ReportFailures("karvold", [] {
        if (!run->Step()) {
            // The run stays, and with it the canvas's context: the page keeps showing the run's last picture.
            emscripten_cancel_main_loop();
            std::cout << "karvold: the run is over" << std::endl;
        }
        return 0;
    });
    if (failed != 0)
        Stop();
}

int Start(int argc, char** argv) {
    karvold_app::PageRun::Options options;
    options.assetsFolder = kAssetsFolder;
    options.dataFolder = kDataFolder;
    // The page hands over its parameters as arguments (platform/web/page.js): only --input FILE.
    for (int i = 1; i < argc; ++i) {
        const std::string_view argument = argv[i];
        if (argument == "--input" && i + 1 < argc) {
            options.inputScript = argv[++i];
        } else {
            std::cerr << "karvold: the page's arguments are --input FILE, not \"" << argument << "\"\n";
            return 1;
        }
    }
    if (!options.inputScript.empty() && !std::filesystem::is_regular_file(options.inputScript)) {
        std::string packed;
        std::error_code error;
        for (const auto& entry : std::filesystem::directory_iterator(options.inputScript.parent_path(), error))
            packed += (packed.empty() ? "" : ", ") + entry.path().stem().stem().string();
        std::cerr << "karvold: the page has no input script " << options.inputScript.stem().stem().string()
                  << "; ?input= takes one of: " << (packed.empty() ? "(none)" : packed) << '\n';
        return 1;
    }
    // The lines of a headless run, so that the page's log and `karvold headless`'s compare line for line.
    sink = std::make_unique<karvold_app::ScopedLogSink>([](engine::LogLevel level, std::string_view text) {
        std::cout << karvold_app::FrameLogLine(run ? run->frameCount() : 0, level, text) << std::endl;
    });
    std::string problem;
    run = karvold_app::PageRun::Open(options, problem);
    if (!run) {
        std::cerr << "karvold: " << problem << '\n';
        sink.reset();
        return 1;
    }
    // The browser calls the frame at its own animation frames; main returns and the runtime stays.
    emscripten_set_main_loop(PageFrame, 0, 0);
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    return karvold_app::ReportFailures("karvold", [&] { return Start(argc, argv); });
}
