/*
 * Gives static access to the battle unit templates and to a second list of preview templates. Each
 * query goes through Instance to the catalogue helpers; the typed forms return a component of the
 * template in place of its object.
 */
#pragma once

#include <string_view>
#include <vector>

#include "game/data/CatalogueLookup.h"
#include "game/data/UnitInfo.h"

namespace Project_Karvold {

// The unit types fielded in battle and their preview templates, reached through static operations.
class UnitsDataBase : public UnitComponent {
public:
    static engine::SceneObject* Get(std::string_view name);
    template <class T>
    static T* Get(std::string_view name) {
        // A name that matches nothing is an error here, whereas the untyped Get returns null for
        // it.
        return catalogue::GetByName<T, UnitInfo>(Instance()._units, name, "unit");
    }
    // As Get, with null for a name the catalogue lacks.
    template <class T>
    static T* Find(std::string_view name) {
        engine::SceneObject* found = catalogue::FindByName<UnitInfo>(Instance()._units, name);
        // Null also comes back when the template exists but has no T, so the result does not tell
        // the two cases apart.
        return found ? found->GetComponent<T>() : nullptr;
    }
    static std::vector<engine::SceneObject*> GetAll();
    template <class T>
    static std::vector<T*> GetAll() {
        return catalogue::AllOf<T>(Instance()._units);
    }

    static engine::SceneObject* GetPreview(std::string_view name);
    template <class T>
    static T* GetPreview(std::string_view name) {
        return catalogue::GetByName<T, UnitInfo>(Instance()._previewUnits, name, "unit");
    }
    static std::vector<engine::SceneObject*> GetAllPreview();
    template <class T>
    static std::vector<T*> GetAllPreview() {
        return catalogue::AllOf<T>(Instance()._previewUnits);
    }

    static void Register(engine::TypeRegistry& types);

private:
    static UnitsDataBase& Instance();

    // Static, so it can outlast the scene it was found in; Instance renews it once it is empty.
    static engine::Ref<UnitsDataBase> instance;
    // The two lists are searched independently and nothing here pairs them by index.
    catalogue::Templates _units;
    catalogue::Templates _previewUnits;
};

}  // namespace Project_Karvold
