#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "app/WindowedGame.h"
#include "game/enemies/Enemy.h"
#include "game/units/UnitHealth.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/effects/BlurEffect.h"
#include "platform/engine/effects/MeshLook.h"
#include "platform/engine/view/Camera.h"
#include "platform/engine/view/InputScript.h"
#include "platform/engine/view/InputSystem.h"
#include "platform/render/PngFile.h"
#include "platform/ui/widgets/Label.h"
#include "tests/support/TempFolder.h"
#include "tests/support/VirtualDisplay.h"

namespace karvold_app_test {
namespace {

using render::Image;

// Screen points run from the bottom-left, picture rows from the top.
bool Inside(const Image& image, engine::Vector2 screen) {
    return screen.x >= 0 && screen.y >= 0 && screen.x < static_cast<float>(image.width) &&
           screen.y < static_cast<float>(image.height);
}
Image::Pixel PixelAt(const Image& image, engine::Vector2 screen) {
    return image.At(static_cast<int>(screen.x), image.height - 1 - static_cast<int>(screen.y));
}

// Light and shade scale a colour; the share of each channel stays.
float ChromaDistance(Image::Pixel p, engine::Color c) {
    const float sum = static_cast<float>(p.r + p.g + p.b) + 1;
    const float csum = c.r + c.g + c.b + 1e-3f;
    return std::abs(static_cast<float>(p.r) / sum - c.r / csum) + std::abs(static_cast<float>(p.g) / sum - c.g / csum) +
           std::abs(static_cast<float>(p.b) / sum - c.b / csum);
}

// How much the picture changes from one pixel to the next: a blur lowers it.
double Sharpness(const Image& image) {
    double total = 0;
    for (int y = 0; y < image.height; ++y)
        for (int x = 1; x < image.width; ++x) {
            const Image::Pixel a = image.At(x - 1, y);
            const Image::Pixel b = image.At(x, y);
            total += std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b);
        }
    return total / (static_cast<double>(image.width) * image.height);
}

// The shipped game in a real window on the X display, played by the victory script on the virtual clock so that
// each picture shows a known moment: the lobby, the battle, the result form over the blurred battle.
class WindowEndToEndTest : public ::testing::Test {
protected:
    void SetUp() override {
        if (const std::string& problem = testing_support::VirtualDisplay::Ensure(); !problem.empty())
            GTEST_SKIP() << problem;
        std::string problem;
        game = karvold_app::WindowedGame::Open(
            {std::string(KARVOLD_SOURCE_DIR) + "/assets", data.path(), true, {}},
            {.title = "Karvold end-to-end", .width = 1280, .height = 720, .resizable = false, .vsync = false}, problem);
        ASSERT_NE(game, nullptr) << problem;
        ASSERT_TRUE(game->Begin().empty());
        game->engine().GetSubsystem<engine::InputSystem>().RunScript(
            engine::InputScript::Load(std::string(KARVOLD_SOURCE_DIR) + "/tests/app/fixtures/victory.input.json"));
    }

    // Runs undrawn frames up to `seconds`, then draws and keeps one (also written out, to look at when this fails).
    Image ShotAt(double seconds, const std::string& name) {
        engine::Engine& engine = game->engine();
        while (engine.time() + engine.VirtualFrameTime() < seconds)
            game->RunFrame(false);
        game->RunFrame(true);
        Image shot = game->Capture();
        render::PngFile::Write(pictures.path() / (name + ".png"), shot);
        return shot;
    }
    engine::World& world() { return game->engine().world(); }

    testing_support::TempFolder data;
    testing_support::TempFolder pictures;
    std::unique_ptr<karvold_app::WindowedGame> game;
};

TEST_F(WindowEndToEndTest, TheLobbyTheBattleAndTheResultFormLookAsPlayed) {
    // The lobby: the stage name's letters in the label's colour inside its rectangle.
    const Image lobby = ShotAt(0.9, "lobby");
    ASSERT_EQ(lobby.width, 1280);
    ASSERT_EQ(lobby.height, 720);
    const toolkit::Label* stageName = nullptr;
    for (const toolkit::Label* label : world().FindAll<toolkit::Label>())
        if (label->sceneObject().name() == "StageName" && label->IsVisible())
            stageName = label;
    ASSERT_NE(stageName, nullptr);
    ASSERT_FALSE(stageName->text().empty());
    const toolkit::UiBox rect = stageName->screenRect();
    const engine::Color colour = stageName->finalColor();
    int lettered = 0;
    int all = 0;
    for (float y = rect.y; y < rect.yMax(); ++y)
        for (float x = rect.x; x < rect.xMax(); ++x) {
            if (!Inside(lobby, {x, y}))
                continue;
            ++all;
            const Image::Pixel p = PixelAt(lobby, {x, y});
            const auto near = [](std::uint8_t channel, float wanted) { return std::abs(channel - wanted * 255) < 40; };
            lettered += near(p.r, colour.r) && near(p.g, colour.g) && near(p.b, colour.b) ? 1 : 0;
        }
    EXPECT_GT(lettered, 300) << "\"" << stageName->text() << "\" is not drawn in its rectangle";
    EXPECT_LT(lettered, all * 3 / 4) << "the rectangle is filled, not lettered";

    // The battle: each side's units show their own colour where the camera sees them stand.
    const Image battle = ShotAt(6, "battle");
    const engine::Camera* camera = engine::Camera::Current();
    ASSERT_NE(camera, nullptr);
    struct Side {
        int units = 0;
        int seen = 0;
    } sides[2];  // the player's, the castle's
    for (Project_Karvold::UnitHealth* unit : world().FindAll<Project_Karvold::UnitHealth>()) {
        engine::SceneObject& object = unit->sceneObject();
        const engine::MeshLook* mesh = object.FindInChildren<engine::MeshLook>();
        if (!object.IsActiveInTree() || mesh == nullptr)
            continue;
        const engine::Vector3 feet = object.transform().position();
        const engine::Vector3 low = camera->ToScreenPoint(feet);
        const engine::Vector3 high = camera->ToScreenPoint(feet + engine::Vector3{0, 1.5f, 0});
        if (low.z <= 0 || !Inside(battle, {low.x, low.y}))
            continue;
        Side& side = sides[object.GetComponent<Project_Karvold::Enemy>() != nullptr ? 1 : 0];
        ++side.units;
        // Anywhere up the body, as the unit's own colour more than as anything else.
        bool seen = false;
        for (float t = 0; t <= 1 && !seen; t += 0.1f) {
            const engine::Vector2 at{low.x + (high.x - low.x) * t, low.y + (high.y - low.y) * t};
            seen = Inside(battle, at) && ChromaDistance(PixelAt(battle, at), mesh->color()) < 0.08f;
        }
        side.seen += seen ? 1 : 0;
    }
    for (int s = 0; s < 2; ++s) {
        SCOPED_TRACE(s == 0 ? "the player's units" : "the castle's units");
        ASSERT_GT(sides[s].units, 0);
        EXPECT_GE(sides[s].seen * 2, sides[s].units) << sides[s].seen << " of " << sides[s].units << " seen";
    }

    // The result form: the battle under it is blurred, and drawing the same moment without the blur is sharper.
    engine::BlurEffect* blur = world().FindFirst<engine::BlurEffect>();
    ASSERT_NE(blur, nullptr);
    engine::Engine& engine = game->engine();
    while (blur->DrawnAmount() < 1 && engine.time() < 41.5)
        game->RunFrame(false);
    ASSERT_GT(blur->DrawnAmount(), 0.5f) << "no result form by " << engine.time() << " s";
    const Image blurred = ShotAt(engine.time(), "result-blurred");
    blur->SetEnabled(false);
    game->DrawAgain();
    const Image sharp = game->Capture();
    render::PngFile::Write(pictures.path() / "result-sharp.png", sharp);
    blur->SetEnabled(true);
    EXPECT_LT(Sharpness(blurred), Sharpness(sharp) * 0.8) << "the blur hardly changes the picture";

    // Closing the window ends the run: no frame runs after it.
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    ASSERT_EQ(SDL_PushEvent(&quit), 1);
    const std::int64_t frames = engine.frameCount();
    EXPECT_FALSE(game->RunFrame());
    EXPECT_EQ(engine.frameCount(), frames);
}

// The game scene's screenshot keys: holding left Control and releasing S writes the next drawn picture into the
// player's data folder; releasing S alone writes nothing.
TEST_F(WindowEndToEndTest, ControlAndSWriteTheNextPictureIntoTheDataFolder) {
    const auto shots = [&] {
        int count = 0;
        for (const auto& entry : std::filesystem::directory_iterator(data.path()))
            count += entry.path().filename().string().starts_with("screenshot_") ? 1 : 0;
        return count;
    };
    ShotAt(0.9, "lobby");
    auto& input = game->engine().GetSubsystem<engine::InputSystem>();
    const auto tapS = [&] {
        input.SetKey(engine::KeyCode::S, true);
        game->RunFrame(true);
        input.SetKey(engine::KeyCode::S, false);
        game->RunFrame(true);
        game->RunFrame(true);
    };
    tapS();
    EXPECT_EQ(shots(), 0);
    input.SetKey(engine::KeyCode::LeftControl, true);
    tapS();
    input.SetKey(engine::KeyCode::LeftControl, false);
    ASSERT_EQ(shots(), 1);
    for (const auto& entry : std::filesystem::directory_iterator(data.path()))
        if (entry.path().filename().string().starts_with("screenshot_")) {
            const Image written = render::PngFile::Read(entry.path());
            EXPECT_EQ(written.width, 1280);
            EXPECT_EQ(written.height, 720);
        }
}

}  // namespace
}  // namespace karvold_app_test
