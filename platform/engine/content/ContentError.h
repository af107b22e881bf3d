#pragma once

#include <string>
#include <vector>

namespace engine {

// One problem found in content: where it is (file, object path, field) and what is wrong. Empty parts are left out
// of the text, e.g. "assets/Resources/Prefabs/Knight.prefab.json: Knight/Sword: UnitAttack._damage: expected an
// integer, got \"ten\"".
struct ContentError {
    std::string file;        // shown from the content folder's name on: "assets/Events/UnitHealthChanged.asset.json"
    std::string objectPath;  // "Knight/Sword"; empty for a data asset or the file as a whole
    std::string field;       // "UnitAttack._damage", "layer", "UnitAttack._targets[2]"; may be empty
    std::string message;

    std::string Text() const;
    friend bool operator==(const ContentError&, const ContentError&) = default;
};

using ContentErrors = std::vector<ContentError>;

}  // namespace engine
