// Every reader of JSON text on arbitrary bytes: none may throw anything but the engine's own errors, crash, or
// overflow the stack, and whatever the parse entry point accepts must come back the same after a round trip.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "platform/engine/Errors.h"
#include "platform/engine/JsonParse.h"
#include "platform/engine/animation/AnimationControllerAsset.h"
#include "platform/engine/content/JsonText.h"
#include "platform/engine/storage/JsonRecord.h"
#include "platform/engine/view/InputScript.h"

namespace {

struct Nested {
    int Width = 0;
    float Scale = 1;
    std::string Name;
};
KARVOLD_JSON_RECORD(Nested, Width, Scale, Name)

struct Record {
    bool Sound = true;
    unsigned Count = 0;
    double Volume = 0;
    Nested Inner;
};
KARVOLD_JSON_RECORD(Record, Sound, Count, Volume, Inner)

template <class Json>
void RoundTrip(std::string_view text) {
    std::string problem;
    const auto value = engine::ParseJsonText<Json>(text, problem);
    if (!value) {
        if (problem.empty())
            __builtin_trap();
        return;
    }
    const auto again = engine::ParseJsonText<Json>(value->dump(), problem);
    if (!again || *again != *value)
        __builtin_trap();
}

template <class Read>
void Survive(Read read) {
    try {
        read();
    } catch (const engine::Error&) {
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    RoundTrip<nlohmann::json>(text);
    RoundTrip<nlohmann::ordered_json>(text);
    std::string problem;
    (void)engine::ParseJson(text, problem);
    Survive([&] { engine::InputScript::Parse(text, "fuzz.input.json"); });
    Survive([&] { engine::AnimationControllerAsset::Parse(text, "fuzz.controller.json"); });
    Survive([&] { engine::JsonRecord::FromJson<Record>(text); });
    return 0;
}
