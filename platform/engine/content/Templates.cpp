/*
 * Lists a resource folder's template roots by asking the current content database for
 * "Resources/<folder>".
 */
#include "platform/engine/content/Templates.h"

#include <string>

#include "platform/engine/content/ContentDatabase.h"

namespace engine {

std::vector<SceneObject*> Templates::InFolder(std::string_view folder) {
    return ContentDatabase::Current().TemplatesIn("Resources/" + std::string(folder));
}

}  // namespace engine
