/*
 * Reads the JSON description of buses, sounds and playlists and reports a mistake by the path of
 * the field that holds it. Load fetches the text and passes it to Parse, which fills the three
 * lists, looks into every named sound file for its length and runs Check last. Check needs only
 * the filled lists and not the JSON, and it covers what a single entry cannot show, such as
 * repeated names or a sound on an unknown bus. The Find methods search the same lists and give
 * null for an unknown name.
 */
#include "platform/audio/AudioConfiguration.h"

#include <algorithm>
#include <set>

#include "platform/audio/WavFile.h"
#include "platform/engine/Errors.h"
#include "platform/engine/JsonFieldReader.h"
#include "platform/engine/TextFile.h"

namespace audio {

namespace {

using engine::JsonFieldReader;
using Json = JsonFieldReader::Json;

// The result points into the vector itself, so it is valid only until that vector changes or is
// destroyed. Names must match exactly, including case.
template <class T>
const T* FindNamed(const std::vector<T>& items, std::string_view name) {
    const auto found = std::find_if(items.begin(), items.end(), [&](const T& item) { return item.name == name; });
    return found == items.end() ? nullptr : &*found;
}

float Volume(const JsonFieldReader& reader, const Json& object, const std::string& path) {
    const Json* value = JsonFieldReader::Find(object, "volume");
    // Leaving the volume out means full volume.
    if (value == nullptr)
        return 1;
    const double volume = reader.NotNegative(*value, JsonFieldReader::Join(path, "volume"), 1e9);
    // Compared as a double, before narrowing: 1.00000001 is refused here, although it would round
    // to exactly 1 as a float.
    if (volume > 1)
        reader.Fail(JsonFieldReader::Join(path, "volume"), "must lie between 0 and 1");
    return static_cast<float>(volume);
}

// The file's place and length; a file that cannot be played is the configuration's error, named by its field.
void ReadSoundFile(const JsonFieldReader& reader, const std::filesystem::path& contentFolder, const std::string& file,
                   const std::string& path, std::filesystem::path& where, double& seconds) {
    if (file.empty())
        reader.Fail(path, "must not be empty");
    where = contentFolder / file;
    try {
        seconds = ReadWavInfo(where).seconds;
    } catch (const engine::Error& e) {
        reader.Fail(path, "\"" + file + "\" cannot be played: " + e.what());
    }
    // A file can be readable and still have no length, so this is tested apart from the errors
    // caught above.
    if (seconds <= 0)
        reader.Fail(path, "\"" + file + "\" holds no sound");
}

const Json& List(const JsonFieldReader& reader, const Json& root, std::string_view key) {
    // Static because a reference is returned: the empty list for a missing key has to outlive the
    // call.
    static const Json empty = Json::array();
    const Json* list = JsonFieldReader::Find(root, key);
    // A section that is left out counts as an empty one, so a configuration may hold sounds
    // without any playlists.
    if (list == nullptr)
        return empty;
    if (!list->is_array())
        reader.Fail(std::string(key), "expected a list");
    return *list;
}

}  // namespace

const BusConfig* AudioConfiguration::FindBus(std::string_view name) const {
    return FindNamed(buses, name);
}
const SoundConfig* AudioConfiguration::FindSound(std::string_view name) const {
    return FindNamed(sounds, name);
}
const PlaylistConfig* AudioConfiguration::FindPlaylist(std::string_view name) const {
    return FindNamed(playlists, name);
}

AudioConfiguration AudioConfiguration::Load(const std::filesystem::path& contentFolder, std::string_view assetPath) {
    // The path relative to the content folder also serves as the source name given to the reader.
    // Sound files are looked up from that same folder, not from the one the configuration lies in.
    const std::string relative = std::string(assetPath) + std::string(AUDIO_CONFIGURATION_ENDING);
    const std::string text = engine::ReadTextFile(contentFolder / relative, AUDIO_CONFIGURATION_MAX_BYTES);
    return Parse(text, relative, contentFolder);
}

AudioConfiguration AudioConfiguration::Parse(std::string_view text, const std::string& source,
                                             const std::filesystem::path& contentFolder) {
    const JsonFieldReader reader(source);
    const Json root = reader.Parse(text);
    reader.ExpectObject(root, "", {"buses", "sounds", "playlists"});
    AudioConfiguration config;

    const Json& buses = List(reader, root, "buses");
    for (std::size_t i = 0; i < buses.size(); ++i) {
        const std::string path = JsonFieldReader::Item("buses", i);
        reader.ExpectObject(buses[i], path, {"name", "volume"});
        // The values are given by position, so the name has to stay ahead of the volume, as
        // BusConfig takes them.
        config.buses.push_back(
            {reader.String(reader.Required(buses[i], path, "name"), path + ".name"), Volume(reader, buses[i], path)});
    }

    const Json& sounds = List(reader, root, "sounds");
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const std::string path = JsonFieldReader::Item("sounds", i);
        reader.ExpectObject(sounds[i], path, {"name", "file", "bus", "volume"});
        SoundConfig sound;
        sound.name = reader.String(reader.Required(sounds[i], path, "name"), path + ".name");
        sound.file = reader.String(reader.Required(sounds[i], path, "file"), path + ".file");
        // The bus name is only stored here; Check looks it up after all lists are filled.
        sound.bus = reader.String(reader.Required(sounds[i], path, "bus"), path + ".bus");
        sound.volume = Volume(reader, sounds[i], path);
        // This also fills in the sound's path and length, so a missing or unreadable file shows up
        // while loading and not when the sound is first played.
        ReadSoundFile(reader, contentFolder, sound.file, path + ".file", sound.path, sound.seconds);
        config.sounds.push_back(std::move(sound));
    }

    const Json& playlists = List(reader, root, "playlists");
    for (std::size_t i = 0; i < playlists.size(); ++i) {
        const std::string path = JsonFieldReader::Item("playlists", i);
        reader.ExpectObject(playlists[i], path, {"name", "loop", "volume", "tracks"});
        PlaylistConfig playlist;
        playlist.name = reader.String(reader.Required(playlists[i], path, "name"), path + ".name");
        // Without this field the playlist keeps the default that PlaylistConfig gives it.
        if (const Json* loop = JsonFieldReader::Find(playlists[i], "loop")) {
            if (!loop->is_boolean())
                reader.Fail(path + ".loop", "expected true or false");
            playlist.loop = loop->get<bool>();
        }
        playlist.volume = Volume(reader, playlists[i], path);
        const Json& tracks = reader.Required(playlists[i], path, "tracks");
        if (!tracks.is_array())
            reader.Fail(path + ".tracks", "expected a list");
        // Each track is a bare file name with no name or volume of its own. An empty list passes
        // through this loop unnoticed and is refused by Check.
        for (std::size_t t = 0; t < tracks.size(); ++t) {
            const std::string trackPath = JsonFieldReader::Item(path + ".tracks", t);
            TrackConfig track;
            track.file = reader.String(tracks[t], trackPath);
            ReadSoundFile(reader, contentFolder, track.file, trackPath, track.path, track.seconds);
            playlist.tracks.push_back(std::move(track));
        }
        config.playlists.push_back(std::move(playlist));
    }
    // Runs last because it compares entries with each other and needs the complete lists.
    config.Check(source);
    return config;
}

void AudioConfiguration::Check(const std::string& source) const {
    const JsonFieldReader reader(source);
    // Names have to be unique only within their own list, so a sound and a playlist may share one.
    const auto checkNames = [&](const auto& items, const std::string& list) {
        // The views point at the names inside the items, which stay unchanged while the set
        // exists, so no text is copied.
        std::set<std::string_view> seen;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string path = JsonFieldReader::Item(list, i) + ".name";
            if (items[i].name.empty())
                reader.Fail(path, "must not be empty");
            // The insertion reports false for a name already in the set: with the names a, b, a,
            // the failure is reported for the item at index 2, not for the first one.
            if (!seen.insert(items[i].name).second)
                reader.Fail(path, "\"" + items[i].name + "\" is named twice");
        }
    };
    const auto checkVolume = [&](float volume, const std::string& path) {
        // Written as a negated range so that NaN, which fails every comparison, is refused as
        // well.
        if (!(volume >= 0 && volume <= 1))
            reader.Fail(path + ".volume", "must lie between 0 and 1");
    };
    checkNames(buses, "buses");
    checkNames(sounds, "sounds");
    checkNames(playlists, "playlists");
    for (std::size_t i = 0; i < buses.size(); ++i)
        checkVolume(buses[i].volume, JsonFieldReader::Item("buses", i));
    for (std::size_t i = 0; i < sounds.size(); ++i) {
        const std::string path = JsonFieldReader::Item("sounds", i);
        checkVolume(sounds[i].volume, path);
        // Bus names have been found non-empty by now, so a sound with an empty bus name finds no
        // match and fails here too.
        if (FindBus(sounds[i].bus) == nullptr)
            reader.Fail(path + ".bus", "no bus \"" + sounds[i].bus + "\"");
    }
    for (std::size_t i = 0; i < playlists.size(); ++i) {
        const std::string path = JsonFieldReader::Item("playlists", i);
        checkVolume(playlists[i].volume, path);
        // Anyone who plays a checked playlist can therefore count on a first track.
        if (playlists[i].tracks.empty())
            reader.Fail(path + ".tracks", "must name at least one track");
    }
}

}  // namespace audio
