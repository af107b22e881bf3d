/*
 * Turns a parsed template or scene document into objects of a World, collecting problems in a list
 * instead of stopping at the first. Building walks the tree depth first: an object is created,
 * registered under its slash-separated path, placed, given its components and then its children,
 * while the component fields are only queued. SetFields later works through that queue, with the
 * builder itself looking up in-file references by path and handing the others to the resolver it
 * was given. After that a caller either activates the roots or destroys them all.
 */
#include "platform/engine/content/ObjectBuilder.h"

#include <algorithm>
#include <array>
#include <memory>

#include "platform/engine/TypeRegistry.h"

namespace engine {

namespace {

// A key that BuildObject or ReadPlacement newly reads must be added here too, or content that uses
// it is reported as having an unknown key.
constexpr std::array<std::string_view, 9> kObjectKeys{"name",     "tag",   "layer",      "active",  "position",
                                                      "rotation", "scale", "components", "children"};
constexpr std::array<std::string_view, 3> kComponentKeys{"type", "enabled", "fields"};

// Reports each key of `object` that is not in `known`, at the place `at` gives; the message inside
// `at` is not used. Building goes on afterwards, so a misspelt key is listed together with the
// other errors.
template <std::size_t N>
void CheckKeys(const Json& object, const std::array<std::string_view, N>& known, const ContentError& at,
               ContentErrors& errors) {
    for (const auto& item : object.items())
        if (std::find(known.begin(), known.end(), item.key()) == known.end())
            errors.push_back({at.file, at.objectPath, at.field, "unknown key \"" + item.key() + "\""});
}

}  // namespace

ObjectBuilder::ObjectBuilder(World& world, Placement placement, std::string file)
    : world_(world), placement_(placement), file_(std::move(file)) {}

void ObjectBuilder::BuildTemplate(const Json& document, ContentErrors& errors) {
    BuildObject(document, nullptr, "", errors);
}

void ObjectBuilder::BuildScene(const Json& document, ContentErrors& errors) {
    // For a document that is not an object this is just end(), and the test below rejects it
    // before anything is dereferenced.
    const auto objects = document.is_object() ? document.find("objects") : document.end();
    if (!document.is_object() || objects == document.end() || !objects->is_array()) {
        errors.push_back({file_, "", "", "expected a scene {\"objects\": [...]}, got " + Describe(document)});
        return;
    }
    CheckKeys(document, std::array<std::string_view, 1>{"objects"}, {file_, "", "", ""}, errors);
    for (const Json& object : *objects)
        BuildObject(object, nullptr, "", errors);
}

void ObjectBuilder::BuildObject(const Json& object, Transform* parent, const std::string& parentPath,
                                ContentErrors& errors) {
    const auto name = object.is_object() ? object.find("name") : object.end();
    if (!object.is_object() || name == object.end() || !name->is_string()) {
        // Without a name there is no path to register or report under, so the entry is dropped
        // with its whole subtree and the error is placed at the parent's path.
        errors.push_back({file_, parentPath, "", "expected an object {\"name\": text, ...}, got " + Describe(object)});
        return;
    }
    const std::string path =
        parentPath.empty() ? name->get<std::string>() : parentPath + "/" + name->get<std::string>();
    CheckKeys(object, kObjectKeys, {file_, path, "", ""}, errors);

    SceneObject& go = placement_ == Placement::Template ? world_.CreateTemplateObject(name->get<std::string>(), parent)
                                                        : world_.CreateSceneObject(name->get<std::string>(), parent);
    bool active = true;
    // A value of the wrong type is reported and leaves the default of true.
    if (auto it = object.find("active"); it != object.end()) {
        if (it->is_boolean())
            active = it->get<bool>();
        else
            errors.push_back({file_, path, "active", "expected true or false, got " + Describe(*it)});
    }
    // Both lists grow together, so that one index means the same root in each; ActivateRoots
    // relies on this.
    if (!parent) {
        roots_.emplace_back(&go);
        rootActive_.push_back(active);
    }
    // A scene root waits inactive for ActivateRoots; anything below it may take its own flag now, as no call runs.
    go.SetActive(placement_ == Placement::Scene && !parent ? false : active);
    // emplace keeps the first object at a path. The second one starts the count at 1, for that
    // first object, and adds 1, giving 2; a third makes it 3.
    if (!byPath_.emplace(path, &go).second)
        sharedPaths_.try_emplace(path, 1).first->second += 1;
    ReadPlacement(go, object, path, errors);

    if (auto it = object.find("components"); it != object.end()) {
        if (!it->is_array())
            errors.push_back({file_, path, "components", "expected a list, got " + Describe(*it)});
        else
            for (std::size_t i = 0; i < it->size(); ++i)
                BuildComponent(go, (*it)[i], i, path, errors);
    }
    if (auto it = object.find("children"); it != object.end()) {
        if (!it->is_array())
            errors.push_back({file_, path, "children", "expected a list, got " + Describe(*it)});
        else
            for (const Json& child : *it)
                BuildObject(child, &go.transform(), path, errors);
    }
}

void ObjectBuilder::ReadPlacement(SceneObject& go, const Json& object, const std::string& path, ContentErrors& errors) {
    // Returns true only when the key is present and its value was read into `target`, so that an
    // absent or faulty key leaves what the object was created with. An absent key is no error.
    auto read = [&](const char* key, const FieldType& type, void* target) {
        const auto it = object.find(key);
        if (it == object.end())
            return false;
        const ContentError at{file_, path, key, ""};
        if (auto problem = ReadFieldValue(type, *it, target, at, *this)) {
            errors.push_back({file_, path, key, problem->message});
            return false;
        }
        return true;
    };
    std::string tag;
    if (read("tag", FieldTypeOf<std::string>(), &tag))
        go.SetTag(tag);
    std::int32_t layer = 0;
    if (read("layer", FieldTypeOf<std::int32_t>(), &layer)) {
        // 0 and 31 both pass; -1 or 32 is reported and the layer is not set.
        if (layer < 0 || layer > 31)
            errors.push_back({file_, path, "layer", "expected an integer from 0 to 31, got " + std::to_string(layer)});
        else
            go.SetLayer(layer);
    }
    // One vector serves all three reads: it is applied only after a read that succeeded, so a
    // value left over from an earlier key never reaches a later setter.
    Vector3 v;
    Transform& t = go.transform();
    if (read("position", FieldTypeOf<Vector3>(), &v))
        t.SetLocalPosition(v);
    if (read("rotation", FieldTypeOf<Vector3>(), &v))
        t.SetLocalEulerAngles(v);
    if (read("scale", FieldTypeOf<Vector3>(), &v))
        t.SetLocalScale(v);
}

// Adds the component and sets its enabled flag at once, but only queues its fields, because a
// reference in them may name an object that is not built yet.
void ObjectBuilder::BuildComponent(SceneObject& go, const Json& entry, std::size_t index, const std::string& path,
                                   ContentErrors& errors) {
    // Names the entry by position until its type name is known; errors after that carry the type
    // name or quote it.
    const std::string where = "components[" + std::to_string(index) + "]";
    const auto type = entry.is_object() ? entry.find("type") : entry.end();
    if (!entry.is_object() || type == entry.end() || !type->is_string()) {
        errors.push_back({file_, path, where, "expected {\"type\": name, \"fields\": {...}}, got " + Describe(entry)});
        return;
    }
    const std::string& typeName = type->get_ref<const std::string&>();
    CheckKeys(entry, kComponentKeys, {file_, path, typeName, ""}, errors);
    const TypeInfo* info = world_.types().Find(typeName);
    if (!info) {
        errors.push_back({file_, path, "", "unknown component type \"" + typeName + "\""});
        return;
    }
    // A registered type may still be no component or have no factory. The cast below relies on
    // this check.
    if (!info->isComponent || !info->create) {
        errors.push_back({file_, path, "", "\"" + typeName + "\" is not a component type that content can make"});
        return;
    }
    std::unique_ptr<Component> made(static_cast<Component*>(info->create().release()));
    Component& component = go.AddComponent(std::move(made));
    if (auto it = entry.find("enabled"); it != entry.end()) {
        if (!it->is_boolean())
            errors.push_back({file_, path, typeName + ".enabled", "expected true or false, got " + Describe(*it)});
        else
            component.SetEnabled(it->get<bool>());
    }
    // Queued even without "fields", as a null pointer, so that SetFields still checks the required
    // fields. Otherwise the pointer leads into the caller's document, not to a copy.
    const auto it = entry.find("fields");
    pending_.push_back({&component, info, it != entry.end() ? &*it : nullptr, path});
}

void ObjectBuilder::SetFields(ReferenceResolver& outside, ContentErrors& errors) {
    // Resolve reads this member when a field refers to another file, so it is set just for the
    // length of the loop. The queue is emptied at the end, and a second call would find nothing to
    // do.
    outside_ = &outside;
    for (const PendingFields& p : pending_) {
        const ContentError at{file_, p.objectPath, "", ""};
        if (p.fields)
            ReadFields(*p.component, *p.type, *p.fields, at, *this, errors);
        CheckRequiredFields(*p.component, *p.type, at, errors);
    }
    pending_.clear();
    outside_ = nullptr;
}

Object* ObjectBuilder::Resolve(const Reference& reference, const ContentError& at, std::string& problem) {
    if (reference.kind != Reference::Kind::InFile) {
        // Null except during SetFields, for example while ReadPlacement reads a tag or a position.
        if (outside_)
            return outside_->Resolve(reference, at, problem);
        problem = "no reference can be followed here";
        return nullptr;
    }
    // Has to come before the lookup, which would answer with the first of the objects that share
    // the path.
    if (const std::string* shared = SharedStepOf(reference.path)) {
        problem = "the path \"" + reference.path + "\" is ambiguous: " + std::to_string(sharedPaths_.at(*shared)) +
                  " objects are at \"" + *shared + "\"";
        return nullptr;
    }
    if (auto it = byPath_.find(reference.path); it != byPath_.end())
        return it->second;
    problem = "no object \"" + reference.path + "\" in this file";
    return nullptr;
}

// Tests each prefix that ends before a slash, then the whole path: "Knight/Sword/Gem" is tried as
// "Knight", "Knight/Sword" and in full. With two Knights the first try already hits, even if only
// one of them has a Sword. The result points at a key inside `sharedPaths_`.
const std::string* ObjectBuilder::SharedStepOf(std::string_view path) const {
    if (sharedPaths_.empty())
        return nullptr;
    for (std::size_t end = path.find('/');; end = path.find('/', end + 1)) {
        if (auto it = sharedPaths_.find(path.substr(0, end)); it != sharedPaths_.end())
            return &it->first;
        // At npos the substr above was the whole path, so no step is left to test.
        if (end == std::string_view::npos)
            return nullptr;
    }
}

void ObjectBuilder::ActivateRoots() {
    // Each root is fetched again when its turn comes, since code run by activating an earlier one
    // may have destroyed it.
    for (std::size_t i = 0; i < roots_.size(); ++i)
        if (SceneObject* root = roots_[i].Get(); root && rootActive_[i])
            root->SetActive(true);
}

void ObjectBuilder::DestroyAll() {
    // The queue and the path map hold raw pointers to the objects and components, so they are
    // emptied before those are destroyed.
    pending_.clear();
    byPath_.clear();
    sharedPaths_.clear();
    for (const Ref<SceneObject>& root : roots_)
        if (SceneObject* go = root.Get())
            world_.DestroyNow(*go);
    roots_.clear();
    rootActive_.clear();
}

// Leaves out roots that no longer exist, so positions in the result need not match those in
// `rootActive_`.
std::vector<SceneObject*> ObjectBuilder::roots() const {
    std::vector<SceneObject*> alive;
    for (const Ref<SceneObject>& root : roots_)
        if (SceneObject* go = root.Get())
            alive.push_back(go);
    return alive;
}

const TypeRegistry& ObjectBuilder::types() const {
    return world_.types();
}

}  // namespace engine
