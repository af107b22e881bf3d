#pragma once

#include <algorithm>
#include <concepts>
#include <cstddef>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "game/battle/IObjectPool.h"
#include "platform/engine/Component.h"
#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"
#include "platform/engine/World.h"
#include "platform/engine/content/Templates.h"

namespace Project_Karvold {

namespace pooling {

// The template name an object answers to: its name with every "(Clone)" taken out.
std::string TemplateNameOf(std::string_view objectName);
// Letter case ignored, as name keys are written in capitals but asked for in any case.
bool EqualsIgnoringCase(std::string_view a, std::string_view b);
std::string NotSupportedMessage(std::string_view key, std::string_view pooledType);
std::string DuplicateTemplateMessage(std::string_view name);

}  // namespace pooling

// Whether a row looks pooled objects up by name key too: NAME_KEY is nullptr, or the pooled type's name key getter.
template <class C>
concept PoolNameKey = std::is_null_pointer_v<std::remove_cv_t<decltype(C::NAME_KEY)>> ||
    requires(const typename C::Pooled& pooled) {
    { (pooled.*C::NAME_KEY)() } -> std::convertible_to<std::string_view>;
};

// What a row of configuration must hold (see ObjectPool).
template <class C>
concept PoolConfig = requires(const typename C::Factory& factory, engine::Transform& parent,
                              const typename C::Pooled& prefab) {
    requires std::derived_from<typename C::Pooled, engine::Component>;
    requires std::default_initializable<typename C::Factory>;
    { (factory.*C::CREATE)(parent, prefab) } -> std::same_as<typename C::Pooled&>;
    { C::FOLDER } -> std::convertible_to<std::string_view>;
    { C::POOLED_TYPE } -> std::convertible_to<std::string_view>;
    requires PoolNameKey<C>;
};

// The one design of the unit, arrow and effect pools. A pool is this class with one row of configuration:
//
//     struct UnitPoolConfig {
//         using Pooled = UnitInfo;                       // component on the root of every template
//         using Factory = UnitFactory;                   // default-constructible, owned by the pool
//         static constexpr auto CREATE = &UnitFactory::CreateUnit;  // Pooled& (Transform& parent, const Pooled&)
//         static constexpr std::string_view FOLDER = "Prefabs/Units/Battle";  // resource folder of the templates
//         static constexpr std::string_view POOLED_TYPE = "Project_Karvold.UnitInfo";  // full name, for errors
//         static constexpr auto NAME_KEY = &UnitInfo::NameKey;  // const std::string& () const, or nullptr
//     };
//
// Templates are loaded once, when the pool awakes, so that nothing is loaded during a battle. Clones are named
// after their template with "(Clone)" appended, which is how an object is mapped back to its template. Errors:
// two templates of one name in the folder (while loading; the templates before the second stay usable), a name
// of no template in Obtain and an object of no template in Release are InvalidOperationErrors; releasing null or
// a destroyed object is an ArgumentNullError "obj". Releasing an idle object again changes nothing, and an idle
// object destroyed elsewhere is never handed out.
template <PoolConfig Config>
class ObjectPool : public engine::Component, public IObjectPool<typename Config::Pooled> {
public:
    using Pooled = typename Config::Pooled;

    void OnCreate() override { BuildReferenceMap(); }

    Pooled& Obtain(std::string_view objName) override {
        BuildReferenceMap();
        const auto& [key, prefab] = Supported(pooling::TemplateNameOf(objName));
        if (Pooled* idle = TakeIdle(key)) {
            idle->sceneObject().SetActive(true);
            return *idle;
        }
        return (factory.*Config::CREATE)(transform(), *prefab);
    }

    void Release(engine::Ref<Pooled> obj) override {
        BuildReferenceMap();
        if (!obj)
            throw engine::ArgumentNullError("obj");
        const std::string key = pooling::TemplateNameOf(obj->name());
        if (!FindTemplate(key))
            throw engine::InvalidOperationError(pooling::NotSupportedMessage(key, Config::POOLED_TYPE));
        // Taking an idle object back again would hand it out twice later. It is listed before it is deactivated, so
        // a deactivation handler that releases it again finds it idle.
        if (std::find(pool.begin(), pool.end(), obj) != pool.end())
            return;
        pool.push_back(obj);
        obj->sceneObject().SetActive(false);
    }

    void Clear() override {
        while (!pool.empty()) {
            const engine::Ref<Pooled> idle = pool.front();
            pool.erase(pool.begin());
            if (idle)
                idle->sceneObject().world()->Destroy(&idle->sceneObject());
        }
    }

protected:
    using ReferenceMap = std::vector<std::pair<std::string, engine::Ref<Pooled>>>;  // in folder order

    const ReferenceMap& GetReferenceMap() const { return referenceMap; }

private:
    using Entry = typename ReferenceMap::value_type;

    void BuildReferenceMap() {
        if (mapBuilt)
            return;
        // Set first: after a duplicate the map stays as far as it was filled, and is not read again.
        mapBuilt = true;
        for (Pooled* prefab : engine::Templates::InFolder<Pooled>(Config::FOLDER)) {
            if (FindTemplate(prefab->name()))
                throw engine::InvalidOperationError(pooling::DuplicateTemplateMessage(prefab->name()));
            referenceMap.emplace_back(prefab->name(), prefab);
        }
    }

    const Entry* FindTemplate(std::string_view name) const {
        for (const Entry& entry : referenceMap)
            if (entry.first == name && entry.second)
                return &entry;
        return nullptr;
    }

    const Entry& Supported(const std::string& key) const {
        if (const Entry* entry = FindTemplate(key))
            return *entry;
        if constexpr (!std::is_null_pointer_v<std::remove_cv_t<decltype(Config::NAME_KEY)>>) {
            for (const Entry& entry : referenceMap)
                if (entry.second && pooling::EqualsIgnoringCase(((*entry.second).*Config::NAME_KEY)(), key))
                    return entry;
        }
        throw engine::InvalidOperationError(pooling::NotSupportedMessage(key, Config::POOLED_TYPE));
    }

    // The first idle object of the template, off the list before it is activated, so that an activation handler
    // using the pool finds it in use. Objects destroyed while idle are dropped on the way.
    Pooled* TakeIdle(std::string_view key) {
        for (auto it = pool.begin(); it != pool.end();) {
            Pooled* idle = it->Get();
            if (!idle) {
                it = pool.erase(it);
                continue;
            }
            if (pooling::TemplateNameOf(idle->name()) == key) {
                pool.erase(it);
                return idle;
            }
            ++it;
        }
        return nullptr;
    }

    std::vector<engine::Ref<Pooled>> pool;  // idle objects, inactive, in the order they came back
    ReferenceMap referenceMap;
    typename Config::Factory factory;
    bool mapBuilt = false;
};

}  // namespace Project_Karvold
