#pragma once

#include <optional>
#include <string>

#include "platform/engine/Object.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentError.h"
#include "platform/engine/content/JsonText.h"

// Reads field values from content by the field's registered kind.
namespace engine {

// What a reference in content names: {"ref": "Knight/Sword"} an object of the same file, {"asset":
// "Events/UnitHealthChanged"} a data asset, {"template": "Resources/Prefabs/Knight"} a template's root object.
struct Reference {
    enum class Kind { InFile, Asset, Template };
    Kind kind;
    std::string path;
};

// Finds what references name. `at` tells where the reference is read (file, object, field), so that a resolver can
// note which file needs which.
class ReferenceResolver {
public:
    virtual ~ReferenceResolver() = default;
    // The object named (a SceneObject for InFile and Template), or null with the reason in `problem`.
    virtual Object* Resolve(const Reference& reference, const ContentError& at, std::string& problem) = 0;
    // The types the content is read with: they name what a reference found.
    virtual const TypeRegistry& types() const = 0;
};

// Sets the fields of `fields` ({"_name": value, ...}) on the object, by the names its type registers. Every problem
// goes to `errors`, placed by `at` (file and object path) and the field as "Type._name".
void ReadFields(Object& target, const TypeInfo& type, const Json& fields, const ContentError& at,
                ReferenceResolver& references, ContentErrors& errors);
// Every required reference field of the object's type (TypeBuilder::Required) that is null, or holds a null entry,
// goes to `errors`, placed by `at` and the field as "Type._name" ("Type._name[2]" for a list's entry).
void CheckRequiredFields(Object& target, const TypeInfo& type, const ContentError& at, ContentErrors& errors);

// A problem with one value; `where` is set inside lists: "[2]".
struct FieldProblem {
    std::string where;
    std::string message;
};

// One value into the field's storage at `target`. On a problem the field may be partly set: the file that holds it
// does not load anyway.
std::optional<FieldProblem> ReadFieldValue(const FieldType& type, const Json& value, void* target,
                                           const ContentError& at, ReferenceResolver& references);

}  // namespace engine
