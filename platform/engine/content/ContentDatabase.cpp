/*
 * Loads templates and data assets into a world once, then answers lookups by asset path. Load goes
 * over all files in passes: claim the path and parse, build shells, set fields, fail whatever
 * refers to a failed file, and clear the failed ones out. In the field pass Resolve turns
 * references into pointers to shells and notes, through loading_, which files the current one
 * needs; FailDependents reads those notes. Failed files keep their entry in items_, so lookups
 * test `failed`.
 */
#include "platform/engine/content/ContentDatabase.h"

#include <algorithm>
#include <optional>
#include <system_error>

#include "platform/engine/Errors.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/JsonText.h"
#include "platform/engine/content/ObjectBuilder.h"

namespace engine {

// One file on its way in. `json` stays where it is from parsing to the fields: the shells point into it.
struct ContentDatabase::FileLoad {
    struct Need {
        // Points into items_, so entries there must keep their address while others are added.
        const Item* target;
        std::string targetPath;
        ContentError at;  // the first reference to it
    };

    std::string file;
    std::string assetPath;
    ContentKind kind;
    Item* item = nullptr;  // null when another file has the same asset path
    std::optional<Json> json;
    ContentErrors errors;
    std::unique_ptr<ObjectBuilder> builder;  // templates
    // Set once the asset has been created. assetFields points into `json` and stays null when the
    // file has no "fields".
    const TypeInfo* assetType = nullptr;     // data assets
    const Json* assetFields = nullptr;
    std::vector<Need> needs;

    // A file whose path was already taken counts as failed, without marking the item of the file
    // that holds the path.
    bool Failed() const { return !item || item->failed; }
};

ContentDatabase::ContentDatabase(Engine& engine) : ContentDatabase(engine.world()) {}

ContentDatabase::ContentDatabase(World& world) : world_(world) {}

ContentDatabase::~ContentDatabase() {
    // A live template means the world is still there; at engine teardown the world has already taken them.
    for (auto& [path, item] : items_)
        if (SceneObject* root = item.root.Get())
            world_.DestroyNow(*root);
}

ContentDatabase& ContentDatabase::Current() {
    return Engine::Current().GetSubsystem<ContentDatabase>();
}

ContentErrors ContentDatabase::InFolder(const std::filesystem::path& assetsFolder) {
    const std::string name = DisplayNameOf(assetsFolder);
    std::error_code error;
    if (!std::filesystem::is_directory(assetsFolder, error)) {
        if (loaded_)
            throw InvalidOperationError("The content is already loaded; a content database loads once.");
        // A folder that is not there uses up the one load too: a later Load throws.
        loaded_ = true;
        std::string message = "no content folder at " + assetsFolder.string();
        // A folder that simply does not exist needs no more words; other causes, such as denied
        // access, are added.
        if (error && error != std::errc::no_such_file_or_directory)
            message += ": " + error.message();
        return {{name, "", "", message}};
    }
    ContentFileList list = ListContentFiles(assetsFolder);
    std::vector<ContentSource> sources;
    for (std::string& relative : list.files) {
        if (KindOfFile(relative) == ContentKind::Scene)
            continue;
        // A file that cannot be read is passed on without text, so that Load reports it and its
        // path still counts as taken. Reading comes first because the next line moves `relative`
        // away.
        std::optional<std::string> text = ReadTextFile(assetsFolder / relative);
        sources.push_back({std::move(relative), std::move(text)});
    }
    ContentErrors errors = Load(std::move(sources), name);
    // What could not be listed goes first: the errors after it may well follow from it.
    errors.insert(errors.begin(), list.errors.begin(), list.errors.end());
    folder_ = assetsFolder;
    return errors;
}

ContentErrors ContentDatabase::Load(std::vector<ContentSource> sources, std::string folderName) {
    if (loaded_)
        throw InvalidOperationError("The content is already loaded; a content database loads once.");
    // Set before any work, so that a load that ends in errors or an exception is not repeated over
    // a partly filled items_.
    loaded_ = true;
    folderName_ = std::move(folderName);
    // Makes the outcome independent of the order of the sources: of two files with one asset path,
    // the first by relative path gets it.
    std::sort(sources.begin(), sources.end(),
              [](const ContentSource& a, const ContentSource& b) { return a.relativePath < b.relativePath; });

    std::vector<FileLoad> loads;
    loads.reserve(sources.size());  // the shells point into each load's JSON: no reallocation from here on
    for (const ContentSource& source : sources) {
        const std::optional<ContentKind> kind = KindOfFile(source.relativePath);
        if (!kind || *kind == ContentKind::Scene)
            continue;
        FileLoad& load = loads.emplace_back();
        load.file = folderName_ + "/" + source.relativePath;
        load.assetPath = AssetPathOf(source.relativePath);
        load.kind = *kind;
        // The first file to claim a path owns the item. A later one is still parsed, so its syntax
        // errors show as well, but without an item it gets no shell and no fields.
        auto [it, added] = items_.try_emplace(load.assetPath, Item{*kind, load.file, false, nullptr, nullptr});
        if (added)
            load.item = &it->second;
        else
            load.errors.push_back(
                {load.file, "", "", "the asset path \"" + load.assetPath + "\" is taken by " + it->second.file});
        std::string problem;
        if (!source.text)
            load.errors.push_back({load.file, "", "", "the file cannot be read"});
        else if (!(load.json = ParseJson(*source.text, problem)))
            load.errors.push_back({load.file, "", "", problem});
    }

    // Every shell first, so that any file can refer to any other; then the fields.
    for (FileLoad& load : loads)
        if (load.item && load.json)
            BuildShell(load);
    // Parse and shell failures are marked before any field is read, so that Resolve can refuse
    // references to these files at once.
    for (FileLoad& load : loads)
        if (load.item && !load.errors.empty())
            load.item->failed = true;
    // Failed files are included: where a shell exists, its field errors are reported in the same
    // load.
    for (FileLoad& load : loads)
        SetFields(load);
    // A file that fails only in the field pass may already have been handed out to files read
    // before it. Resolve could not know, which is why FailDependents has to follow.
    for (FileLoad& load : loads)
        if (load.item && !load.errors.empty())
            load.item->failed = true;
    FailDependents(loads);

    ContentErrors errors;
    // By now every file noted as needing a failed one has failed too, so the objects removed here
    // are not ones a standing file was given.
    for (FileLoad& load : loads) {
        if (load.Failed()) {
            if (load.builder)
                load.builder->DestroyAll();
            if (load.item) {
                load.item->asset.reset();
                load.item->root = nullptr;
            }
        }
        errors.insert(errors.end(), load.errors.begin(), load.errors.end());
    }
    return errors;
}

// Makes the objects of a file without their field values. A template's root is recorded even if
// the build reported errors; the `failed` mark keeps lookups from returning it.
void ContentDatabase::BuildShell(FileLoad& load) {
    if (load.kind == ContentKind::DataAsset) {
        BuildAssetShell(load);
        return;
    }
    load.builder = std::make_unique<ObjectBuilder>(world_, ObjectBuilder::Placement::Template, load.file);
    load.builder->BuildTemplate(*load.json, load.errors);
    const std::vector<SceneObject*> roots = load.builder->roots();
    if (!roots.empty())
        load.item->root = roots.front();
}

void ContentDatabase::BuildAssetShell(FileLoad& load) {
    const Json& json = *load.json;
    // Anything but an object gets end() here, and the test below checks for that before it reads
    // the type.
    const auto type = json.is_object() ? json.find("type") : json.end();
    if (!json.is_object() || type == json.end() || !type->is_string()) {
        load.errors.push_back(
            {load.file, "", "", "expected a data asset {\"type\": name, \"fields\": {...}}, got " + Describe(json)});
        return;
    }
    // An unknown key fails the file, but the asset is still made so that its fields are checked
    // too.
    for (const auto& entry : json.items())
        if (entry.key() != "type" && entry.key() != "fields")
            load.errors.push_back({load.file, "", "", "unknown key \"" + entry.key() + "\""});
    const std::string& typeName = type->get_ref<const std::string&>();
    const TypeInfo* info = world_.types().Find(typeName);
    if (!info) {
        load.errors.push_back({load.file, "", "", "unknown data asset type \"" + typeName + "\""});
        return;
    }
    if (!info->isAsset || !info->create) {
        load.errors.push_back(
            {load.file, "", "", "\"" + typeName + "\" is not a data asset type that content can make"});
        return;
    }
    load.item->asset = info->create();
    // The isAsset test above is what permits this cast.
    static_cast<DataAsset&>(*load.item->asset).services_ = &world_.services();
    // The name is the last part of the path: "Data/Units/Archer" gives "Archer", and a path
    // without a slash is used whole.
    const std::size_t slash = load.assetPath.rfind('/');
    load.item->asset->SetName(slash == std::string::npos ? load.assetPath : load.assetPath.substr(slash + 1));
    load.assetType = info;
    if (auto fields = json.find("fields"); fields != json.end())
        load.assetFields = &*fields;
}

void ContentDatabase::SetFields(FileLoad& load) {
    // Tells Resolve which file is asking. Outside this method it is null, and Resolve then notes
    // no needs.
    loading_ = &load;
    if (load.builder)
        load.builder->SetFields(*this, load.errors);
    else if (load.item && load.item->asset && load.assetType) {
        const ContentError at{load.file, "", "", ""};
        if (load.assetFields)
            ReadFields(*load.item->asset, *load.assetType, *load.assetFields, at, *this, load.errors);
        // Runs even without "fields", so that a file that leaves them out still hears about
        // required ones.
        CheckRequiredFields(*load.item->asset, *load.assetType, at, load.errors);
    }
    loading_ = nullptr;
}

void ContentDatabase::FailDependents(std::vector<FileLoad>& loads) {
    // A failure spreads along references until no file that still stands refers to a failed one.
    for (bool spread = true; spread;) {
        spread = false;
        for (FileLoad& load : loads) {
            if (load.Failed())
                continue;
            for (const FileLoad::Need& need : load.needs) {
                if (!need.target->failed)
                    continue;
                ContentError error = need.at;
                error.message = "refers to \"" + need.targetPath + "\", which failed to load";
                load.errors.push_back(std::move(error));
                // The inner loop goes on after this, so a file gets an error for each failed
                // target it refers to, not just the first.
                load.item->failed = spread = true;
            }
        }
    }
}

Object* ContentDatabase::Resolve(const Reference& reference, const ContentError& at, std::string& problem) {
    const bool toAsset = reference.kind == Reference::Kind::Asset;
    // items_ knows whole files only, so a reference within a file has nothing to match here.
    if (reference.kind == Reference::Kind::InFile) {
        problem = "no object \"" + reference.path + "\" in this file";
        return nullptr;
    }
    const auto it = items_.find(reference.path);
    // A path of the wrong kind counts as absent: an asset reference to a template's path answers
    // "no data asset".
    if (it == items_.end() || it->second.kind != (toAsset ? ContentKind::DataAsset : ContentKind::Template)) {
        problem = (toAsset ? "no data asset \"" : "no template \"") + reference.path + "\"";
        return nullptr;
    }
    const Item& item = it->second;
    if (item.failed) {
        problem = "refers to \"" + reference.path + "\", which failed to load";
        return nullptr;
    }
    // A file's references to itself are not noted, since its own failure needs no spreading.
    if (loading_ && &item != loading_->item) {
        auto& needs = loading_->needs;
        if (std::none_of(needs.begin(), needs.end(), [&](const FileLoad::Need& n) { return n.target == &item; }))
            needs.push_back({&item, reference.path, at});
    }
    // During the load the target may still be a bare shell whose fields are read later, so callers
    // can keep the pointer but not count on its values.
    Object* target = toAsset ? item.asset.get() : static_cast<Object*>(item.root.Get());
    if (!target)
        problem = "\"" + reference.path + "\" was destroyed";
    return target;
}

Object* ContentDatabase::FindAssetObject(std::string_view assetPath) const {
    const auto it = items_.find(assetPath);
    return it == items_.end() || it->second.failed ? nullptr : it->second.asset.get();
}

SceneObject* ContentDatabase::FindTemplate(std::string_view assetPath) const {
    const auto it = items_.find(assetPath);
    return it == items_.end() || it->second.failed ? nullptr : it->second.root.Get();
}

std::vector<SceneObject*> ContentDatabase::TemplatesIn(std::string_view folder) const {
    while (folder.ends_with('/'))
        folder.remove_suffix(1);
    // The added slash keeps "Units" from matching "UnitsOld/Archer". An empty folder gives an
    // empty prefix, which every path starts with.
    const std::string prefix = folder.empty() ? "" : std::string(folder) + "/";
    std::vector<SceneObject*> roots;
    // items_ is ordered by path, so the entries with this prefix form one run that starts at
    // lower_bound.
    for (auto it = items_.lower_bound(prefix); it != items_.end() && it->first.starts_with(prefix); ++it) {
        // Subfolders are left out: for "Units", "Units/Archer" counts and "Units/Elite/Archer"
        // does not. Data assets drop out below because they have no root.
        const bool direct = it->first.find('/', prefix.size()) == std::string::npos;
        if (SceneObject* root = it->second.root.Get(); direct && root && !it->second.failed)
            roots.push_back(root);
    }
    return roots;
}

// Counts templates and data assets alike, including templates destroyed since the load.
std::size_t ContentDatabase::LoadedCount() const {
    return static_cast<std::size_t>(
        std::count_if(items_.begin(), items_.end(), [](const auto& entry) { return !entry.second.failed; }));
}

const TypeRegistry& ContentDatabase::types() const {
    return world_.types();
}

}  // namespace engine
