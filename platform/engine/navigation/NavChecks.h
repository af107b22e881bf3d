#pragma once

#include <string>

#include "platform/engine/Math.h"
#include "platform/engine/navigation/AgentParams.h"
#include "platform/engine/navigation/NavBuildSettings.h"
#include "platform/engine/navigation/NavGeometry.h"

// Checks of what callers hand the navigation world; each failure throws ArgumentError naming the parameter.
namespace engine::nav {

// The most agents one world takes: far more than a fixed step has time for.
constexpr int kMaxCrowdAgents = 65535 / 4;

void Require(bool ok, const std::string& message, const char* param);
bool IsFinite(Vector3 v);

void CheckSettings(const NavBuildSettings& settings);
void CheckGeometry(const NavGeometry& geometry);
void CheckAgentParams(const AgentParams& params);

}  // namespace engine::nav
