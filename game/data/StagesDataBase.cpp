/*
 * Finds the scene's stage catalogue, numbers its templates by their place and answers lookups by
 * name or number. The static lookups pass through Instance, which searches and numbers only while
 * no catalogue is remembered. Both Instance and OnActivate pass on the campaign's size, so the
 * player's stage number learns it whether the catalogue is activated or looked up first.
 */
#include "game/data/StagesDataBase.h"

#include "game/data/PlayerStageNumber.h"
#include "platform/engine/Engine.h"
#include "platform/engine/TypeRegistry.h"

namespace Project_Karvold {

engine::Ref<StagesDataBase> StagesDataBase::instance;

StagesDataBase& StagesDataBase::Instance() {
    if (!instance) {
        instance = engine::FindFirst<StagesDataBase>();
        if (!instance)
            throw engine::NullReferenceError("There is no active StagesDataBase in the loaded scene.");
        const auto& stages = instance->_stages;
        for (std::size_t i = 0; i < stages.size(); ++i) {
            StageInfo* info = stages[i] ? stages[i]->GetComponent<StageInfo>() : nullptr;
            if (!info)
                throw engine::MissingComponentError("StageInfo", stages[i] ? stages[i]->name() : "null");
            // Index 0 becomes stage 1, the same count that Get by number uses.
            info->SetNumber(static_cast<int>(i) + 1);
        }
        if (instance->_stageNumber)
            instance->_stageNumber->KeepWithin(static_cast<int>(stages.size()));
    }
    return *instance;
}

void StagesDataBase::OnActivate() {
    if (_stageNumber)
        _stageNumber->KeepWithin(static_cast<int>(_stages.size()));
}

PlayerStageNumber* StagesDataBase::StageNumber() {
    // May be null: a catalogue can go without a stage number, as the checks before KeepWithin
    // allow.
    return Instance()._stageNumber;
}

engine::SceneObject* StagesDataBase::Get(std::string_view name) {
    return catalogue::FindByName<StageInfo>(Instance()._stages, name);
}

engine::SceneObject* StagesDataBase::Get(int number) {
    const auto& stages = Instance()._stages;
    if (number < 1 || number > static_cast<int>(stages.size()))
        throw engine::IndexOutOfRangeError();
    // The check above rules out 0 and below, which would turn into a huge index in the unsigned
    // cast.
    return stages[static_cast<std::size_t>(number - 1)].Get();
}

std::vector<engine::SceneObject*> StagesDataBase::GetAll() {
    return catalogue::All(Instance()._stages);
}

void StagesDataBase::Register(engine::TypeRegistry& types) {
    types.Register<StagesDataBase>("StagesDataBase")
        .Field("_stageNumber", &StagesDataBase::_stageNumber)
        .Field("_stages", &StagesDataBase::_stages)
        .Required();
}

}  // namespace Project_Karvold
