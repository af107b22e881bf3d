#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/World.h"
#include "platform/engine/content/ContentError.h"
#include "platform/engine/content/FieldReader.h"
#include "platform/engine/content/JsonText.h"

namespace engine {

// The objects of one template or scene file, made in two steps so that files may refer to each other in any order:
// first every object with its components (the shells), then, once the shells of every file exist, the fields.
// The JSON document must stay alive until SetFields has run.
class ObjectBuilder : private ReferenceResolver {
public:
    // Scene objects are made under inactive roots, so that no OnCreate runs before every field of the scene is set.
    enum class Placement { Template, Scene };

    ObjectBuilder(World& world, Placement placement, std::string file);

    // A template file: one root object.
    void BuildTemplate(const Json& document, ContentErrors& errors);
    // A scene file: {"objects": [root objects]}.
    void BuildScene(const Json& document, ContentErrors& errors);
    // References to other files go to `outside`; {"ref": path} is looked up among the objects built here, and is an
    // error when siblings of one name make any step of the path ambiguous.
    void SetFields(ReferenceResolver& outside, ContentErrors& errors);
    // Scene placement: activates, in order, the roots the content marks active; their OnCreate and OnActivate run now.
    void ActivateRoots();
    // Removes at once every object built; for content that failed to load.
    void DestroyAll();

    std::vector<SceneObject*> roots() const;

private:
    struct PendingFields {
        Component* component;
        const TypeInfo* type;
        const Json* fields;
        std::string objectPath;
    };

    void BuildObject(const Json& object, Transform* parent, const std::string& parentPath, ContentErrors& errors);
    void ReadPlacement(SceneObject& go, const Json& object, const std::string& path, ContentErrors& errors);
    void BuildComponent(SceneObject& go, const Json& entry, std::size_t index, const std::string& path,
                        ContentErrors& errors);
    Object* Resolve(const Reference& reference, const ContentError& at, std::string& problem) override;
    const TypeRegistry& types() const override;
    // The first step of `path` ("Knight", "Knight/Sword", ...) that more than one object has, if any.
    const std::string* SharedStepOf(std::string_view path) const;

    World& world_;
    Placement placement_;
    std::string file_;
    std::vector<Ref<SceneObject>> roots_;
    std::vector<bool> rootActive_;  // what the content says; scene roots stay inactive until ActivateRoots
    // Every object by its path; where several share a path (siblings of one name), the first, and the path is
    // also in `sharedPaths_`, so that a reference through it is reported rather than silently taking that first.
    std::map<std::string, SceneObject*, std::less<>> byPath_;
    std::map<std::string, int, std::less<>> sharedPaths_;  // how many objects each shared path has
    std::vector<PendingFields> pending_;
    ReferenceResolver* outside_ = nullptr;
};

}  // namespace engine
