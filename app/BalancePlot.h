#pragma once

#include <filesystem>
#include <vector>

#include "app/BalanceTable.h"

namespace karvold_app {

// Draws the win rate (bars, left axis) and the median battle time (line, right axis) of each stage into a PNG file.
// The only code that sees the plotting library. A file that cannot be written is an engine::ArgumentError naming
// it; a plotting library without its in-memory device is an engine::InvalidOperationError.
void PlotBalance(const std::vector<StageBalance>& rows, const std::filesystem::path& file);

}  // namespace karvold_app
