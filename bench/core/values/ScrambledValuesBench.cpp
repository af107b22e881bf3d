/*
 * Compares the cost of storing, reading and adding scrambled numbers with the same work on plain
 * ones. Each benchmark prepares its operand before the loop and repeats one operation in it,
 * passing the result to DoNotOptimize so that the compiler can't drop the work. A simple scrambled
 * integer, defined here, sits between the two as a reference for store and read. Integer
 * benchmarks take the value itself as their argument, float ones an index into a small table.
 */
#include <benchmark/benchmark.h>

#include <array>
#include <cstdint>
#include <string>

#include "core/values/efloat.h"
#include "core/values/eint.h"

// Scrambled values beside plain numbers: a store formats, scrambles and encodes; a read decodes, unscrambles and
// converts; `+` does both.
namespace {

using TorvaneInt::SmartVariables::efloat;
using TorvaneInt::SmartVariables::eint;

// Arg: the value held; 7 has a 1-character text, MinValue the longest one (11 characters).
void BM_EintStore(benchmark::State& state) {
    const auto value = static_cast<std::int32_t>(state.range(0));
    eint held;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        // The timed work includes building a temporary and assigning it to `held`, not just the
        // scrambling.
        held = eint(value);
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_EintStore)->Arg(7)->Arg(eint::MinValue);

void BM_EintRead(benchmark::State& state) {
    const eint held = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        // The conversion to a plain integer is what is timed: it has to recover the number from
        // the scrambled form.
        const std::int32_t value = held;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_EintRead)->Arg(7)->Arg(eint::MinValue);

void BM_EintAdd(benchmark::State& state) {
    const eint held = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        // Neither argument overflows: 7 becomes 10, a text one character longer, and MinValue
        // becomes -2147483645, still 11 characters.
        const eint sum = held + 3;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EintAdd)->Arg(7)->Arg(eint::MinValue);

// The yardstick for eint: a plain scrambled int written the obvious way, with a 256-entry Base64 table, a repeating
// XOR key and std::stoi, and no culture, no white space, no checks beyond what std::stoi does.
class PlainScrambledInt {
public:
    explicit PlainScrambledInt(std::int32_t value) { Store(value); }

    // Turns the number into decimal text, scrambles its bytes, encodes them as Base64 and keeps
    // the result in two halves. Each 3 bytes, or the 1 or 2 left at the end, become 4 characters:
    // 7 is 1 byte and gives 4 characters, split 2 and 2; MinValue is 11 bytes and gives 16, split
    // 8 and 8.
    void Store(std::int32_t value) {
        std::string bytes = std::to_string(value);
        Scramble(bytes);
        std::string text;
        for (std::size_t i = 0; i < bytes.size(); i += 3) {
            const std::size_t rest = bytes.size() - i;
            // A scrambled byte can be 0x80 or more. Without the unsigned cast a signed char would
            // extend its sign into the high bits, and the first table index below could pass 63.
            std::uint32_t group = static_cast<std::uint8_t>(bytes[i]) << 16;
            if (rest > 1) {
                group |= static_cast<std::uint8_t>(bytes[i + 1]) << 8;
            }
            if (rest > 2) {
                group |= static_cast<std::uint8_t>(bytes[i + 2]);
            }
            // No mask is needed here: the group holds at most 24 bits, so the shift leaves 6.
            text += kAlphabet[group >> 18];
            text += kAlphabet[(group >> 12) & 63];
            text += rest > 1 ? kAlphabet[(group >> 6) & 63] : '=';
            text += rest > 2 ? kAlphabet[group & 63] : '=';
        }
        a_ = text.substr(0, text.size() / 2);
        b_ = text.substr(text.size() / 2);
    }

    // Undoes Store in reverse order: joins the halves, decodes 4 characters at a time, unscrambles
    // and parses. It relies on text written by Store and does not check the characters.
    std::int32_t Read() const {
        const std::string text = a_ + b_;
        std::string bytes;
        for (std::size_t i = 0; i + 4 <= text.size(); i += 4) {
            const std::uint32_t group = (kDecode[static_cast<unsigned char>(text[i])] << 18) |
                                        (kDecode[static_cast<unsigned char>(text[i + 1])] << 12) |
                                        (kDecode[static_cast<unsigned char>(text[i + 2])] << 6) |
                                        kDecode[static_cast<unsigned char>(text[i + 3])];
            bytes += static_cast<char>(group >> 16);
            // Padding tells how many bytes the group held: two '=' leave one byte, one '=' leaves
            // two. Writing the padded bytes anyway would put extra characters after the digits.
            if (text[i + 2] != '=') {
                bytes += static_cast<char>(group >> 8);
            }
            if (text[i + 3] != '=') {
                bytes += static_cast<char>(group);
            }
        }
        Scramble(bytes);
        return std::stoi(bytes);
    }

private:
    static constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
    // Built at compile time as the inverse of the alphabet. Characters outside it map to 0, '='
    // included, so padding adds no bits to a group.
    static constexpr std::array<std::uint32_t, 256> kDecode = [] {
        std::array<std::uint32_t, 256> table{};
        for (std::uint32_t i = 0; i < 64; ++i) {
            table[static_cast<unsigned char>(kAlphabet[i])] = i;
        }
        return table;
    }();
    static constexpr std::array<std::uint8_t, 16> kKey = {0x5B, 0xE1, 0x07, 0x9C, 0x33, 0xA8, 0x4F, 0x12,
                                                          0xD6, 0x6E, 0x81, 0x2D, 0xF0, 0x45, 0xBA, 0x19};

    // XOR with the same key bytes restores the input, so Store and Read share this one method. The
    // key position follows the byte's index, so both must start at the beginning of the text. The
    // longest text, 11 characters, is shorter than the 16-byte key, which therefore never repeats
    // here.
    static void Scramble(std::string& bytes) {
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            bytes[i] = static_cast<char>(bytes[i] ^ kKey[i % kKey.size()]);
        }
    }

    std::string a_;
    std::string b_;
};

void BM_PlainScrambledIntStore(benchmark::State& state) {
    const auto value = static_cast<std::int32_t>(state.range(0));
    PlainScrambledInt held(0);
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        // Builds a new object and assigns it, as the eint store does, so that both pay for a
        // temporary.
        held = PlainScrambledInt(value);
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_PlainScrambledIntStore)->Arg(7)->Arg(eint::MinValue);

void BM_PlainScrambledIntRead(benchmark::State& state) {
    const PlainScrambledInt held(static_cast<std::int32_t>(state.range(0)));
    for (auto _ : state) {
        const std::int32_t value = held.Read();
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_PlainScrambledIntRead)->Arg(7)->Arg(eint::MinValue);

void BM_IntStore(benchmark::State& state) {
    const auto value = static_cast<std::int32_t>(state.range(0));
    std::int32_t held = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        held = value;
        benchmark::DoNotOptimize(held);
    }
}
// One argument is enough: copying a plain integer costs the same whatever its value.
BENCHMARK(BM_IntStore)->Arg(7);

void BM_IntRead(benchmark::State& state) {
    std::int32_t held = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        // `held` is not const, so the compiler must assume that this call may have changed it and
        // can't move the copy out of the loop or fold it to a constant.
        benchmark::DoNotOptimize(held);
        const std::int32_t value = held;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_IntRead)->Arg(7);

void BM_IntAdd(benchmark::State& state) {
    std::int32_t held = static_cast<std::int32_t>(state.range(0));
    for (auto _ : state) {
        benchmark::DoNotOptimize(held);
        const std::int32_t sum = held + 3;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_IntAdd)->Arg(7);

// 0.5 has a 3-character text, one third a 9-character one.
constexpr float kFloats[] = {0.5f, 1.0f / 3};

void BM_EfloatStore(benchmark::State& state) {
    // Benchmark arguments are integers, so the argument picks the float by index: 0 for 0.5, 1 for
    // one third.
    const float value = kFloats[state.range(0)];
    efloat held;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        held = efloat(value);
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_EfloatStore)->Arg(0)->Arg(1);

void BM_EfloatRead(benchmark::State& state) {
    const efloat held = kFloats[state.range(0)];
    for (auto _ : state) {
        const float value = held;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_EfloatRead)->Arg(0)->Arg(1);

void BM_EfloatAdd(benchmark::State& state) {
    const efloat held = kFloats[state.range(0)];
    for (auto _ : state) {
        // With argument 0 the sum is 1.75, whose text is one character longer than that of 0.5.
        const efloat sum = held + 1.25f;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_EfloatAdd)->Arg(0)->Arg(1);

void BM_FloatStore(benchmark::State& state) {
    const float value = kFloats[state.range(0)];
    float held = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(value);
        held = value;
        benchmark::DoNotOptimize(held);
    }
}
BENCHMARK(BM_FloatStore)->Arg(1);

void BM_FloatRead(benchmark::State& state) {
    float held = kFloats[state.range(0)];
    for (auto _ : state) {
        benchmark::DoNotOptimize(held);
        const float value = held;
        benchmark::DoNotOptimize(value);
    }
}
BENCHMARK(BM_FloatRead)->Arg(1);

void BM_FloatAdd(benchmark::State& state) {
    float held = kFloats[state.range(0)];
    for (auto _ : state) {
        // Keeps the sum from being computed once before the loop, as in the plain integer add.
        benchmark::DoNotOptimize(held);
        const float sum = held + 1.25f;
        benchmark::DoNotOptimize(sum);
    }
}
BENCHMARK(BM_FloatAdd)->Arg(1);

}  // namespace
