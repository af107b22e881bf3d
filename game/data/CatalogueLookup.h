#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Errors.h"
#include "platform/engine/SceneObject.h"

namespace Project_Karvold::catalogue {

using Templates = std::vector<engine::Ref<engine::SceneObject>>;

// By object name first; only when none matches, by the name key of the template's Info component.
template <class Info>
engine::SceneObject* FindByName(const Templates& templates, std::string_view name) {
    if (name.empty())
        throw engine::ArgumentNullError("name");
    for (const auto& t : templates)
        if (t && t->name() == name)
            return t.Get();
    for (const auto& t : templates)
        if (const Info* info = t ? t->template GetComponent<Info>() : nullptr; info && info->NameKey() == name)
            return t.Get();
    return nullptr;
}

// The typed lookup: the component of the template found, or the catalogue's error naming what was asked for.
template <class T, class Info>
T* GetByName(const Templates& templates, std::string_view name, std::string_view what) {
    engine::SceneObject* found = FindByName<Info>(templates, name);
    if (!found)
        throw engine::NullReferenceError("The " + std::string(what) + " prefab with name or localization name key '" +
                                         std::string(name) + "' does not exist!");
    return found->GetComponent<T>();
}

inline std::vector<engine::SceneObject*> All(const Templates& templates) {
    std::vector<engine::SceneObject*> all;
    all.reserve(templates.size());
    for (const auto& t : templates)
        all.push_back(t.Get());
    return all;
}

// Component T of every template that has it, in list order.
template <class T>
std::vector<T*> AllOf(const Templates& templates) {
    std::vector<T*> all;
    for (const auto& t : templates)
        if (T* c = t ? t->template GetComponent<T>() : nullptr)
            all.push_back(c);
    return all;
}

}  // namespace Project_Karvold::catalogue
