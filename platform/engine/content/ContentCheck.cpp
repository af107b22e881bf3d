#include "platform/engine/content/ContentCheck.h"

#include <string>
#include <vector>

#include "platform/engine/Engine.h"
#include "platform/engine/Log.h"
#include "platform/engine/content/ContentDatabase.h"
#include "platform/engine/content/ContentFiles.h"
#include "platform/engine/content/Scenes.h"

namespace engine {

namespace {

// Collects the engine log's errors for as long as it lives, then gives the log back to its default sink.
class LoggedErrors {
public:
    LoggedErrors() {
        Log::SetSink([this](LogLevel level, std::string_view text) {
            if (level == LogLevel::Error)
                lines.emplace_back(text);
        });
    }
    ~LoggedErrors() { Log::SetSink({}); }
    LoggedErrors(const LoggedErrors&) = delete;
    LoggedErrors& operator=(const LoggedErrors&) = delete;

    std::vector<std::string> lines;
};

void Append(ContentErrors& to, const ContentErrors& from) {
    to.insert(to.end(), from.begin(), from.end());
}

}  // namespace

ContentCheckResult CheckContent(const TypeRegistry& types, const std::filesystem::path& assetsFolder,
                                const ContentChecker& moreChecks, const SceneChecker& sceneChecks) {
    const EngineOptions options{.types = &types};
    ContentCheckResult result;
    const std::vector<std::string> files = ListContentFiles(assetsFolder).files;  // errors come with the load
    result.fileCount = files.size();
    LoggedErrors logged;

    std::vector<std::string> buildList;
    {
        Engine engine(options);
        const ContentErrors loadErrors = engine.GetSubsystem<ContentDatabase>().InFolder(assetsFolder);
        Append(result.errors, loadErrors);
        if (moreChecks && loadErrors.empty())
            Append(result.errors, moreChecks(engine.world()));
        Scenes& scenes = engine.GetSubsystem<Scenes>();
        Append(result.errors, scenes.ReadBuildList());
        for (const std::string& file : files)
            if (KindOfFile(file) == ContentKind::Scene)
                Append(result.errors, scenes.CheckScene(AssetPathOf(file)));
        buildList = scenes.buildList();
    }

    // Each scene in an engine of its own, as the game would start it: what fails in OnCreate or OnFirstFrame shows
    // here.
    for (std::size_t i = 0; i < buildList.size(); ++i) {
        Engine engine(options);
        engine.GetSubsystem<ContentDatabase>().InFolder(assetsFolder);
        Scenes& scenes = engine.GetSubsystem<Scenes>();
        if (!scenes.LoadScene(static_cast<int>(i)).empty())
            continue;  // reported by the checks above
        logged.lines.clear();
        engine.RunFrames(2);
        const std::string file = DisplayNameOf(assetsFolder) + "/" + FileOfAssetPath(buildList[i], ContentKind::Scene);
        for (const std::string& line : logged.lines)
            result.errors.push_back({file, "", "", "while running: " + line});
        if (sceneChecks)
            Append(result.errors, sceneChecks(engine.world(), file));
    }
    return result;
}

}  // namespace engine
