/*
 * Answers lookups in two separate lists, the battle units and their previews, through one
 * remembered scene instance. Instance searches the scene again when that reference is empty and
 * throws if it finds nothing, so the lookups need no null check of their own.
 */
#include "game/data/UnitsDataBase.h"

#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

engine::Ref<UnitsDataBase> UnitsDataBase::instance;

UnitsDataBase& UnitsDataBase::Instance() {
    if (!instance) {
        instance = engine::FindFirst<UnitsDataBase>();
        if (!instance)
            throw engine::NullReferenceError("There is no active UnitsDataBase in the loaded scene.");
    }
    return *instance;
}

engine::SceneObject* UnitsDataBase::Get(std::string_view name) {
    return catalogue::FindByName<UnitInfo>(Instance()._units, name);
}

std::vector<engine::SceneObject*> UnitsDataBase::GetAll() {
    return catalogue::All(Instance()._units);
}

engine::SceneObject* UnitsDataBase::GetPreview(std::string_view name) {
    // Only the preview list is searched, so a unit without a preview is not replaced by its battle
    // template.
    return catalogue::FindByName<UnitInfo>(Instance()._previewUnits, name);
}

std::vector<engine::SceneObject*> UnitsDataBase::GetAllPreview() {
    return catalogue::All(Instance()._previewUnits);
}

void UnitsDataBase::Register(engine::TypeRegistry& types) {
    types.Register<UnitsDataBase>("UnitsDataBase")
        .Field("_units", &UnitsDataBase::_units)
        .Required()
        .Field("_previewUnits", &UnitsDataBase::_previewUnits);
}

}  // namespace Project_Karvold
