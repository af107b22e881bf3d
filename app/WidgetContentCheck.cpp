/*
 * Gathers the widget errors of each root object in a world into one list, going on past roots with
 * errors so that a single run reports them all.
 */
#include "app/WidgetContentCheck.h"

#include "platform/ui/widgets/WidgetCheck.h"

namespace karvold_app {

namespace {
void Append(engine::ContentErrors& to, const engine::ContentErrors& from) {
    to.insert(to.end(), from.begin(), from.end());
}
}  // namespace

engine::ContentErrors CheckTemplateWidgets(const engine::World& loaded) {
    engine::ContentErrors errors;
    // Templates are labelled by their root's name, scenes by the file they came from.
    for (const engine::SceneObject* root : loaded.TemplateRoots())
        Append(errors, toolkit::CheckWidgets(*root, "template " + root->name()));
    return errors;
}

engine::ContentErrors CheckSceneWidgets(const engine::World& scene, const std::string& file) {
    engine::ContentErrors errors;
    for (const engine::SceneObject* root : scene.RootObjects())
        Append(errors, toolkit::CheckWidgets(*root, file));
    return errors;
}

}  // namespace karvold_app
