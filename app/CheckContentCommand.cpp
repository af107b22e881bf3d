/*
 * Declares the check-content subcommand and runs it. The run registers the content types and sets
 * the asset folders, then hands engine::CheckContent two callbacks: one checks what belongs to the
 * content as a whole, the other checks a single scene under its file name. The errors of that
 * result join the text errors held by Services, and together they decide the exit code.
 */
#include "app/CheckContentCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <string>

#include "app/AtlasImageCheck.h"
#include "app/AudioContentCheck.h"
#include "app/ContentTypes.h"
#include "app/ControllerCheck.h"
#include "app/ScratchFolder.h"
#include "app/Services.h"
#include "app/WidgetContentCheck.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/animation/AnimationControllerCache.h"
#include "platform/engine/content/ContentCheck.h"
#include "platform/engine/effects/MeshAssetCache.h"
#include "platform/engine/effects/MeshContentCheck.h"
#include "platform/ui/widgets/AtlasCache.h"

namespace karvold_app {

CLI::App* AddCheckContentCommand(CLI::App& app) {
    return app.add_subcommand("check-content",
                              "Load every content file and every scene of the build list; report every error");
}

int RunCheckContentCommand(const SharedArguments& shared) {
    const std::string& assetsFolder = shared.assetsFolder;
    engine::TypeRegistry types;
    RegisterContentTypes(types);
    // These folders are static state of the caches, so they are set before CheckContent loads
    // anything.
    engine::AnimationControllerCache::SetAssetsFolder(assetsFolder);
    toolkit::AtlasCache::SetAssetsFolder(assetsFolder);
    engine::MeshAssetCache::SetAssetsFolder(assetsFolder);
    // The scenes run as the game would start them, over a data folder of their own that is thrown away after.
    const ScratchFolder scratch("karvold-check");
    // Declared after scratch and so destroyed before it, which keeps the folder in place as long
    // as the services exist.
    Services services(assetsFolder, scratch.path());
    const engine::ContentCheckResult result = engine::CheckContent(
        types, assetsFolder,
        [&](const engine::World& loaded) {
            // Each check returns its own list and all are appended, so errors found by one check
            // do not hide those of the next.
            engine::ContentErrors errors = CheckAnimationControllers(assetsFolder, loaded);
            const engine::ContentErrors widgets = CheckTemplateWidgets(loaded);
            errors.insert(errors.end(), widgets.begin(), widgets.end());
            const engine::ContentErrors audio = CheckAudioFiles(assetsFolder, loaded);
            errors.insert(errors.end(), audio.begin(), audio.end());
            const engine::ContentErrors images = CheckAtlasImages(assetsFolder);
            errors.insert(errors.end(), images.begin(), images.end());
            const engine::ContentErrors meshFiles = engine::CheckMeshFiles(assetsFolder);
            errors.insert(errors.end(), meshFiles.begin(), meshFiles.end());
            for (const engine::SceneObject* root : loaded.TemplateRoots()) {
                // The second argument tells where a mesh error lies: a template goes by its root's
                // name, a scene object below by its scene file.
                const engine::ContentErrors meshes = engine::CheckMeshLooks(*root, "template " + root->name());
                errors.insert(errors.end(), meshes.begin(), meshes.end());
            }
            return errors;
        },
        [&](const engine::World& scene, const std::string& file) {
            engine::ContentErrors errors = CheckSceneWidgets(scene, file);
            const engine::ContentErrors audio = CheckSceneAudio(assetsFolder, scene, file);
            errors.insert(errors.end(), audio.begin(), audio.end());
            for (const engine::SceneObject* root : scene.RootObjects()) {
                const engine::ContentErrors meshes = engine::CheckMeshLooks(*root, file);
                errors.insert(errors.end(), meshes.begin(), meshes.end());
            }
            return errors;
        });
    // Text errors are put first, then the rest in the order CheckContent gave them.
    engine::ContentErrors errors = services.TextsErrors();
    errors.insert(errors.end(), result.errors.begin(), result.errors.end());
    for (const engine::ContentError& error : errors)
        std::cerr << error.Text() << '\n';
    // One error is enough for exit code 1; the file count goes to stdout only when there are none.
    if (!errors.empty())
        return 1;
    std::cout << "content OK: " << result.fileCount << " files\n";
    return 0;
}

}  // namespace karvold_app
