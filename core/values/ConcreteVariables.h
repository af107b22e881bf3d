#pragma once

#include <concepts>
#include <cstdint>
#include <string>

#include "core/values/avar.h"
#include "core/values/eDateTime.h"
#include "core/values/ebool.h"
#include "core/values/ebyte.h"
#include "core/values/echar.h"
#include "core/values/edecimal.h"
#include "core/values/edouble.h"
#include "core/values/efloat.h"
#include "core/values/eint.h"
#include "core/values/elong.h"
#include "core/values/esbyte.h"
#include "core/values/estring.h"
#include "core/values/euint.h"
#include "core/values/eulong.h"
#include "platform/engine/DateTime.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {

// How a concrete smart variable builds its scrambled value from a plain one: automatic encryption off.
template <class E, class Plain>
struct ScrambledFrom {
    static E Make(const Plain& value) { return E(value, false); }
};
template <>
struct ScrambledFrom<estring, std::string> {
    static estring Make(const std::string& value) { return estring(std::string_view(value), false); }
};

// A smart variable over one scrambled type E with plain type Plain: the constructors of avar<E>, and also from a
// plain value; without a value it holds a constructed zero (not a zero-initialised one).
template <class Derived, class E, class Plain>
class ConcreteVariable : public avar<E> {
public:
    using Scrambled = E;
    using PlainType = Plain;

    ConcreteVariable() : avar<E>(ScrambledFrom<E, Plain>::Make(Plain{})) {}
    // The handlers in any order avar<E> takes them.
    template <class... Handlers>
    requires std::constructible_from < avar<E>,
    const E&, const Handlers&... > explicit ConcreteVariable(const Plain& value, const Handlers&... handlers)
        : avar<E>(ScrambledFrom<E, Plain>::Make(value), handlers...) {}
    template <class... Handlers>
    requires std::constructible_from < avar<E>,
    const E&, const Handlers&... > explicit ConcreteVariable(const E& value, const Handlers&... handlers)
        : avar<E>(value, handlers...) {}

    operator Plain() const { return static_cast<Plain>(this->val); }  // NOLINT(google-explicit-constructor)
    // What a missing variable converts to: zero, false, or the empty text.
    static Plain PlainOf(const Derived* variable) { return variable ? static_cast<Plain>(*variable) : Plain{}; }
    static E ValueOf(const Derived* variable) { return avar<E>::ValueOf(variable); }

    template <class D>
    Derived& operator+=(const D& handler) requires requires(avar<E>& v) {
        v += handler;
    }
    {
        avar<E>::operator+=(handler);
        return static_cast<Derived&>(*this);
    }
    template <class D>
    Derived& operator-=(const D& handler) requires requires(avar<E>& v) {
        v -= handler;
    }
    {
        avar<E>::operator-=(handler);
        return static_cast<Derived&>(*this);
    }
};

#define KARVOLD_CONCRETE_VARIABLE(Name, E, Plain)                \
    class Name final : public ConcreteVariable<Name, E, Plain> { \
    public:                                                      \
        using ConcreteVariable::ConcreteVariable;                \
    }

KARVOLD_CONCRETE_VARIABLE(abool, ebool, bool);
KARVOLD_CONCRETE_VARIABLE(abyte, ebyte, std::uint8_t);
KARVOLD_CONCRETE_VARIABLE(asbyte, esbyte, std::int8_t);
KARVOLD_CONCRETE_VARIABLE(achar, echar, char16_t);
KARVOLD_CONCRETE_VARIABLE(aint, eint, std::int32_t);
KARVOLD_CONCRETE_VARIABLE(auint, euint, std::uint32_t);
KARVOLD_CONCRETE_VARIABLE(along, elong, std::int64_t);
KARVOLD_CONCRETE_VARIABLE(aulong, eulong, std::uint64_t);
KARVOLD_CONCRETE_VARIABLE(afloat, efloat, float);
KARVOLD_CONCRETE_VARIABLE(adouble, edouble, double);
KARVOLD_CONCRETE_VARIABLE(adecimal, edecimal, engine::Decimal);
KARVOLD_CONCRETE_VARIABLE(astring, estring, std::string);
KARVOLD_CONCRETE_VARIABLE(aDateTime, eDateTime, engine::DateTime);

#undef KARVOLD_CONCRETE_VARIABLE

}  // namespace TorvaneInt::SmartVariables
