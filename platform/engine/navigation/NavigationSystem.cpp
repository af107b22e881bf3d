#include "platform/engine/navigation/NavigationSystem.h"

#include "platform/engine/Prefetch.h"
#include "platform/engine/navigation/NavAgent.h"
#include "platform/engine/navigation/NavBlocker.h"
#include "platform/engine/navigation/NavGround.h"

namespace engine {

namespace {

// The crowd's step pushes the agents and their objects out of the cache.
template <class Work>
void ForEachAgent(const std::vector<NavAgent*>& agents, Work work) {
    ForEachPrefetched(
        agents, [](const NavAgent& agent) { PrefetchObject(agent.transform()); }, work);
}

}  // namespace

template <class T>
void NavigationSystem::EraseSlot(std::vector<T*>& list, T& member) {
    const std::size_t slot = member.slot_;
    list.erase(list.begin() + static_cast<std::ptrdiff_t>(slot));
    for (std::size_t i = slot; i < list.size(); ++i) {
        list[i]->slot_ = i;
    }
}

NavigationSystem::NavigationSystem() = default;

NavigationSystem::~NavigationSystem() {
    // The world goes first at engine teardown, so nothing should be left; if something is, it must not call back.
    for (NavAgent* agent : agents_) {
        agent->system_ = nullptr;
    }
    for (NavBlocker* obstacle : obstacles_) {
        obstacle->system_ = nullptr;
    }
}

void NavigationSystem::NavigationStep(float dt) {
    for (NavBlocker* obstacle : obstacles_) {
        obstacle->Follow();
    }
    ForEachAgent(agents_, [](NavAgent& agent) { agent.Settle(); });
    world_.Step(dt);
    ForEachAgent(agents_, [dt](NavAgent& agent) { agent.Follow(dt); });
}

void NavigationSystem::Add(NavAgent& agent) {
    agent.slot_ = agents_.size();
    agents_.push_back(&agent);
}

void NavigationSystem::Remove(NavAgent& agent) {
    EraseSlot(agents_, agent);
}

void NavigationSystem::Add(NavBlocker& obstacle) {
    obstacle.slot_ = obstacles_.size();
    obstacles_.push_back(&obstacle);
    ++changes_;
}

void NavigationSystem::Remove(NavBlocker& obstacle) {
    EraseSlot(obstacles_, obstacle);
    ++changes_;
}

void NavigationSystem::Build(const NavGround& surface, const NavGeometry& geometry, const NavBuildSettings& settings) {
    world_.Build(geometry, settings);
    owner_ = &surface;
    ++changes_;
    // The new mesh seated every agent where it last stood; those whose objects were placed meanwhile go there, and
    // destinations given while there was no mesh are walked to now.
    for (NavAgent* agent : agents_) {
        agent->Settle();
    }
}

void NavigationSystem::Release(const NavGround& surface) {
    if (owner_ != &surface) {
        return;
    }
    world_.Clear();
    owner_ = nullptr;
    ++changes_;
}

}  // namespace engine
