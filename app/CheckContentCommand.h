#pragma once

#include "app/SharedArguments.h"

namespace CLI {
class App;
}

namespace karvold_app {

// `karvold check-content`: loads every content file and every scene of the build list and reports every error.
CLI::App* AddCheckContentCommand(CLI::App& app);
// 1 when any file or scene has an error, each printed on stderr.
int RunCheckContentCommand(const SharedArguments& shared);

}  // namespace karvold_app
