/*
 * Checks animation controllers from two sides and gathers the findings in one list: it reads each
 * controller file under the assets folder, then looks for the file that each ClipPlayer of the
 * loaded templates names. The passes share only the error list, so a file that exists but does not
 * read is told by the first, and a missing one by the second.
 */
#include "app/ControllerCheck.h"

#include <algorithm>
#include <string>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/animation/AnimationControllerAsset.h"
#include "platform/engine/animation/ClipPlayer.h"

namespace karvold_app {

namespace {

constexpr std::string_view CONTROLLER_ENDING = ".controller.json";

// The strict size test refuses a file called just ".controller.json", which has no controller name
// before the ending.
bool IsControllerFile(const std::filesystem::path& file) {
    const std::string name = file.filename().string();
    return name.size() > CONTROLLER_ENDING.size() && name.ends_with(CONTROLLER_ENDING);
}

using engine::PathOf;

}  // namespace

engine::ContentErrors CheckAnimationControllers(const std::filesystem::path& assetsFolder,
                                                const engine::World& loaded) {
    engine::ContentErrors errors;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(assetsFolder))
        // Whatever stands under a controller's name is read, so that a named pipe or a device there is named too.
        if (!entry.is_directory() && IsControllerFile(entry.path()))
            files.push_back(entry.path());
    // Directory iteration has no promised order; sorting keeps the errors in the same order from
    // run to run.
    std::sort(files.begin(), files.end());
    for (const auto& file : files) {
        try {
            engine::AnimationControllerAsset::Load(file);
        } catch (const engine::Error& e) {
            // The reader's message already starts with the file.
            std::string message = e.what();
            // The error carries the file in a field of its own, so the prefix would name it twice.
            const std::string prefix = file.generic_string() + ": ";
            if (message.starts_with(prefix))
                message.erase(0, prefix.size());
            errors.push_back({file.generic_string(), "", "", message});
        }
    }

    for (engine::SceneObject* root : loaded.TemplateRoots()) {
        for (const engine::ClipPlayer* animator : root->FindAllInChildren<engine::ClipPlayer>(true)) {
            const std::filesystem::path file =
                assetsFolder / (animator->controllerPath() + std::string(CONTROLLER_ENDING));
            // An empty path is tested apart, as it would otherwise ask for a file named just
            // ".controller.json".
            if (animator->controllerPath().empty() || !std::filesystem::exists(file))
                errors.push_back({"template " + root->name(), PathOf(animator->sceneObject()), "ClipPlayer._controller",
                                  "no controller file " + file.generic_string()});
        }
    }
    return errors;
}

}  // namespace karvold_app
