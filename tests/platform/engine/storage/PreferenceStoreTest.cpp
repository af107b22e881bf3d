/*
 * Checks the key-value store behind the preferences, which keeps integers and texts in one JSON
 * file, prefs.json. A set is written to disk at once, so the tests act out a restart by opening a
 * second store on the same folder, often while the first one is still alive. Opening is also where
 * repair happens: unusable content is renamed with a time stamp and leftovers of broken writes are
 * removed. The fixture captures the log, since these repairs and failed writes are reported there
 * and not thrown.
 */
#include "platform/engine/storage/PreferenceStore.h"

#include <algorithm>
#include <chrono>
#include <climits>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <nlohmann/json.hpp>

#include "platform/engine/Errors.h"
#include "tests/platform/engine/storage/StorageTestSupport.h"

namespace engine {
namespace {

using testing::LogCapture;
using testing::ReadText;
using testing::TemporaryFolder;
using testing::WriteText;

// 2024-03-05 06:07:08 UTC, so that damaged files get a name the test knows.
std::chrono::system_clock::time_point FixedTime() {
    return std::chrono::system_clock::time_point(std::chrono::seconds(1709618828));
}
// The stamp is the fixed time in UTC, written as date, T, time and Z. A second file set aside at
// the same moment gets a number after it.
constexpr const char* DAMAGED_NAME = "prefs.json.damaged-20240305T060708Z";

class PreferenceStoreTest : public ::testing::Test {
protected:
    // Reads the folder as it is at the moment of the call and passes the fixed clock, so the names
    // of damaged files are predictable.
    PreferenceStore Open() const { return PreferenceStore(folder.Path(), FixedTime); }
    std::filesystem::path File() const { return folder.Path() / "prefs.json"; }

    TemporaryFolder folder;
    LogCapture log;
};

TEST_F(PreferenceStoreTest, ValuesSurviveAReopen) {
    {
        PreferenceStore store = Open();
        store.SetInt("STAGE", 7);
        store.SetInt("LOW", INT_MIN);
        store.SetInt("HIGH", INT_MAX);
        store.SetString("SETTINGS", R"({"Sound":true,"Music":false,"Language":"RU"})");
        // Quotes, a line break and Cyrillic letters have to survive the escaping on the way out
        // and in.
        store.SetString("NAME", "Воевода \"Пётр\"\n");
    }
    const PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.GetInt("STAGE"), 7);
    EXPECT_EQ(reopened.GetInt("LOW"), INT_MIN);
    EXPECT_EQ(reopened.GetInt("HIGH"), INT_MAX);
    EXPECT_EQ(reopened.GetString("SETTINGS"), R"({"Sound":true,"Music":false,"Language":"RU"})");
    EXPECT_EQ(reopened.GetString("NAME"), "Воевода \"Пётр\"\n");
    // A healthy file is read without a word in the log.
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferenceStoreTest, IntegersAndTextsAreKeptApart) {
    PreferenceStore store = Open();
    store.SetInt("STAGE", 3);
    // A text that looks like a number stays a text: GetInt gives its fallback instead of 12.
    store.SetString("SETTINGS", "12");

    EXPECT_EQ(store.GetString("STAGE", "none"), "none");
    EXPECT_EQ(store.GetInt("SETTINGS", -1), -1);
    EXPECT_TRUE(store.HasKey("STAGE"));
    EXPECT_TRUE(store.HasKey("SETTINGS"));

    // Comparing parsed values leaves the order of keys and the spacing of the file open.
    const auto file = nlohmann::json::parse(ReadText(File()));
    EXPECT_EQ(file, nlohmann::json::parse(R"({"ints":{"STAGE":3},"strings":{"SETTINGS":"12"}})"));
}

TEST_F(PreferenceStoreTest, ASetReplacesTheOtherKindUnderTheSameKey) {
    PreferenceStore store = Open();
    store.SetInt("KEY", 5);
    // The integer has to go, not just be hidden. A file with the same key in both groups counts as
    // damaged, as the K case further down shows, so keeping both would lose everything at the next
    // start.
    store.SetString("KEY", "five");

    const PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.GetString("KEY"), "five");
    EXPECT_EQ(reopened.GetInt("KEY", -1), -1);
}

TEST_F(PreferenceStoreTest, EverySetIsOnTheDiskAtOnce) {
    PreferenceStore store = Open();
    EXPECT_TRUE(folder.Names().empty()) << "opening writes nothing";

    store.SetInt("COINS", 10);
    // The store is still open here, so the value cannot have waited for its destructor.
    EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["ints"]["COINS"], 10);
    store.SetString("SETTINGS", "{}");
    EXPECT_EQ(nlohmann::json::parse(ReadText(File()))["strings"]["SETTINGS"], "{}");

    EXPECT_EQ(folder.Names(), std::vector<std::string>{"prefs.json"});
}

TEST_F(PreferenceStoreTest, DeletionsSurviveAReopen) {
    PreferenceStore store = Open();
    store.SetInt("A", 1);
    store.SetInt("B", 2);
    store.SetString("C", "c");
    store.DeleteKey("A");
    // Deleting a key that does not exist is allowed and leaves the others alone.
    store.DeleteKey("absent");
    EXPECT_FALSE(Open().HasKey("A"));
    EXPECT_EQ(Open().GetInt("B"), 2);

    store.DeleteAll();
    const PreferenceStore reopened = Open();
    EXPECT_FALSE(reopened.HasKey("B"));
    EXPECT_FALSE(reopened.HasKey("C"));
}

TEST_F(PreferenceStoreTest, TextThatIsNotUtf8IsRefusedAndNothingChanges) {
    PreferenceStore store = Open();
    store.SetString("NAME", "kept");

    // The byte 0xc3 opens a two-byte character, but "(" cannot continue one. Keys are checked in
    // the same way as values.
    EXPECT_THROW(store.SetString("NAME", "\xc3("), ArgumentError);
    EXPECT_THROW(store.SetInt("\xff", 1), ArgumentError);

    // The refusal comes before any change, so both the memory and the file keep the earlier text.
    EXPECT_EQ(store.GetString("NAME"), "kept");
    EXPECT_EQ(Open().GetString("NAME"), "kept");
}

TEST_F(PreferenceStoreTest, AFailedWriteIsLoggedAndTheValueStaysInMemory) {
    PreferenceStore store = Open();
    // With its folder gone, the next write has nowhere to go.
    std::filesystem::remove_all(folder.Path());

    store.SetInt("STAGE", 2);

    // A set does not throw when the disk fails, and the value is not rolled back: the running game
    // goes on with it.
    EXPECT_EQ(store.GetInt("STAGE"), 2);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Error);
    EXPECT_NE(log.lines[0].second.find(folder.Path().string()), std::string::npos) << log.lines[0].second;

    // Once the disk takes writes again, the next one carries everything held in memory.
    std::filesystem::create_directories(folder.Path());
    store.SetString("SETTINGS", "{}");
    const PreferenceStore reopened = Open();
    EXPECT_EQ(reopened.GetInt("STAGE"), 2);
    EXPECT_EQ(reopened.GetString("SETTINGS"), "{}");
}

// The groups may come in either order or be absent, and extra white space does not matter. For {}
// the key is missing, so GetInt gives 0.
TEST_F(PreferenceStoreTest, HandWrittenFilesOfTheRightShapeAreRead) {
    const struct {
        const char* content;
        int stage;
    } cases[] = {
        {R"({"ints":{"STAGE":4},"strings":{"S":"x"}})", 4}, {R"({"strings":{"S":"x"},"ints":{"STAGE":-4}})", -4},
        {R"({"ints":{"STAGE":2147483647}})", INT_MAX},      {R"({})", 0},
        {" {\"ints\" : {\"STAGE\" : 1}}\n\n", 1},
    };
    for (const auto& c : cases) {
        WriteText(File(), c.content);
        EXPECT_EQ(Open().GetInt("STAGE"), c.stage) << c.content;
    }
    EXPECT_TRUE(log.lines.empty());
}

TEST_F(PreferenceStoreTest, ADamagedFileIsSetAsideAndTheStoreStartsEmpty) {
    // One bad entry condemns the whole file, even when the rest is readable. Integers one step
    // outside the int range, such as 2147483648, and unknown groups such as "version" count as
    // damage too. The 65536 opening and 65536 closing brackets make 131072 bytes, well below the
    // size limit, so it is the depth limit that has to stop them.
    const std::string damaged[] = {
        "",
        "not json",
        R"({"ints":{"STAGE":4})",
        R"([1,2,3])",
        R"("text")",
        R"({"ints":[1]})",
        R"({"ints":{"STAGE":"4"}})",
        R"({"ints":{"STAGE":1.5}})",
        R"({"ints":{"STAGE":2147483648}})",
        R"({"ints":{"STAGE":-2147483649}})",
        R"({"strings":{"S":7}})",
        R"({"ints":{"K":1},"strings":{"K":"1"}})",
        R"({"ints":{},"version":2})",
        "{\"strings\":{\"S\":\"\xff\"}}",
        R"({"ints":{"STAGE":1e309}})",
        R"({"ints":{"STAGE":-1e309}})",
        std::string(64 * 1024, '[') + std::string(64 * 1024, ']'),
        R"({"strings":{"S":)" + std::string(300, '{') + std::string(300, '}') + "}}",
        // Valid, but beyond the size limit.
        R"({"ints":{"STAGE":4})" + std::string(PreferenceStore::MAX_FILE_SIZE, ' ') + "}",
    };
    for (const std::string& content : damaged) {
        SCOPED_TRACE(content.substr(0, 60));
        // Each case needs an empty folder. The clock stands still, so a file set aside by the case
        // before would take DAMAGED_NAME and push this one to a numbered name.
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log.lines.clear();
        WriteText(File(), content);

        PreferenceStore store = Open();

        // Several cases hold a readable STAGE. None of it may be taken over from a file that is
        // refused.
        EXPECT_FALSE(store.HasKey("STAGE"));
        EXPECT_FALSE(store.HasKey("S"));
        // The damaged file was renamed, not copied: prefs.json is gone until the next set.
        EXPECT_EQ(folder.Names(), std::vector<std::string>{DAMAGED_NAME});
        EXPECT_EQ(ReadText(folder.Path() / DAMAGED_NAME), content);
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
        EXPECT_NE(log.lines[0].second.find(DAMAGED_NAME), std::string::npos) << log.lines[0].second;

        // The store goes on as a fresh one and never touches the damaged file.
        store.SetInt("STAGE", 1);
        // The new prefs.json is valid, so this second opening sets nothing aside.
        EXPECT_EQ(Open().GetInt("STAGE"), 1);
        EXPECT_EQ(ReadText(folder.Path() / DAMAGED_NAME), content);
    }
}

// Positions are those of the first offending character. In {"ints":{"STAGE":1e309}} the number
// starts at column 18, and of 1000 brackets the 257th is the first beyond 256 levels. The last
// case is one byte over the limit.
TEST_F(PreferenceStoreTest, TheLogSaysWhatIsWrongWithTheFile) {
    const struct {
        std::string content;
        const char* problem;
    } cases[] = {
        {R"({"ints":{"STAGE":1e309}})", "bad JSON at line 1, column 18: the number 1e309 is outside the range"},
        {std::string(1000, '['), "bad JSON at line 1, column 257: nested deeper than 256 levels"},
        {std::string(PreferenceStore::MAX_FILE_SIZE + 1, ' '), "it is larger than the limit of 1048576 bytes"},
    };
    for (const auto& c : cases) {
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log.lines.clear();
        WriteText(File(), c.content);
        // The store is dropped at once, as only what opening it logs matters here.
        Open();
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].second.find(c.problem), std::string::npos) << log.lines[0].second;
        EXPECT_NE(log.lines[0].second.find(File().string()), std::string::npos) << log.lines[0].second;
    }
}

// A folder or a named pipe cannot be data the store wrote, but the game must start and save: it is moved aside
// whole, as a damaged file is. A named pipe is never opened, so no start waits for a writer.
TEST_F(PreferenceStoreTest, SomethingThatIsNotAFileIsSetAsideIntact) {
    const struct {
        const char* what;
        // Puts the obstacle where prefs.json belongs. Lambdas without captures convert to these
        // plain function pointers.
        void (*make)(const std::filesystem::path&);
        // Run on the new name after the move, to show that the obstacle itself was moved and not
        // recreated.
        bool (*intact)(const std::filesystem::path&);
    } cases[] = {
        {"it is a folder, not a file",
         [](const std::filesystem::path& path) {
             std::filesystem::create_directories(path);
             WriteText(path / "kept.txt", "kept");
         },
         [](const std::filesystem::path& path) { return ReadText(path / "kept.txt") == "kept"; }},
        {"it is a named pipe (FIFO), not a file",
         [](const std::filesystem::path& path) { ASSERT_EQ(::mkfifo(path.c_str(), 0600), 0); },
         [](const std::filesystem::path& path) { return std::filesystem::is_fifo(path); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(folder.Path());
        std::filesystem::create_directories(folder.Path());
        log.lines.clear();
        c.make(File());

        PreferenceStore store = Open();

        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].first, LogLevel::Warning);
        EXPECT_NE(log.lines[0].second.find(c.what), std::string::npos) << log.lines[0].second;
        EXPECT_EQ(folder.Names(), std::vector<std::string>{DAMAGED_NAME});
        EXPECT_TRUE(c.intact(folder.Path() / DAMAGED_NAME));
        store.SetInt("STAGE", 1);
        EXPECT_EQ(Open().GetInt("STAGE"), 1);
    }
}

// A leftover is recognised by prefs.json.tmp- followed by exactly six letters or digits. Anything
// else in the folder may belong to someone else and stays.
TEST_F(PreferenceStoreTest, OpeningRemovesTheTemporaryFilesOfWritesCutShortAndNothingElse) {
    WriteText(File(), R"({"ints":{"STAGE":4}})");
    const std::vector<std::string> leftovers = {"prefs.json.tmp-0aZ9bY", "prefs.json.tmp-XXXXXX"};
    const std::vector<std::string> others = {
        "prefs.json.tmp-0aZ9b",    // too short
        "prefs.json.tmp-0aZ9bYc",  // too long
        "prefs.json.tmp-0aZ9b!",   // not mkstemp's alphabet
        "prefs.jsonXtmp-0aZ9bY",  "other.json.tmp-0aZ9bY", "prefs.json.damaged-20240101T000000Z",
    };
    for (const std::string& name : leftovers) {
        // Ends in the middle of the JSON, as a write that was cut short would.
        WriteText(folder.Path() / name, "{\"ints\":");
    }
    for (const std::string& name : others) {
        WriteText(folder.Path() / name, "kept");
    }
    // The name fits the pattern, as "folder" has six letters, so only its being a folder keeps it
    // from removal.
    std::filesystem::create_directories(folder.Path() / "prefs.json.tmp-folder");

    EXPECT_EQ(Open().GetInt("STAGE"), 4);

    std::vector<std::string> expected = others;
    expected.push_back("prefs.json");
    expected.push_back("prefs.json.tmp-folder");
    // Names() returns a sorted list, so the expected one has to be sorted as well.
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(folder.Names(), expected);
    // Both removals share one message of level Info, since no stored value was lost.
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].first, LogLevel::Info);
    EXPECT_NE(log.lines[0].second.find("'prefs.json.tmp-0aZ9bY', 'prefs.json.tmp-XXXXXX'"), std::string::npos)
        << log.lines[0].second;
}

// All three openings see the same time and would choose the same name. A taken name gets -1, then
// -2, so the oldest damage keeps the plain one.
TEST_F(PreferenceStoreTest, AnEarlierDamagedFileIsNeverOverwritten) {
    WriteText(File(), "first damage");
    // Moves the file away, which frees prefs.json for the next damaged content.
    Open();
    WriteText(File(), "second damage");
    Open();
    WriteText(File(), "third damage");
    Open();

    EXPECT_EQ(folder.Names(), (std::vector<std::string>{DAMAGED_NAME, std::string(DAMAGED_NAME) + "-1",
                                                        std::string(DAMAGED_NAME) + "-2"}));
    EXPECT_EQ(ReadText(folder.Path() / DAMAGED_NAME), "first damage");
    EXPECT_EQ(ReadText(folder.Path() / (std::string(DAMAGED_NAME) + "-2")), "third damage");
}

}  // namespace
}  // namespace engine
