#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "game/data/MarkerComponents.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"

namespace Project_Karvold {

// The direct children of a container that carry a Recognised component, listed once on first use and never again.
template <class Recognised>
class StageRegistry : public StageComponent {
public:
    std::vector<engine::SceneObject*> GetAll() {
        std::vector<engine::SceneObject*> all;
        for (const auto& o : Kept())
            all.push_back(o.Get());
        return all;
    }
    template <class T>
    std::vector<T*> GetAll() {
        std::vector<T*> all;
        for (const auto& o : Kept())
            if (T* c = o ? o->template GetComponent<T>() : nullptr)
                all.push_back(c);
        return all;
    }
    // Component T of the first kept object named `name`; no such object is an error.
    template <class T>
    T* Get(std::string_view name) {
        for (const auto& o : Kept())
            if (o && o->name() == name)
                return o->template GetComponent<T>();
        throw engine::NullReferenceError();
    }

protected:
    engine::Ref<engine::Transform> container;

private:
    const std::vector<engine::Ref<engine::SceneObject>>& Kept() {
        if (!kept) {
            kept.emplace();
            if (!container)
                throw engine::NullReferenceError();
            for (engine::Transform* child : container->children())
                if (child->sceneObject().GetComponent<Recognised>())
                    kept->emplace_back(&child->sceneObject());
        }
        return *kept;
    }

    std::optional<std::vector<engine::Ref<engine::SceneObject>>> kept;
};

// The enemy soldiers of a stage: children of _unitsContainer that are units.
class StageUnits : public StageRegistry<UnitComponent> {
public:
    static void Register(engine::TypeRegistry& types);
};

// The castle parts of a stage: children of _castlePartsContainer that are castle parts.
class StageCastle : public StageRegistry<CastleComponent> {
public:
    static void Register(engine::TypeRegistry& types);
};

}  // namespace Project_Karvold
