/*
 * Loads scenes in two phases. A request finds the scene in the build list, reads its file and
 * builds it once on trial; only a document without errors becomes the pending load. EndFrame takes
 * that load, clears the world, builds the scene for real, activates its roots and runs the
 * callbacks. There is room for one pending load, so a later good request in the same frame
 * replaces the earlier one, while a failed request leaves it in place. The build list is read once
 * and kept together with its errors.
 */
#include "platform/engine/content/Scenes.h"

#include <exception>
#include <filesystem>
#include <system_error>

#include "platform/engine/Errors.h"
#include "platform/engine/Log.h"
#include "platform/engine/content/ContentFiles.h"
#include "platform/engine/content/ObjectBuilder.h"

namespace engine {

namespace {

constexpr const char* kBuildListFile = "scenes.json";

// "Scenes/Game" gives "Game"; a path without a slash comes back whole.
std::string LastPart(std::string_view path) {
    const std::size_t slash = path.rfind('/');
    return std::string(slash == std::string_view::npos ? path : path.substr(slash + 1));
}

}  // namespace

Scenes::Scenes(Engine& engine) : Scenes(engine.world(), engine.GetSubsystem<ContentDatabase>()) {}

Scenes::Scenes(World& world, ContentDatabase& content) : world_(world), content_(content) {}

Scenes& Scenes::Current() {
    return Engine::Current().GetSubsystem<Scenes>();
}

void OnSceneLoaded(std::function<void(const Scene&)> callback) {
    Scenes::Current().sceneLoaded.push_back(std::move(callback));
}

ContentError Scenes::BuildListError(std::string message) const {
    return {content_.folderName() + "/" + kBuildListFile, "", "", std::move(message)};
}

ContentErrors Scenes::ReadBuildList() {
    // A list that holds a value marks the file as read, even when reading failed: later calls
    // return the stored errors without going to the disk again.
    if (buildList_)
        return buildListErrors_;
    // Filled before anything can fail, so that buildList() may dereference it after any outcome
    // and finds an empty list if the file was unusable.
    buildList_.emplace();
    if (content_.folder().empty()) {
        buildListErrors_.push_back(BuildListError("no content folder is loaded"));
        return buildListErrors_;
    }
    const std::optional<std::string> text = ReadTextFile(content_.folder() / kBuildListFile);
    std::string problem;
    std::optional<Json> list;
    if (!text)
        buildListErrors_.push_back(BuildListError("the file cannot be read"));
    else if (!(list = ParseJson(*text, problem)))
        buildListErrors_.push_back(BuildListError(problem));
    else if (!list->is_array())
        buildListErrors_.push_back(BuildListError("expected a list of scene paths, got " + Describe(*list)));
    if (!buildListErrors_.empty())
        return buildListErrors_;
    for (std::size_t i = 0; i < list->size(); ++i) {
        const Json& entry = (*list)[i];
        if (!entry.is_string()) {
            buildListErrors_.push_back(
                BuildListError(ListPosition(i) + ": expected a scene path, got " + Describe(entry)));
            buildList_->emplace_back();  // keeps the later scenes at their build index
            continue;
        }
        const std::string path = entry.get<std::string>();
        std::error_code unreadable;  // an unreadable folder on the way is reported by the content load
        if (!std::filesystem::is_regular_file(content_.folder() / FileOfAssetPath(path, ContentKind::Scene),
                                              unreadable))
            buildListErrors_.push_back(BuildListError(ListPosition(i) + ": no scene file \"" +
                                                      FileOfAssetPath(path, ContentKind::Scene) + "\""));
        // Added even when the file is missing: the scene and those after it keep their build
        // index, and a request for it tries the file again.
        buildList_->push_back(path);
    }
    return buildListErrors_;
}

const std::vector<std::string>& Scenes::buildList() {
    ReadBuildList();
    return *buildList_;
}

ContentErrors Scenes::LoadScene(int buildIndex) {
    const std::vector<std::string>& list = buildList();
    // Negative values are ruled out here, before the cast to an unsigned index below.
    if (buildIndex < 0 || buildIndex >= static_cast<int>(list.size()))
        return Reported({BuildListError("no scene with build index " + std::to_string(buildIndex) + " (the list has " +
                                        std::to_string(list.size()) + ")")});
    const std::string& path = list[static_cast<std::size_t>(buildIndex)];
    return Request({LastPart(path), path, buildIndex});
}

ContentErrors Scenes::LoadScene(std::string_view nameOrPath) {
    const std::vector<std::string>& list = buildList();
    // A full path first: two folders may each hold a scene of the same name.
    for (int pass = 0; pass < 2; ++pass)
        for (std::size_t i = 0; i < list.size(); ++i)
            if ((pass == 0 ? list[i] : LastPart(list[i])) == nameOrPath)
                return Request({LastPart(list[i]), list[i], static_cast<int>(i)});
    return Reported({BuildListError("no scene \"" + std::string(nameOrPath) + "\" in the build list")});
}

// Keeps the errors and drops the document. Unlike LoadScene it does not log them, and the path
// need not be in the build list.
ContentErrors Scenes::CheckScene(std::string_view path) {
    std::string file;
    ContentErrors errors;
    ReadScene(path, file, errors);
    return errors;
}

ContentErrors Scenes::Request(Scene scene) {
    std::string file;
    ContentErrors errors;
    std::optional<Json> document = ReadScene(scene.path, file, errors);
    if (!document)
        return Reported(std::move(errors));
    // The document that passed the check is moved along, so EndFrame builds from it without
    // reading the file a second time.
    pending_ = PendingLoad{std::move(scene), std::move(file), std::move(*document)};
    return {};
}

std::optional<Json> Scenes::ReadScene(std::string_view path, std::string& file, ContentErrors& errors) {
    const std::string relative = FileOfAssetPath(path, ContentKind::Scene);
    // Set before anything can fail, because the errors below and the later build both name the
    // file by it.
    file = content_.folderName() + "/" + relative;
    // With no content folder the joined path would be relative to the working directory, so the
    // read is skipped and the file counts as unreadable.
    const std::optional<std::string> text =
        content_.folder().empty() ? std::nullopt : ReadTextFile(content_.folder() / relative);
    std::string problem;
    std::optional<Json> document;
    if (!text)
        errors.push_back({file, "", "", "the file cannot be read"});
    else if (!(document = ParseJson(*text, problem)))
        errors.push_back({file, "", "", problem});
    if (!document)
        return std::nullopt;
    // A trial build as template objects finds every error without touching the scene; it is undone at once.
    ObjectBuilder trial(world_, ObjectBuilder::Placement::Template, file);
    trial.BuildScene(*document, errors);
    // The trial sets fields too, since unresolved references and missing required fields show up
    // only in this step.
    trial.SetFields(content_.references(), errors);
    // Comes before the error test, so that the trial objects are removed whether or not the scene
    // passed.
    trial.DestroyAll();
    if (!errors.empty())
        return std::nullopt;
    return document;
}

// Logs the errors and hands them back, so that a caller can report and return in one statement.
ContentErrors Scenes::Reported(ContentErrors errors) {
    for (const ContentError& error : errors)
        Log::Error(error.Text());
    return errors;
}

void Scenes::EndFrame() {
    if (!pending_)
        return;
    // Taken out before any scene code runs: a LoadScene called from an OnCreate or a callback then
    // stores a fresh request, which waits for the next EndFrame.
    PendingLoad load = std::move(*pending_);
    pending_.reset();
    world_.ClearScene();
    world_.FlushDestroyed();
    ObjectBuilder builder(world_, ObjectBuilder::Placement::Scene, load.file);
    ContentErrors errors;
    builder.BuildScene(load.document, errors);
    builder.SetFields(content_.references(), errors);
    if (!errors.empty()) {
        // Only content that changed after the check can get here; the scene is left empty rather than half made.
        builder.DestroyAll();
        active_ = {};
        Reported(std::move(errors));
        return;
    }
    // Set before the activation, so that code run by it, and the callbacks after it, already get
    // the new scene from activeScene().
    active_ = std::move(load.scene);
    builder.ActivateRoots();
    NotifyLoaded();
}

void Scenes::NotifyLoaded() {
    const auto callbacks = sceneLoaded;  // a callback may add or remove callbacks
    for (const auto& callback : callbacks) {
        if (!callback)
            continue;
        // The try is inside the loop, so one callback that throws an Error or a standard exception
        // is logged and the rest still run.
        try {
            callback(active_);
        } catch (const Error& e) {
            Log::Error("Scenes.sceneLoaded: " + std::string(ToString(e.Kind())) + ": " + e.what());
        } catch (const std::exception& e) {
            Log::Error(std::string("Scenes.sceneLoaded: Exception: ") + e.what());
        }
    }
}

}  // namespace engine
