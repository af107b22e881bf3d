#pragma once

#include "platform/engine/Component.h"

namespace Project_Karvold {

// Marks the components of a stage template; a battle holds its current stage as one of these.
class StageComponent : public engine::Component {
public:
    ~StageComponent() override = 0;
};
inline StageComponent::~StageComponent() = default;

// Marks the components of a unit; the stage registries recognise units by it.
class UnitComponent : public engine::Component {
public:
    ~UnitComponent() override = 0;
};
inline UnitComponent::~UnitComponent() = default;

// Marks the components of a castle part.
class CastleComponent : public engine::Component {
public:
    ~CastleComponent() override = 0;
};
inline CastleComponent::~CastleComponent() = default;

}  // namespace Project_Karvold
