#include "game/battle/BattleController.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "game/battle/Battle.h"
#include "game/data/BattleObject.h"
#include "game/data/PlayerSelectedUnit.h"
#include "game/data/PlayerStageNumber.h"
#include "game/data/Reinforcements.h"
#include "game/data/StageInfo.h"
#include "game/data/StagesDataBase.h"
#include "game/data/UnitInfo.h"
#include "game/data/UnitsDataBase.h"
#include "game/units/Sibling.h"
#include "game/units/UnitHealth.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Transform.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/World.h"

namespace Project_Karvold {

namespace events = TorvaneInt::EventSystem;
using UnitChangeHandler = events::Handler<const std::string&>;

engine::Ref<BattleController> BattleController::instance;
// Shared by all controllers, whereas startedHere belongs to one: together they tell whether a
// battle runs and who started it.
bool BattleController::isStarted = false;

namespace {

// The object behind a channel's sender, which every sender of the battle's channels is a component of.
const engine::Component& SenderComponent(engine::Object* sender) {
    // A null sender also casts to null, so it ends in the same invalid-cast error.
    if (auto* component = dynamic_cast<engine::Component*>(sender))
        return *component;
    throw engine::InvalidCastError();
}

}  // namespace

BattleController& BattleController::Instance() {
    if (!instance) {
        instance = engine::FindFirst<BattleController>();
        if (!instance)
            throw engine::NullReferenceError("There is no active BattleController in the loaded scene.");
    }
    return *instance;
}

void BattleController::Play() {
    Instance().StartBattle();
}

void BattleController::Stop() {
    Instance().StopBattle();
}

void BattleController::ClearScene() {
    Instance().ClearBattleScene();
}

void BattleController::OnCreate() {
    if (_onChangeProgress && !hearsProgress) {
        _onChangeProgress->Subscribe(events::FloatEvent::Handler::Of<&BattleController::HandleStageProgress>(this));
        hearsProgress = true;
    }
}

void BattleController::OnDestroyed() {
    // The channels outlive the scene: a destroyed controller must not stay on them, nor leave a battle marked as
    // running that nobody can stop.
    if (hearsProgress)
        _onChangeProgress->Unsubscribe(events::FloatEvent::Handler::Of<&BattleController::HandleStageProgress>(this));
    hearsProgress = false;
    if (hearsBattle)
        Unsubscribe();
    if (startedHere)
        isStarted = false;
}

void BattleController::StartBattle() {
    if (isStarted)
        throw engine::OperationCancelledError("Battle already started! Start battle operation canceled.");
    isStarted = true;
    startedHere = true;
    kingIsDead = false;

    StageInfo* stageTemplate = StagesDataBase::Get<StageInfo>(_stageNumber->Current());
    if (!stageTemplate)
        throw engine::MissingComponentError("StageInfo", "stage " + std::to_string(_stageNumber->Current()));
    // Looked up before the stage is cloned, so that an unknown unit leaves no stage behind that no clear would find.
    UnitInfo* unit = UnitsDataBase::Get<UnitInfo>(_selectedUnit->Current());
    if (!unit)
        throw engine::MissingComponentError("UnitInfo", _selectedUnit->Current());

    StageInfo& clone = sceneObject().world()->Clone(*stageTemplate, _battleView ? &_battleView->transform() : nullptr);
    clone.transform().SetLocalPosition({0, 0, 0});
    _reinforcements->SetCurrent(unit->MaximumCount());
    countedUnit = unit->NameKey();
    countedFraction = 0;

    _battle->Construct(clone);
    startedAt = sceneObject().world()->engine().time();
    Subscribe();
    _onBattleStart->Invoke(this, std::any());
}

void BattleController::Subscribe() {
    _onUnitDead->Subscribe(events::EmptyEvent::Handler::Of<&BattleController::HandleUnitDead>(this));
    _onSpawnUnit->Subscribe(events::CustomEvent::Handler::Of<&BattleController::HandleUnitSpawn>(this));
    _onUnitCollisionWithCastle->Subscribe(events::EmptyEvent::Handler::Of<&BattleController::HandleCollision>(this));
    _onNoTargetLeft->Subscribe(events::EmptyEvent::Handler::Of<&BattleController::HandleNoTargetLeft>(this));
    _selectedUnit->OnChange.Subscribe(UnitChangeHandler::Of<&BattleController::HandleUnitChange>(this));
    hearsBattle = true;
}

void BattleController::Unsubscribe() {
    _onUnitDead->Unsubscribe(events::EmptyEvent::Handler::Of<&BattleController::HandleUnitDead>(this));
    _onSpawnUnit->Unsubscribe(events::CustomEvent::Handler::Of<&BattleController::HandleUnitSpawn>(this));
    _onUnitCollisionWithCastle->Unsubscribe(events::EmptyEvent::Handler::Of<&BattleController::HandleCollision>(this));
    _onNoTargetLeft->Unsubscribe(events::EmptyEvent::Handler::Of<&BattleController::HandleNoTargetLeft>(this));
    _selectedUnit->OnChange.Unsubscribe(UnitChangeHandler::Of<&BattleController::HandleUnitChange>(this));
    hearsBattle = false;
}

void BattleController::StopBattle() {
    if (!isStarted)
        throw engine::OperationCancelledError("Battle already stopped. Stop battle operation canceled.");
    isStarted = false;
    startedHere = false;
    // A start that threw before Subscribe still counts as started, and stopping it has nothing to
    // unsubscribe.
    if (hearsBattle)
        Unsubscribe();
    _battle->Finish();
}

void BattleController::ClearBattleScene() {
    if (StageComponent* stage = _battle->Stage())
        sceneObject().world()->Destroy(&stage->sceneObject());
    _battle->Clear();
}

void BattleController::HandleStageProgress(engine::Object* /*sender*/, const float& progress) {
    // Written so that a progress that is not a number counts as reached.
    if (progress < 1.0f)
        return;
    if (kingIsDead)
        throw engine::OperationCancelledError(
            "King is dead, but you still trying to change it's health or change battle progress.");
    kingIsDead = true;
    CountFinish();
    _onBattleFinish->Invoke(this, std::any(BattleResults::Victory));
    if (_stageNumber->Current() < static_cast<int>(StagesDataBase::GetAll().size()))
        _stageNumber->StageComplete();
}

int BattleController::LivingPlayerUnits(int atMost) const {
    int living = 0;
    if (!_unitsContainer)
        return living;
    for (engine::Transform* child : _unitsContainer->children()) {
        if (living >= atMost)
            break;
        if (!child->sceneObject().IsActiveInTree())
            continue;
        UnitHealth* health = child->sceneObject().GetComponent<UnitHealth>();
        if (health && static_cast<int>(health->Current()) > 0)
            ++living;
    }
    return living;
}

void BattleController::HandleUnitDead(engine::Object* sender, const events::EventArgs* /*args*/) {
    const BattleObject& unit = RequireSibling<BattleObject>(SenderComponent(sender), "BattleObject");
    if (unit.Owner() != Owners::Player)
        return;
    if (LivingPlayerUnits(1) > 0 || _reinforcements->Current() > 0)
        return;
    Lose();
}

void BattleController::HandleNoTargetLeft(engine::Object* /*sender*/, const events::EventArgs* /*args*/) {
    // Units still to send may find what those on the field cannot, or break the way open for them; and a battle won
    // is not lost after all while it waits for the battle flow to stop it.
    if (_reinforcements->Current() > 0 || kingIsDead)
        return;
    Lose();
}

void BattleController::Lose() {
    Stop();
    CountFinish();
    _onBattleFinish->Invoke(this, std::any(BattleResults::Defeat));
}

void BattleController::CountFinish() {
    _battle->CountFinish(sceneObject().world()->engine().time() - startedAt,
                         LivingPlayerUnits() + std::max(_reinforcements->Current(), 0));
}

void BattleController::HandleUnitSpawn(engine::Object* /*sender*/, const std::any& /*data*/) {
    _reinforcements->SetCurrent(_reinforcements->Current() - 1);
    // The figures are those of the battle as it was won; the flow may leave a won battle running a while.
    if (!kingIsDead)
        _battle->CountSpawn();
}

// Gives back what the spawn took: 5 becomes 4 on the spawn and 5 again here. Unlike for a death,
// the sender itself must be the BattleObject, not merely a sibling of it.
void BattleController::HandleCollision(engine::Object* sender, const events::EventArgs* /*args*/) {
    auto* unit = dynamic_cast<BattleObject*>(sender);
    if (!unit)
        throw engine::InvalidCastError();
    if (unit->Owner() == Owners::Player)
        _reinforcements->SetCurrent(_reinforcements->Current() + 1);
}

void BattleController::HandleUnitChange(const std::string& unitNameKey) {
    // A key the catalogue lacks is the spawner's error when it spawns; the count stays in the type it was in.
    const UnitInfo* from = UnitsDataBase::Find<UnitInfo>(countedUnit);
    const UnitInfo* to = UnitsDataBase::Find<UnitInfo>(unitNameKey);
    if (!from || !to || from == to)
        return;
    countedUnit = to->NameKey();
    if (from->MaximumCount() <= 0 || to->MaximumCount() <= 0) {
        // No share to carry over: a type of no units leaves none of the other.
        _reinforcements->SetCurrent(to->MaximumCount() <= 0 ? 0 : _reinforcements->Current());
        countedFraction = 0;
        return;
    }
    const int left = std::max(_reinforcements->Current(), 0);
    const double carried = (left + countedFraction) * to->MaximumCount() / from->MaximumCount();
    // A count a hair below a whole number is that number, whatever the division rounded.
    const double whole = std::min(std::floor(carried + 1e-9), static_cast<double>(std::numeric_limits<int>::max()));
    countedFraction = std::max(carried - whole, 0.0);
    _reinforcements->SetCurrent(static_cast<int>(whole));
}

void BattleController::Register(engine::TypeRegistry& types) {
    types.Register<BattleController>("BattleController")
        .Field("_battleView", &BattleController::_battleView)
        .Field("_unitsContainer", &BattleController::_unitsContainer)
        .Required()
        .Field("_onChangeProgress", &BattleController::_onChangeProgress)
        .Required()
        .Field("_onUnitDead", &BattleController::_onUnitDead)
        .Required()
        .Field("_onBattleStart", &BattleController::_onBattleStart)
        .Required()
        .Field("_onBattleFinish", &BattleController::_onBattleFinish)
        .Required()
        .Field("_onSpawnUnit", &BattleController::_onSpawnUnit)
        .Required()
        .Field("_onUnitCollisionWithCastle", &BattleController::_onUnitCollisionWithCastle)
        .Required()
        .Field("_onNoTargetLeft", &BattleController::_onNoTargetLeft)
        .Required()
        .Field("_stageNumber", &BattleController::_stageNumber)
        .Required()
        .Field("_selectedUnit", &BattleController::_selectedUnit)
        .Required()
        .Field("_battle", &BattleController::_battle)
        .Required()
        .Field("_reinforcements", &BattleController::_reinforcements)
        .Required();
}

}  // namespace Project_Karvold
