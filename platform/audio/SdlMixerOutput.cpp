#include "platform/audio/SdlMixerOutput.h"

#include <SDL.h>
#include <SDL_mixer.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>

#include "platform/engine/Log.h"
#include "platform/engine/RegularFile.h"

namespace audio {

namespace {

constexpr int FREQUENCY = 22050;
constexpr int CHUNK_BYTES = 1024;

// Maps 0..1 to SDL_mixer's 0..128, rounded to the nearest step: 0.5 becomes 64.
int MixerVolume(float volume) {
    return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

struct ChunkFree {
    void operator()(Mix_Chunk* chunk) const { Mix_FreeChunk(chunk); }
};
struct MusicFree {
    void operator()(Mix_Music* music) const { Mix_FreeMusic(music); }
};

}  // namespace

struct SdlMixerOutput::State {
    std::map<std::filesystem::path, std::unique_ptr<Mix_Chunk, ChunkFree>> chunks;
    std::map<std::filesystem::path, std::unique_ptr<Mix_Music, MusicFree>> tracks;
    // Paths that failed, for sounds and music alike, so that a file that did not load is not read
    // again on every play.
    std::set<std::filesystem::path> failed;
    // The channel each voice plays on and the chunk it plays, so that a channel taken over by a newer voice is not
    // touched on behalf of the old one.
    struct Playing {
        int channel;
        Mix_Chunk* chunk;
    };
    std::map<VoiceId, Playing> voices;

    bool Owns(const Playing& playing) const {
        return Mix_Playing(playing.channel) != 0 && Mix_GetChunk(playing.channel) == playing.chunk;
    }
    void NoteFailure(const std::filesystem::path& file, const std::string& why) {
        if (failed.insert(file).second)
            engine::Log::Error("Sound file cannot be played: " + file.string() + ": " + why);
    }
    // The mixer opens files by name and would wait on a named pipe; only a regular file is handed to it.
    bool RegularFile(const std::filesystem::path& file) {
        const engine::FileOpening opening = engine::OpenRegularFile(file, O_RDONLY);
        if (opening.fd >= 0) {
            ::close(opening.fd);
            return true;
        }
        NoteFailure(file, opening.refusal == engine::FileRefusal::NotAFile
                              ? "it is " + opening.standing + ", not a file"
                              : std::string("the file cannot be read"));
        return false;
    }
    Mix_Chunk* Chunk(const std::filesystem::path& file) {
        if (const auto found = chunks.find(file); found != chunks.end())
            return found->second.get();
        if (failed.contains(file))
            return nullptr;
        if (!RegularFile(file))
            return nullptr;
        Mix_Chunk* chunk = Mix_LoadWAV(file.string().c_str());
        if (chunk == nullptr) {
            NoteFailure(file, Mix_GetError());
            return nullptr;
        }
        chunks.emplace(file, chunk);
        return chunk;
    }
    Mix_Music* Track(const std::filesystem::path& file) {
        if (const auto found = tracks.find(file); found != tracks.end())
            return found->second.get();
        if (failed.contains(file))
            return nullptr;
        if (!RegularFile(file))
            return nullptr;
        Mix_Music* music = Mix_LoadMUS(file.string().c_str());
        if (music == nullptr) {
            NoteFailure(file, Mix_GetError());
            return nullptr;
        }
        tracks.emplace(file, music);
        return music;
    }
};

bool SdlMixerOutput::AnySoundDevice(const std::filesystem::path& cardsFile,
                                    const std::filesystem::path& runtimeFolder) {
    std::error_code error;
    if (!runtimeFolder.empty()) {
        for (const char* socket : {"pulse/native", "pipewire-0"})
            if (std::filesystem::is_socket(runtimeFolder / socket, error))
                return true;
    }
    // The card list is a small text of the kernel's; "--- no soundcards ---" when there is none.
    std::ifstream cards(cardsFile);
    std::string line;
    while (std::getline(cards, line))
        if (!line.empty() && line.find("no soundcards") == std::string::npos)
            return true;
    return false;
}

std::unique_ptr<SdlMixerOutput> SdlMixerOutput::Open(std::string& problem) {
#ifndef __EMSCRIPTEN__
    // A driver the user chose (SDL_AUDIODRIVER) is tried as asked; else a machine without sound is told in one line.
    // A browser always has its Web Audio, which sounds from the page's first touch on.
    const char* driver = std::getenv("SDL_AUDIODRIVER");
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if ((driver == nullptr || *driver == '\0') && !AnySoundDevice("/proc/asound/cards", runtime ? runtime : "")) {
        problem = NO_SOUND_DEVICE;
        return nullptr;
    }
#endif
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        problem = std::string("SDL audio does not start: ") + SDL_GetError();
        return nullptr;
    }
    if (Mix_OpenAudio(FREQUENCY, AUDIO_S16SYS, 2, CHUNK_BYTES) != 0) {
        problem = std::string("no audio device opens: ") + Mix_GetError();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(CHANNELS);
    return std::unique_ptr<SdlMixerOutput>(new SdlMixerOutput(std::make_unique<State>()));
}

SdlMixerOutput::SdlMixerOutput(std::unique_ptr<State> state) : state_(std::move(state)) {}

SdlMixerOutput::~SdlMixerOutput() {
    // -1 halts every channel, so that nothing is playing from the chunks when they are freed.
    Mix_HaltChannel(-1);
    Mix_HaltMusic();
    // Chunks and tracks are freed while the mixer is still open, then the mixer and the subsystem close.
    state_.reset();
    Mix_CloseAudio();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

void SdlMixerOutput::PlayVoice(VoiceId id, const std::filesystem::path& file, float volume) {
    Mix_Chunk* chunk = state_->Chunk(file);
    if (chunk == nullptr)
        return;
    // -1 asks for any free channel, and 0 means no repeats.
    int channel = Mix_PlayChannel(-1, chunk, 0);
    if (channel < 0) {
        // Every channel is busy: the oldest voice gives way.
        if (state_->voices.empty())
            return;
        // The map is sorted by id and the manager's ids only rise, so the first entry is the
        // oldest: of 5, 9 and 12, voice 5 goes.
        const auto oldest = state_->voices.begin();
        Mix_HaltChannel(oldest->second.channel);
        state_->voices.erase(oldest);
        channel = Mix_PlayChannel(-1, chunk, 0);
        if (channel < 0)
            return;
    }
    // A channel keeps the volume of its previous sound, so it is set for each new voice.
    Mix_Volume(channel, MixerVolume(volume));
    state_->voices[id] = {channel, chunk};
}

void SdlMixerOutput::SetVoiceVolume(VoiceId id, float volume) {
    const auto found = state_->voices.find(id);
    if (found == state_->voices.end())
        return;
    if (state_->Owns(found->second))
        Mix_Volume(found->second.channel, MixerVolume(volume));
    else
        state_->voices.erase(found);
}

void SdlMixerOutput::StopVoice(VoiceId id) {
    const auto found = state_->voices.find(id);
    if (found == state_->voices.end())
        return;
    if (state_->Owns(found->second))
        Mix_HaltChannel(found->second.channel);
    state_->voices.erase(found);
}

void SdlMixerOutput::PlayMusic(const std::filesystem::path& file, float volume) {
    Mix_Music* music = state_->Track(file);
    if (music == nullptr) {
        Mix_HaltMusic();
        return;
    }
    Mix_VolumeMusic(MixerVolume(volume));
    if (Mix_PlayMusic(music, 1) != 0)
        state_->NoteFailure(file, Mix_GetError());
}

void SdlMixerOutput::SetMusicVolume(float volume) {
    Mix_VolumeMusic(MixerVolume(volume));
}

void SdlMixerOutput::StopMusic() {
    Mix_HaltMusic();
}

}  // namespace audio
