/*
 * Builds the asset path, "Resources/Units" for "Units", and asks the current content database for
 * its templates.
 */
#include "platform/engine/content/Resources.h"

#include <string>

#include "platform/engine/content/ContentDatabase.h"

namespace engine {

std::vector<GameObject*> Resources::LoadAll(std::string_view folder) {
    return ContentDatabase::Current().TemplatesIn("Resources/" + std::string(folder));
}

}  // namespace engine
