#pragma once

namespace TorvaneInt::SmartVariables {

// What every smart variable has, whatever it holds.
class BaseVariableClass {
public:
    // The next store that changes the value runs no handler, then this clears. Serialised.
    bool SetAsSilent = false;

protected:
    BaseVariableClass() = default;
    ~BaseVariableClass() = default;
};

}  // namespace TorvaneInt::SmartVariables
