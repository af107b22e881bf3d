#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace audio {

// A group of sounds whose volume moves together (the interface's clicks, the battle's hits).
struct BusConfig {
    std::string name;  // not empty, unique
    float volume = 1;  // 0..1
};

// A named sound that content plays; it plays at its own volume times its bus's.
struct SoundConfig {
    std::string name;            // not empty, unique
    std::string file;            // as the configuration names it, relative to the content folder
    std::filesystem::path path;  // where it was found
    std::string bus;             // one of the buses
    float volume = 1;            // 0..1
    double seconds = 0;          // its length, read from the file
};

struct TrackConfig {
    std::string file;
    std::filesystem::path path;
    double seconds = 0;  // above 0
};

// Music tracks played one after the other; a looping playlist starts again after its last track.
struct PlaylistConfig {
    std::string name;  // not empty, unique
    bool loop = true;
    float volume = 1;                 // 0..1, where its fades start from
    std::vector<TrackConfig> tracks;  // at least one
};

// The buses, sounds and playlists of the audio manager, as a content file "*.audio.json" describes them:
//   {"buses": [{"name": "UI", "volume": 1}],
//    "sounds": [{"name": "click", "file": "Audio/Sounds/click.wav", "bus": "UI", "volume": 0.8}],
//    "playlists": [{"name": "lobby", "loop": true, "tracks": ["Audio/Music/lobby.wav"]}]}
// `volume` defaults to 1 and `loop` to true; every other field is required, and unknown fields are errors.
struct AudioConfiguration {
    std::vector<BusConfig> buses;
    std::vector<SoundConfig> sounds;
    std::vector<PlaylistConfig> playlists;

    const BusConfig* FindBus(std::string_view name) const;
    const SoundConfig* FindSound(std::string_view name) const;
    const PlaylistConfig* FindPlaylist(std::string_view name) const;

    // "Audio/Game" reads <contentFolder>/Audio/Game.audio.json; the files it names are read from the content folder
    // for their length. ArgumentError when the file cannot be read; FormatError "Audio/Game.audio.json: <field>:
    // <problem>" for bad content, a sound file that is missing or no PCM WAV included.
    static AudioConfiguration Load(const std::filesystem::path& contentFolder, std::string_view assetPath);
    // The same from a text; `source` names it in errors.
    static AudioConfiguration Parse(std::string_view text, const std::string& source,
                                    const std::filesystem::path& contentFolder);
    // Names, buses and volumes as Parse checks them, for a configuration made in code: FormatError naming the field.
    void Check(const std::string& source) const;
};

inline constexpr std::string_view AUDIO_CONFIGURATION_ENDING = ".audio.json";
// Configuration files are small; anything larger is refused before it is read.
inline constexpr std::size_t AUDIO_CONFIGURATION_MAX_BYTES = 1024 * 1024;

}  // namespace audio
