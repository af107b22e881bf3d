#pragma once

#include <functional>
#include <string>
#include <vector>

namespace engine {

// Starts a program by its argument vector and does not wait for it: the first argument is the program, looked up
// on PATH. No shell ever sees the arguments. True when the program was started.
using ProcessLauncher = std::function<bool(const std::vector<std::string>& arguments)>;

// The real launcher: fork and execvp. The program is started as a grandchild that init adopts, so it leaves no
// zombie behind and the game never waits for it. A program that cannot be started is logged and gives false.
bool LaunchDetached(const std::vector<std::string>& arguments);

}  // namespace engine
