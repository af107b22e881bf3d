#include "app/BalancePlot.h"

#include <plplot.h>

#include <algorithm>
#include <cstring>
#include <string>

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

#include "platform/engine/Errors.h"

namespace karvold_app {

namespace {

constexpr int WIDTH = 1200;
constexpr int HEIGHT = 700;
constexpr double BAR_HALF_WIDTH = 0.3;
constexpr int BAR_STROKES = 400;

// PLplot draws into memory here and the picture is written as PNG after: the memory device is part of the library
// itself, where its PNG devices are plug-ins a machine may lack.
constexpr const char* DEVICE = "mem";

bool HasDevice(const char* wanted) {
    // PLplot fills arrays the caller makes, of the size the count says on the way in.
    std::vector<const char*> menuArray(64), nameArray(64);
    const char** menus = menuArray.data();
    const char** names = nameArray.data();
    int count = static_cast<int>(nameArray.size());
    plgDevs(&menus, &names, &count);
    for (int i = 0; i < count; ++i)
        if (std::strcmp(names[i], wanted) == 0)
            return true;
    return false;
}

void Colour(int index, int r, int g, int b) {
    plscol0(index, r, g, b);
}

}  // namespace

void PlotBalance(const std::vector<StageBalance>& rows, const std::filesystem::path& file) {
    if (!HasDevice(DEVICE))
        throw engine::InvalidOperationError(std::string("PLplot has no \"") + DEVICE + "\" device");
    std::vector<unsigned char> pixels(static_cast<std::size_t>(WIDTH) * HEIGHT * 3, 255);
    const double left = rows.empty() ? 0.5 : rows.front().stage - 0.5;
    const double right = rows.empty() ? 1.5 : rows.back().stage + 0.5;
    double longest = 1;
    for (const StageBalance& row : rows)
        longest = std::max(longest, row.medianSeconds);

    plsdev(DEVICE);
    plsmem(WIDTH, HEIGHT, pixels.data());
    Colour(0, 255, 255, 255);
    Colour(1, 30, 30, 30);
    Colour(2, 70, 130, 200);
    Colour(3, 210, 70, 40);
    Colour(4, 150, 150, 150);
    plinit();
    pladv(0);
    plschr(0, 1.3);
    plvpor(0.12, 0.87, 0.15, 0.88);

    plwind(left, right, 0, 1.05);
    plcol0(4);
    plline(2, std::vector<PLFLT>{left, right}.data(), std::vector<PLFLT>{0.5, 0.5}.data());
    plcol0(2);
    for (const StageBalance& row : rows) {
        const double x = static_cast<double>(row.stage);
        // Filled with close strokes: the memory device has no fills of its own, and PLplot warns on stderr for each.
        for (int stroke = 0; stroke <= BAR_STROKES; ++stroke) {
            PLFLT xs[2], ys[] = {0, row.winRate()};
            xs[0] = xs[1] = x - BAR_HALF_WIDTH + 2 * BAR_HALF_WIDTH * stroke / BAR_STROKES;
            plline(2, xs, ys);
        }
    }
    plcol0(1);
    plbox("bcnst", 1, 0, "bnstv", 0.2, 0);
    plcol0(2);
    plmtex("l", 4.4, 0.5, 0.5, "win rate");

    plwind(left, right, 0, longest * 1.15);
    std::vector<PLFLT> xs, ys;
    for (const StageBalance& row : rows) {
        xs.push_back(static_cast<double>(row.stage));
        ys.push_back(row.medianSeconds);
    }
    plcol0(3);
    plwidth(3);
    plline(static_cast<PLINT>(xs.size()), xs.data(), ys.data());
    plpoin(static_cast<PLINT>(xs.size()), xs.data(), ys.data(), 17);
    plwidth(1);
    plcol0(1);
    plbox("", 0, 0, "cmstv", 0, 0);
    plcol0(3);
    plmtex("r", 3.8, 0.5, 0.5, "median battle time (s)");
    plcol0(1);
    plmtex("b", 2.8, 0.5, 0.5, "stage");
    plmtex("t", 1.5, 0.5, 0.5, "Autoplayer balance by stage");
    plend();

    if (stbi_write_png(file.c_str(), WIDTH, HEIGHT, 3, pixels.data(), WIDTH * 3) == 0)
        throw engine::ArgumentError("the plot cannot be written to " + file.string());
}

}  // namespace karvold_app
