#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace audio {

// What the audio manager needs to know of a sound file before it plays it: its length, which times when a sound
// stops counting as playing and when a playlist moves on to its next track.
struct WavInfo {
    std::uint16_t channels = 0;
    std::uint32_t sampleRate = 0;
    std::uint16_t bitsPerSample = 0;
    double seconds = 0;
};

// Files larger than this are refused before they are read: music loops are a few seconds long.
inline constexpr std::size_t WAV_MAX_BYTES = 32 * 1024 * 1024;

// Uncompressed PCM RIFF/WAVE only. FormatError naming what is wrong: "not a RIFF/WAVE file", "no fmt chunk",
// "not PCM", "no data chunk", "a chunk runs past the end of the file".
WavInfo ParseWav(std::string_view bytes);
// ArgumentError when the file cannot be read (TextFile.h), FormatError "<file>: <problem>" when it is no PCM WAV.
WavInfo ReadWavInfo(const std::filesystem::path& file);

}  // namespace audio
