#pragma once

#include <string>

#include "game/data/MarkerComponents.h"

namespace Project_Karvold {

// Describes a stage template: its name key and its 1-based place in the stage catalogue.
class StageInfo : public StageComponent {
public:
    const std::string& NameKey() const { return _nameKey; }
    // The localisation table's text for the key, looked up on every read.
    std::string Name() const;
    int Number() const { return number; }
    void SetNumber(int value) { number = value; }

    static void Register(engine::TypeRegistry& types);

private:
    std::string _nameKey;
    int number = 1;
};

}  // namespace Project_Karvold
