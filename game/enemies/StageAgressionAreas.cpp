/*
 * Finds a stage's aggression areas for callers that want all of them or one by name. Both lookups
 * go through Areas(), which walks the container's children on the first call and answers from its
 * stored list afterwards.
 */
#include "game/enemies/StageAgressionAreas.h"

#include "game/enemies/AgressionArea.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

const std::vector<engine::Ref<AgressionArea>>& StageAgressionAreas::Areas() {
    if (!agressionAreas) {
        if (!_agressionAreasContainer)
            throw engine::NullReferenceError("The StageAgressionAreas of '" + name() +
                                             "' has no _agressionAreasContainer.");
        // An empty list still counts as built, so a stage without areas is not searched again. The
        // container is checked first, so a failed call stores nothing and the next one fails the
        // same way.
        agressionAreas.emplace();
        for (engine::Transform* child : _agressionAreasContainer->children())
            if (AgressionArea* area = child->sceneObject().GetComponent<AgressionArea>())
                agressionAreas->emplace_back(area);
    }
    return *agressionAreas;
}

std::vector<AgressionArea*> StageAgressionAreas::GetAll() {
    std::vector<AgressionArea*> all;
    // An area destroyed since the list was built stays in it as a null entry, which Get skips.
    for (const auto& area : Areas())
        all.push_back(area.Get());
    return all;
}

AgressionArea* StageAgressionAreas::Get(std::string_view areaName) {
    for (const auto& area : Areas())
        if (area && area->name() == areaName)
            return area.Get();
    return nullptr;
}

void StageAgressionAreas::Register(engine::TypeRegistry& types) {
    types.Register<StageAgressionAreas>("StageAgressionAreas")
        .Field("_agressionAreasContainer", &StageAgressionAreas::_agressionAreasContainer)
        .Required();
}

}  // namespace Project_Karvold
