#pragma once

#include <string_view>
#include <vector>

#include "game/data/CatalogueLookup.h"
#include "game/data/StageInfo.h"
#include "platform/engine/Component.h"

namespace Project_Karvold {

class PlayerStageNumber;

// The stages in play order, reached through static operations; the instance is the first active one in the scene.
class StagesDataBase : public engine::Component {
public:
    static PlayerStageNumber* StageNumber();

    // By object name, else by StageInfo name key; null when neither matches. An empty name is an error.
    static engine::SceneObject* Get(std::string_view name);
    // 1-based; outside 1..count an IndexOutOfRangeError.
    static engine::SceneObject* Get(int number);
    // Component T of the template found by name; no match is a NullReferenceError.
    template <class T>
    static T* Get(std::string_view name) {
        return catalogue::GetByName<T, StageInfo>(Instance()._stages, name, "stage");
    }
    template <class T>
    static T* Get(int number) {
        return Get(number)->GetComponent<T>();
    }
    static std::vector<engine::SceneObject*> GetAll();
    template <class T>
    static std::vector<T*> GetAll() {
        return catalogue::AllOf<T>(Instance()._stages);
    }

    // Tells the stage number the campaign's size as soon as the scene has this catalogue.
    void OnActivate() override;

    static void Register(engine::TypeRegistry& types);

private:
    // Finds the scene's catalogue when none is remembered (or it was destroyed), then numbers the stages.
    static StagesDataBase& Instance();

    static engine::Ref<StagesDataBase> instance;
    PlayerStageNumber* _stageNumber = nullptr;
    catalogue::Templates _stages;
};

}  // namespace Project_Karvold
