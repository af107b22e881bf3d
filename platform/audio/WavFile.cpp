/*
 * Finds the playing time of a PCM WAV by walking its RIFF chunks, without decoding samples.
 * ReadWavInfo loads the bytes and passes them to ParseWav, which takes the layout from the fmt
 * chunk and returns at the data chunk after it. Other chunks are skipped, and ReadWavInfo puts the
 * file's path in front of a format problem.
 */
#include "platform/audio/WavFile.h"

#include "platform/engine/Errors.h"
#include "platform/engine/TextFile.h"

namespace audio {

namespace {

constexpr std::uint16_t PCM_FORMAT = 1;

// Builds a little-endian number byte by byte, whatever the host's byte order: 44 AC 00 00 gives
// 0xAC44 = 44100. The caller checks the range first, and width is at most 4.
std::uint32_t Little(std::string_view bytes, std::size_t at, std::size_t width) {
    std::uint32_t value = 0;
    for (std::size_t i = 0; i < width; ++i)
        value |= static_cast<std::uint32_t>(static_cast<unsigned char>(bytes[at + i])) << (8 * i);
    return value;
}

}  // namespace

WavInfo ParseWav(std::string_view bytes) {
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE")
        throw engine::FormatError("not a RIFF/WAVE file");
    WavInfo info;
    bool haveFormat = false;
    std::size_t at = 12;
    while (at + 8 <= bytes.size()) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint32_t size = Little(bytes, at + 4, 4);
        const std::size_t body = at + 8;
        // The loop condition keeps body within the buffer, so this subtraction cannot wrap, while
        // body + size could with a 32-bit size_t.
        if (size > bytes.size() - body)
            throw engine::FormatError("a chunk runs past the end of the file");
        if (id == "fmt ") {
            if (size < 16)
                throw engine::FormatError("the fmt chunk is too short");
            if (Little(bytes, body, 2) != PCM_FORMAT)
                throw engine::FormatError("not PCM");
            info.channels = static_cast<std::uint16_t>(Little(bytes, body + 2, 2));
            info.sampleRate = Little(bytes, body + 4, 4);
            info.bitsPerSample = static_cast<std::uint16_t>(Little(bytes, body + 14, 2));
            if (info.channels == 0 || info.sampleRate == 0 || info.bitsPerSample == 0 || info.bitsPerSample % 8 != 0)
                throw engine::FormatError("the fmt chunk names no playable layout");
            haveFormat = true;
        } else if (id == "data") {
            if (!haveFormat)
                throw engine::FormatError("no fmt chunk before the data");
            const double bytesPerSecond =
                static_cast<double>(info.sampleRate) * info.channels * (info.bitsPerSample / 8);
            // The fmt checks rule out a zero divisor. At 44100 Hz, 2 channels and 16 bits, 352800
            // bytes / 176400 give 2 seconds.
            info.seconds = size / bytesPerSecond;
            return info;
        }
        // Chunks are padded to an even size.
        at = body + size + (size & 1u);
    }
    throw engine::FormatError(haveFormat ? "no data chunk" : "no fmt chunk");
}

WavInfo ReadWavInfo(const std::filesystem::path& file) {
    const std::string bytes = engine::ReadTextFile(file, WAV_MAX_BYTES);
    try {
        return ParseWav(bytes);
    } catch (const engine::FormatError& e) {
        throw engine::FormatError(file.generic_string() + ": " + e.what());
    }
}

}  // namespace audio
