#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/data/MarkerComponents.h"
#include "platform/engine/Object.h"

namespace engine {
class Transform;
}

namespace Project_Karvold {

class AgressionArea;

// The aggression areas of a stage: the direct children of _agressionAreasContainer that carry one, listed once on
// first use and never again.
class StageAgressionAreas : public StageComponent {
public:
    // A new list, in child order.
    std::vector<AgressionArea*> GetAll();
    // The first area whose object is named exactly `name`, or null.
    AgressionArea* Get(std::string_view name);

    static void Register(engine::TypeRegistry& types);

private:
    const std::vector<engine::Ref<AgressionArea>>& Areas();

    engine::Ref<engine::Transform> _agressionAreasContainer;
    std::optional<std::vector<engine::Ref<AgressionArea>>> agressionAreas;
};

}  // namespace Project_Karvold
