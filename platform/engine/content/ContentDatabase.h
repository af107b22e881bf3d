#pragma once

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/content/ContentError.h"
#include "platform/engine/content/ContentFiles.h"
#include "platform/engine/content/FieldReader.h"

namespace engine {

// Every data asset and object template of a content folder. Files are loaded together so that they may refer to
// each other in any order, and all or nothing per file: a file with an error loads nothing, nor does any file that
// refers to it. One per engine, Engine::GetSubsystem<ContentDatabase>(): it outlives the world, so scene objects may
// use its assets until their last OnDestroyed. Templates are template objects of the world, never in the scene.
class ContentDatabase : public Subsystem, private ReferenceResolver {
public:
    // The types the content is made of: its world's.
    const TypeRegistry& types() const override;
    explicit ContentDatabase(Engine& engine);  // for the engine's world
    explicit ContentDatabase(World& world);
    ~ContentDatabase() override;
    ContentDatabase(const ContentDatabase&) = delete;
    ContentDatabase& operator=(const ContentDatabase&) = delete;

    // The current engine's database.
    static ContentDatabase& Current();

    // Loads every data asset and template under the folder and its subfolders, in sorted path order, and returns
    // every error found. A database loads once: a second load is an InvalidOperationError.
    ContentErrors InFolder(const std::filesystem::path& assetsFolder);
    // The same from texts; errors name each file as folderName + "/" + its relative path.
    ContentErrors Load(std::vector<ContentSource> sources, std::string folderName = "assets");

    template <class T>
    T* FindAsset(std::string_view assetPath) const {
        return dynamic_cast<T*>(FindAssetObject(assetPath));
    }
    Object* FindAssetObject(std::string_view assetPath) const;
    SceneObject* FindTemplate(std::string_view assetPath) const;
    // The roots of the templates whose files lie directly in the folder (e.g. "Resources/Prefabs/VFX"), in asset
    // path order.
    std::vector<SceneObject*> TemplatesIn(std::string_view folder) const;
    std::size_t LoadedCount() const;

    // The folder InFolder read (empty after Load from texts) and how errors name it.
    const std::filesystem::path& folder() const { return folder_; }
    const std::string& folderName() const { return folderName_; }

    // How other content (scenes) reaches the loaded assets and templates: {"asset": path}, {"template": path}.
    ReferenceResolver& references() { return *this; }

private:
    struct Item {
        ContentKind kind;
        std::string file;
        bool failed = false;
        std::unique_ptr<Object> asset;
        Ref<SceneObject> root;
    };
    struct FileLoad;

    void BuildShell(FileLoad& load);
    void BuildAssetShell(FileLoad& load);
    void SetFields(FileLoad& load);
    static void FailDependents(std::vector<FileLoad>& loads);
    Object* Resolve(const Reference& reference, const ContentError& at, std::string& problem) override;

    World& world_;
    std::filesystem::path folder_;
    std::string folderName_;
    bool loaded_ = false;
    std::map<std::string, Item, std::less<>> items_;  // by asset path, failed files included
    FileLoad* loading_ = nullptr;                     // the file whose fields are being read
};

}  // namespace engine
