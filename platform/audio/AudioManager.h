#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioConfiguration.h"
#include "platform/audio/AudioOutput.h"
#include "platform/audio/SilentOutput.h"
#include "platform/engine/Component.h"
#include "platform/engine/Object.h"
#include "platform/engine/World.h"

namespace audio {

// What happens when a bus fade ends. The defaults do nothing: the bus keeps the volume it faded to and goes on.
struct BusFadeOptions {
    std::function<void()> onComplete;   // called once the target volume is reached
    bool stopAfterFade = false;         // stop the bus's sounds at the end
    bool resetVolumeAfterFade = false;  // return to the volume the fade started from
};

// The scene's sounds and music: named buses, named playlists of tracks and the sounds content plays, with fades of
// any of them over seconds of game time, stepped every frame by the engine's frame time. Everything it decides is
// kept here and can be read back; the output (AudioOutput.h) only makes it heard: the one installed with
// engine::Installed<AudioOutput>::Use when the manager first plays, else a silent one of its own.
//
// `_configuration` names a configuration file by asset path ("Audio/Game" is Audio/Game.audio.json in the content
// folder, AudioConfiguration.h), read on OnCreate; code may Configure it instead. Names that the configuration does not
// hold are ArgumentErrors naming them; volumes outside 0..1 and fade times that are no number are ArgumentErrors.
// A fade of 0 seconds or less takes effect at once. A new fade of a bus or playlist replaces the one under way,
// whose completion is then never called.
class AudioManager : public engine::Component {
public:
    AudioManager() { TakePart(engine::phases::kFrame); }
    // The first active manager of the world's scene. InvalidOperationError when there is none.
    static AudioManager& In(const engine::World& world);

    // Replaces buses, sounds and playlists, and silences whatever played. FormatError (AudioConfiguration::Check).
    void Configure(AudioConfiguration configuration);
    const AudioConfiguration& configuration() const { return configuration_; }
    // The asset path of the configuration file read on OnCreate; empty when code configures the manager.
    const std::string& configurationPath() const { return _configuration; }
    AudioOutput& output();

    float BusVolume(std::string_view bus) const;
    void SetBusVolume(std::string_view bus, float volume);
    bool IsBusMuted(std::string_view bus) const;
    // A muted bus keeps its volume and its sounds go on unheard.
    void SetBusMuted(std::string_view bus, bool muted);
    void StopBus(std::string_view bus);
    void FadeBusToVolume(std::string_view bus, float targetVolume, float seconds, BusFadeOptions options = {});
    bool IsBusFading(std::string_view bus) const;

    void FadeAllPlaylistsToVolume(float targetVolume, float seconds);
    float PlaylistVolume(std::string_view playlist) const;
    bool IsPlaylistFading(std::string_view playlist) const;
    // Makes the playlist current from its first track, and plays it when asked to.
    void ChangePlaylist(std::string_view playlist, bool startPlaying = true);
    // Empty before the first change.
    const std::string& CurrentPlaylist() const { return current_; }
    bool IsMusicPlaying() const { return musicPlaying_; }
    // The current playlist's track now playing, or -1.
    int CurrentTrack() const { return musicPlaying_ ? static_cast<int>(track_) : -1; }
    // The next track of the current playlist; after the last, the first again if it loops, else the music stops.
    void NextTrack();
    void StopMusic();

    // Plays the sound once on its bus. It counts as playing for its length.
    void PlaySound(std::string_view sound);
    int PlayingCount(std::string_view sound) const;

    void OnCreate() override;
    void OnFrame(const engine::Frame& frame) override;
    void OnDestroyed() override;

    static void Register(engine::TypeRegistry& types);

private:
    struct Fade {
        float from = 0;
        float to = 0;
        float seconds = 0;
        double elapsed = 0;
        BusFadeOptions options;
    };
    struct Bus {
        float volume = 1;
        bool muted = false;
        std::optional<Fade> fade;
    };
    struct Playlist {
        float volume = 1;
        std::optional<Fade> fade;
    };
    struct Voice {
        VoiceId id;
        std::size_t sound;
        double remaining;
    };

    std::size_t BusIndex(std::string_view bus) const;
    std::size_t PlaylistIndex(std::string_view playlist) const;
    float VoiceVolume(const Voice& voice) const;
    float MusicVolume() const;
    void ApplyBusVolume(std::size_t bus);
    void StartTrack();
    void StepFades(float dt, std::vector<std::function<void()>>& completions);
    void StepVoices(float dt);
    void StepMusic(float dt);

    std::string _configuration;

    AudioConfiguration configuration_;
    std::vector<Bus> buses_;
    std::vector<Playlist> playlists_;
    std::vector<Voice> voices_;
    std::string current_;
    std::size_t currentIndex_ = 0;
    std::size_t track_ = 0;
    double trackElapsed_ = 0;
    bool musicPlaying_ = false;
    VoiceId lastVoice_ = 0;
    AudioOutput* output_ = nullptr;
    SilentOutput silent_;
};

}  // namespace audio
