/*
 * Checks how sound lengths are read from WAV bytes and how an audio configuration is loaded and
 * refused. The WAV cases are built in memory from small helpers and damaged in one respect at a
 * time, while the configuration cases parse short JSON texts against the real asset folder.
 * Refusals are compared by a part of their message, since the message is what leads an author to
 * the faulty file and field.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/audio/AudioConfiguration.h"
#include "platform/audio/WavFile.h"
#include "platform/engine/Errors.h"

namespace audio::testing {

namespace {

const std::filesystem::path kAssets = std::filesystem::path(KARVOLD_SOURCE_DIR) / "assets";

// The length 4 is passed because the literal holds zero bytes, at which a plain conversion would
// stop. The size field stays 0x24 whatever data follows, so the good files here rely on the parser
// not holding it against them.
std::string Header(std::string_view riff, std::string_view format) {
    return std::string(riff) + std::string("\x24\0\0\0", 4) + std::string(format);
}

// A PCM header of the layout and a data chunk of `dataBytes` bytes.
std::string Wav(std::uint16_t formatTag, std::uint32_t rate, std::uint16_t channels, std::uint32_t dataBytes) {
    // Writes the low byte first, as WAV files need on any host: le(22050, 2) is 0x5622 and gives
    // the bytes 22 56 in hex.
    const auto le = [](std::uint32_t v, int width) {
        std::string bytes;
        for (int i = 0; i < width; ++i)
            bytes.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
        return bytes;
    };
    // Samples are 16 bits, hence the factor 2: mono at 22050 Hz has 44100 bytes a second and 2
    // bytes a frame.
    std::string fmt =
        le(formatTag, 2) + le(channels, 2) + le(rate, 4) + le(rate * channels * 2, 4) + le(channels * 2, 2) + le(16, 2);
    // The pieces add up to 12 bytes of RIFF header, 8 of chunk header and 16 of format, so the
    // data chunk starts at byte 36. The "no data" case cuts there.
    return Header("RIFF", "WAVE") + "fmt " + le(16, 4) + fmt + "data" + le(dataBytes, 4) + std::string(dataBytes, '\0');
}

TEST(WavFileTest, TheLengthComesFromTheDataChunkAndOtherFilesAreRefused) {
    // 22050 bytes at 44100 bytes a second make 0.5 s.
    const WavInfo info = ParseWav(Wav(1, 22050, 1, 22050));  // half a second of mono 16-bit
    EXPECT_EQ(info.sampleRate, 22050u);
    EXPECT_DOUBLE_EQ(info.seconds, 0.5);

    struct Case {
        const char* name;
        std::string bytes;
        const char* problem;
    };
    const std::string good = Wav(1, 22050, 1, 4);
    // "Cut short" loses the last 2 of its 4 data bytes while the chunk still declares 4. "No
    // channels" has zero bytes a second, which leaves nothing to divide the length by.
    const Case cases[] = {
        {.name = "text", .bytes = "hello, not a sound", .problem = "not a RIFF/WAVE file"},
        {.name = "compressed", .bytes = Wav(0x55, 22050, 1, 4), .problem = "not PCM"},
        {.name = "cut short", .bytes = good.substr(0, good.size() - 2), .problem = "runs past the end"},
        {.name = "no data", .bytes = good.substr(0, 36), .problem = "no data chunk"},
        {.name = "no channels", .bytes = Wav(1, 22050, 0, 4), .problem = "no playable layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            ParseWav(c.bytes);
            ADD_FAILURE() << "accepted";
        } catch (const engine::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
        }
    }
}

TEST(AudioConfigurationTest, TheShippedConfigurationReadsItsSoundsLengths) {
    const AudioConfiguration config = AudioConfiguration::Load(kAssets, "Audio/Game");
    for (const char* bus : {"UI", "FX"})
        EXPECT_NE(config.FindBus(bus), nullptr) << bus;
    for (const char* playlist : {"lobby", "battle"}) {
        const PlaylistConfig* found = config.FindPlaylist(playlist);
        // Stops the test here on a missing playlist, as the lines below dereference the pointer.
        ASSERT_NE(found, nullptr) << playlist;
        EXPECT_TRUE(found->loop);
        // A few seconds each, so that the loops stay small.
        EXPECT_GT(found->tracks.at(0).seconds, 3);
        EXPECT_LT(found->tracks.at(0).seconds, 15);
    }
    const SoundConfig* click = config.FindSound("click");
    ASSERT_NE(click, nullptr);
    EXPECT_EQ(click->bus, "UI");
    EXPECT_NEAR(click->seconds, 0.06, 1e-3);
}

TEST(AudioConfigurationTest, BadContentNamesTheFileAndTheField) {
    struct Case {
        const char* name;
        const char* text;
        const char* error;
    };
    // A text may break more than one rule, and then the expected error shows which is found first:
    // "loop as text" also has no tracks, yet the loop is reported. "Missing sound file" declares
    // its bus so that the file alone is at fault. In "bus twice" the index 1 points at the
    // repetition, not at the first use. The configuration named as a track does exist in the
    // assets, so that case is about content rather than a missing file.
    const Case cases[] = {
        {.name = "not JSON", .text = "{", .error = "t.audio.json: bad JSON at line 1"},
        {.name = "unknown field", .text = R"({"busses": []})", .error = "t.audio.json: busses: unknown field"},
        {.name = "bus without name", .text = R"({"buses": [{"volume": 1}]})", .error = "buses[0].name: is missing"},
        {.name = "loud bus",
         .text = R"({"buses": [{"name": "UI", "volume": 2}]})",
         .error = "buses[0].volume: must lie between 0 and 1"},
        {.name = "bus twice",
         .text = R"({"buses": [{"name": "UI"}, {"name": "UI"}]})",
         .error = "buses[1].name: \"UI\" is named twice"},
        {.name = "sound on no bus",
         .text = R"({"sounds": [{"name": "click", "file": "Audio/Sounds/click.wav", "bus": "FX"}]})",
         .error = "sounds[0].bus: no bus \"FX\""},
        {.name = "missing sound file",
         .text = R"({"buses": [{"name": "UI"}], "sounds": [{"name": "c", "file": "Audio/none.wav", "bus": "UI"}]})",
         .error = "sounds[0].file: \"Audio/none.wav\" cannot be played"},
        {.name = "track that is no sound",
         .text = R"({"playlists": [{"name": "lobby", "tracks": ["Audio/Game.audio.json"]}]})",
         .error = "playlists[0].tracks[0]: \"Audio/Game.audio.json\" cannot be played: "},
        {.name = "playlist without tracks",
         .text = R"({"playlists": [{"name": "lobby", "tracks": []}]})",
         .error = "playlists[0].tracks: must name at least one track"},
        {.name = "loop as text",
         .text = R"({"playlists": [{"name": "lobby", "loop": "yes", "tracks": []}]})",
         .error = "playlists[0].loop: expected true or false"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        try {
            // The second argument is just the name that messages begin with; no such file is
            // needed. Sound and track paths are looked up under kAssets.
            AudioConfiguration::Parse(c.text, "t.audio.json", kAssets);
            ADD_FAILURE() << "accepted";
        } catch (const engine::FormatError& e) {
            EXPECT_NE(std::string(e.what()).find(c.error), std::string::npos) << e.what();
        }
    }
    // A configuration that is not there is the caller's mistake, so it is an ArgumentError, unlike
    // the FormatError for bad content.
    EXPECT_THROW(AudioConfiguration::Load(kAssets, "Audio/Missing"), engine::ArgumentError);
}

}  // namespace

}  // namespace audio::testing
