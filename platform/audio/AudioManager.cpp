/*
 * Keeps a scene's audio as numbers: volumes, fades, the time each voice has left and the time a
 * track has played, passing changes on to an output. OnFrame advances fades, then voices, then
 * music by the same frame time, and calls fade completions last. The bus and playlist states run
 * parallel to the configuration's lists, so one index serves both, and voices refer to sounds by
 * index; Configure therefore replaces or clears them together.
 */
#include "platform/audio/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/Engine.h"
#include "platform/engine/Errors.h"
#include "platform/engine/Installed.h"
#include "platform/engine/TypeRegistry.h"
#include "platform/engine/content/ContentDatabase.h"

namespace audio {

namespace {

// Frame times add up with float rounding: a fade, sound or track that is due within this many seconds ends on this
// frame instead of the next one.
constexpr double DUE_SLACK = 1e-5;

// The range test is negated so that NaN, for which both comparisons are false, is refused too.
void CheckVolume(float volume, const char* param) {
    if (!(volume >= 0 && volume <= 1))
        throw engine::ArgumentError("The volume must lie between 0 and 1, got " + std::to_string(volume) + ".", param);
}

// Zero and negative times pass, because the fade methods finish such fades within the call.
void CheckSeconds(float seconds) {
    if (std::isnan(seconds))
        throw engine::ArgumentError("The fade time is not a number.", "seconds");
}

// The text in `what` is both the noun in the message and the parameter name of the error.
template <class T>
std::size_t IndexOf(const std::vector<T>& items, std::string_view name, const char* what) {
    for (std::size_t i = 0; i < items.size(); ++i)
        if (items[i].name == name)
            return i;
    throw engine::ArgumentError("The audio manager has no " + std::string(what) + " \"" + std::string(name) + "\".",
                                what);
}

}  // namespace

AudioManager& AudioManager::In(const engine::World& world) {
    AudioManager* found = world.FindFirst<AudioManager>();
    if (found == nullptr)
        throw engine::InvalidOperationError("The scene has no active AudioManager.");
    return *found;
}

// The choice is made on first use and kept, so an output installed later is not picked up. An
// installed one must stay alive until OnDestroyed has stopped the voices through it.
AudioOutput& AudioManager::output() {
    if (output_ == nullptr) {
        AudioOutput* installed = engine::Installed<AudioOutput>::Current();
        output_ = installed ? installed : &silent_;
    }
    return *output_;
}

void AudioManager::Configure(AudioConfiguration configuration) {
    // Checked before anything is touched, so a refused configuration leaves the old one in place
    // and playing.
    configuration.Check("the audio configuration");
    for (const Voice& voice : voices_)
        output().StopVoice(voice.id);
    if (musicPlaying_)
        output().StopMusic();
    voices_.clear();
    musicPlaying_ = false;
    // With no current name NextTrack does nothing until ChangePlaylist; currentIndex_ still
    // belongs to the old list and may lie outside the new one.
    current_.clear();
    configuration_ = std::move(configuration);
    // Fresh states also drop mutes and running fades, whose completions are not called.
    buses_.assign(configuration_.buses.size(), {});
    for (std::size_t i = 0; i < buses_.size(); ++i)
        buses_[i].volume = configuration_.buses[i].volume;
    playlists_.assign(configuration_.playlists.size(), {});
    for (std::size_t i = 0; i < playlists_.size(); ++i)
        playlists_[i].volume = configuration_.playlists[i].volume;
}

std::size_t AudioManager::BusIndex(std::string_view bus) const {
    return IndexOf(configuration_.buses, bus, "bus");
}

std::size_t AudioManager::PlaylistIndex(std::string_view playlist) const {
    return IndexOf(configuration_.playlists, playlist, "playlist");
}

// A sound at 0.8 on a bus at 0.5 plays at 0.4.
float AudioManager::VoiceVolume(const Voice& voice) const {
    const SoundConfig& sound = configuration_.sounds[voice.sound];
    const Bus& bus = buses_[BusIndex(sound.bus)];
    return bus.muted ? 0.0f : sound.volume * bus.volume;
}

// Valid only once ChangePlaylist has set currentIndex_; callers are StartTrack and a fade step
// while music plays.
float AudioManager::MusicVolume() const {
    return playlists_[currentIndex_].volume;
}

// Brings voices already playing in line with the bus's volume and mute; later ones get theirs in
// PlaySound.
void AudioManager::ApplyBusVolume(std::size_t bus) {
    for (const Voice& voice : voices_)
        if (configuration_.sounds[voice.sound].bus == configuration_.buses[bus].name)
            output().SetVoiceVolume(voice.id, VoiceVolume(voice));
}

float AudioManager::BusVolume(std::string_view bus) const {
    return buses_[BusIndex(bus)].volume;
}

void AudioManager::SetBusVolume(std::string_view bus, float volume) {
    CheckVolume(volume, "volume");
    const std::size_t index = BusIndex(bus);
    buses_[index].volume = volume;
    // A fade left running would overwrite the new volume on the next frame.
    buses_[index].fade.reset();
    ApplyBusVolume(index);
}

bool AudioManager::IsBusMuted(std::string_view bus) const {
    return buses_[BusIndex(bus)].muted;
}

void AudioManager::SetBusMuted(std::string_view bus, bool muted) {
    const std::size_t index = BusIndex(bus);
    buses_[index].muted = muted;
    ApplyBusVolume(index);
}

// Ends only what plays now: the bus keeps its volume, mute and fade, and new sounds may start on
// it.
void AudioManager::StopBus(std::string_view bus) {
    const std::string& name = configuration_.buses[BusIndex(bus)].name;
    std::erase_if(voices_, [&](const Voice& voice) {
        if (configuration_.sounds[voice.sound].bus != name)
            return false;
        output().StopVoice(voice.id);
        return true;
    });
}

void AudioManager::FadeBusToVolume(std::string_view bus, float targetVolume, float seconds, BusFadeOptions options) {
    CheckVolume(targetVolume, "targetVolume");
    CheckSeconds(seconds);
    const std::size_t index = BusIndex(bus);
    Bus& state = buses_[index];
    // Starting from the present volume avoids a jump: a fade replaced when it has reached 0.6 goes
    // on from 0.6.
    state.fade = Fade{state.volume, targetVolume, seconds, 0, std::move(options)};
    if (seconds <= 0) {
        std::vector<std::function<void()>> completions;
        // A step of no time completes this fade at once, and its completion runs before the call
        // returns.
        StepFades(0, completions);
        for (const auto& complete : completions)
            complete();
    }
}

bool AudioManager::IsBusFading(std::string_view bus) const {
    return buses_[BusIndex(bus)].fade.has_value();
}

void AudioManager::FadeAllPlaylistsToVolume(float targetVolume, float seconds) {
    CheckVolume(targetVolume, "targetVolume");
    CheckSeconds(seconds);
    // Every playlist fades from its own volume, current or not, so one chosen later plays at the
    // level reached by then.
    for (Playlist& playlist : playlists_)
        playlist.fade = Fade{playlist.volume, targetVolume, seconds, 0, {}};
    if (seconds <= 0) {
        std::vector<std::function<void()>> completions;
        StepFades(0, completions);
    }
}

float AudioManager::PlaylistVolume(std::string_view playlist) const {
    return playlists_[PlaylistIndex(playlist)].volume;
}

bool AudioManager::IsPlaylistFading(std::string_view playlist) const {
    return playlists_[PlaylistIndex(playlist)].fade.has_value();
}

void AudioManager::ChangePlaylist(std::string_view playlist, bool startPlaying) {
    // An unknown name throws here, before the current playlist or its music is changed.
    currentIndex_ = PlaylistIndex(playlist);
    current_ = configuration_.playlists[currentIndex_].name;
    track_ = 0;
    if (startPlaying) {
        StartTrack();
    } else if (musicPlaying_) {
        musicPlaying_ = false;
        output().StopMusic();
    }
}

void AudioManager::StartTrack() {
    // Time starts from zero, so what the last track ran over its length is not carried into this
    // one.
    trackElapsed_ = 0;
    musicPlaying_ = true;
    output().PlayMusic(configuration_.playlists[currentIndex_].tracks[track_].path, MusicVolume());
}

void AudioManager::NextTrack() {
    if (current_.empty())
        return;
    const PlaylistConfig& playlist = configuration_.playlists[currentIndex_];
    // With three tracks the index goes 0, 1, 2 and then, in a looping playlist, back to 0.
    if (track_ + 1 < playlist.tracks.size()) {
        ++track_;
    } else if (playlist.loop) {
        track_ = 0;
    } else {
        // The index stays on the last track, so further calls change nothing until ChangePlaylist.
        StopMusic();
        return;
    }
    StartTrack();
}

void AudioManager::StopMusic() {
    if (!musicPlaying_)
        return;
    musicPlaying_ = false;
    output().StopMusic();
}

void AudioManager::PlaySound(std::string_view sound) {
    const auto found = std::find_if(configuration_.sounds.begin(), configuration_.sounds.end(),
                                    [&](const SoundConfig& s) { return s.name == sound; });
    if (found == configuration_.sounds.end())
        throw engine::ArgumentError("The audio manager has no sound \"" + std::string(sound) + "\".", "sound");
    // Ids start at 1, as 0 names no voice, and the count runs on through Configure, so an old id
    // is not given to a new voice.
    const Voice voice{++lastVoice_, static_cast<std::size_t>(found - configuration_.sounds.begin()), found->seconds};
    voices_.push_back(voice);
    output().PlayVoice(voice.id, found->path, VoiceVolume(voice));
}

// A name the configuration does not hold gives 0 here, not an error.
int AudioManager::PlayingCount(std::string_view sound) const {
    return static_cast<int>(std::count_if(voices_.begin(), voices_.end(), [&](const Voice& voice) {
        return configuration_.sounds[voice.sound].name == sound;
    }));
}

void AudioManager::StepFades(float dt, std::vector<std::function<void()>>& completions) {
    // Returns the volume after the step, and whether the fade has ended.
    const auto step = [dt](Fade& fade) {
        fade.elapsed += dt;
        // The due test comes first, so a fade of 0 seconds is never divided by. From 1 to 0.2 over
        // 2 seconds, 0.5 elapsed gives t = 0.25 and a volume of 0.8.
        const double t = fade.elapsed + DUE_SLACK >= fade.seconds ? 1.0 : std::min(1.0, fade.elapsed / fade.seconds);
        return std::pair{static_cast<float>(fade.from + (fade.to - fade.from) * t), t >= 1.0};
    };
    for (std::size_t i = 0; i < buses_.size(); ++i) {
        Bus& bus = buses_[i];
        if (!bus.fade)
            continue;
        const auto [volume, ended] = step(*bus.fade);
        bus.volume = volume;
        if (ended) {
            // Taken out of the bus before its options act, so the bus no longer counts as fading
            // when the completion runs.
            Fade fade = std::move(*bus.fade);
            bus.fade.reset();
            if (fade.options.resetVolumeAfterFade)
                bus.volume = fade.from;
            // Stopping comes before ApplyBusVolume, so sounds faded out are gone before a restored
            // volume could make them heard again.
            if (fade.options.stopAfterFade)
                StopBus(configuration_.buses[i].name);
            if (fade.options.onComplete)
                completions.push_back(std::move(fade.options.onComplete));
        }
        ApplyBusVolume(i);
    }
    bool musicChanged = false;
    for (std::size_t i = 0; i < playlists_.size(); ++i) {
        Playlist& playlist = playlists_[i];
        if (!playlist.fade)
            continue;
        const auto [volume, ended] = step(*playlist.fade);
        playlist.volume = volume;
        if (ended)
            playlist.fade.reset();
        // Only the playlist now playing reaches the output; the others just keep their new volume.
        musicChanged = musicChanged || (musicPlaying_ && i == currentIndex_);
    }
    if (musicChanged)
        output().SetMusicVolume(MusicVolume());
}

void AudioManager::StepVoices(float dt) {
    std::erase_if(voices_, [&](Voice& voice) {
        voice.remaining -= dt;
        // A voice with 0.000004 seconds left ends on this frame, since that is within DUE_SLACK.
        if (voice.remaining > DUE_SLACK)
            return false;
        output().StopVoice(voice.id);
        return true;
    });
}

void AudioManager::StepMusic(float dt) {
    if (!musicPlaying_)
        return;
    trackElapsed_ += dt;
    // Moves on by one track at most per frame, however long the frame was.
    if (trackElapsed_ + DUE_SLACK >= configuration_.playlists[currentIndex_].tracks[track_].seconds)
        NextTrack();
}

void AudioManager::OnFrame(const engine::Frame& frame) {
    const float dt = frame.stepSeconds;
    // A local list, so a completion that starts an immediate fade fills another list and not the
    // one being walked.
    std::vector<std::function<void()>> completions;
    StepFades(dt, completions);
    StepVoices(dt);
    StepMusic(dt);
    // Last, so that a completion may start the next fade or change anything else.
    for (const auto& complete : completions)
        complete();
}

void AudioManager::OnCreate() {
    if (_configuration.empty())
        return;
    Configure(AudioConfiguration::Load(engine::ContentDatabase::Current().folder(), _configuration));
}

// The output may live on after the manager, so whatever still plays is stopped here.
void AudioManager::OnDestroyed() {
    for (const Voice& voice : voices_)
        output().StopVoice(voice.id);
    voices_.clear();
    StopMusic();
}

void AudioManager::Register(engine::TypeRegistry& types) {
    types.Register<AudioManager>("AudioManager").Field("_configuration", &AudioManager::_configuration);
}

}  // namespace audio
