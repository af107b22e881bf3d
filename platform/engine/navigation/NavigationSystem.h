#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/navigation/NavWorld.h"

namespace engine {

class NavAgent;
class NavBlocker;
class NavGround;

// The engine's navigation, one per engine (Engine::GetSubsystem<NavigationSystem>()): owns the navigation world that
// the scene's surface, obstacles and agents live in.
//
// At each fixed step, after the physics events: moved obstacles are carved again, agents whose objects were moved
// by other code are warped to them, the crowd steps, then every agent's object is put where its agent stands and
// turned towards its velocity. Agents and obstacles are handled in the order they entered, so the same frames give
// the same positions.
class NavigationSystem final : public Subsystem {
public:
    NavigationSystem();
    ~NavigationSystem() override;
    void Join(Frame& frame) override { frame.navigation = this; }

    void NavigationStep(float dt) override;

    // The surface whose mesh is loaded, or null.
    const NavGround* meshOwner() const { return owner_; }
    bool HasMesh() const { return world_.HasMesh(); }
    std::size_t agentCount() const { return agents_.size(); }
    std::size_t obstacleCount() const { return obstacles_.size(); }

    // For queries the components do not cover; agents, obstacles and the mesh belong to the components.
    NavWorld& navWorld() { return world_; }
    const NavWorld& navWorld() const { return world_; }
    // Grows whenever the mesh or an obstacle changes, which is when a refused destination may be placed after all.
    std::uint64_t changeCount() const { return changes_; }

private:
    friend class NavAgent;
    friend class NavBlocker;
    friend class NavGround;

    void Add(NavAgent& agent);
    void Remove(NavAgent& agent);
    void Add(NavBlocker& obstacle);
    void Remove(NavBlocker& obstacle);
    void ObstacleChanged() { ++changes_; }
    // Builds the surface's mesh in place of the loaded one; throws, changing nothing, as NavWorld::Build does.
    void Build(const NavGround& surface, const NavGeometry& geometry, const NavBuildSettings& settings);
    // Frees the mesh if it is the surface's.
    void Release(const NavGround& surface);
    // Removes from a list whose members know their slot, keeping the order the rest entered in.
    template <class T>
    static void EraseSlot(std::vector<T*>& list, T& member);

    NavWorld world_;
    const NavGround* owner_ = nullptr;
    std::vector<NavAgent*> agents_;       // each knows its slot
    std::vector<NavBlocker*> obstacles_;  // each knows its slot
    std::uint64_t changes_ = 1;
};

}  // namespace engine
