// Which plain types the scrambled integers and the character convert to, with or without a cast, and that each
// conversion gives what the same conversion of the plain number gives.
#include <gtest/gtest.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "core/values/ebyte.h"
#include "core/values/echar.h"
#include "core/values/eint.h"
#include "core/values/elong.h"
#include "core/values/esbyte.h"
#include "core/values/euint.h"
#include "core/values/eulong.h"
#include "platform/engine/Decimal.h"

namespace TorvaneInt::SmartVariables {
namespace {

// The columns of the table. The last four are reached neither way: a conversion to them that compiled would pick
// one of the others behind the caller's back.
template <typename... Ts>
struct Columns {};
using Targets = Columns<char16_t, std::uint8_t, std::int8_t, std::int32_t, std::uint32_t, std::int64_t, std::uint64_t,
                        float, double, engine::Decimal, std::int16_t, std::uint16_t, bool, long double>;

// 'i' converts without a cast, 'x' only with one, '-' not at all; '?' would be a conversion that copy-initialises
// but cannot be cast, which no type should have.
template <typename E, typename R>
constexpr char Way() {
    constexpr bool implicitly = std::is_convertible_v<const E&, R>;
    constexpr bool withCast = std::is_constructible_v<R, const E&>;
    return implicitly ? (withCast ? 'i' : '?') : (withCast ? 'x' : '-');
}

template <typename E, typename... Rs>
constexpr std::array<char, sizeof...(Rs)> Ways(Columns<Rs...>) {
    return {Way<E, Rs>()...};
}

template <typename... Ts>
constexpr std::size_t CountOf(Columns<Ts...>) {
    return sizeof...(Ts);
}
constexpr std::size_t kColumns = CountOf(Targets{});

// A row as written below, without its spaces; a row of too many marks does not compile.
template <std::size_t Count, std::size_t N>
constexpr std::array<char, Count> Row(const char (&text)[N]) {
    std::array<char, Count> row{};
    std::size_t at = 0;
    for (const char mark : std::string_view(text, N - 1)) {
        if (mark != ' ') {
            row.at(at++) = mark;
        }
    }
    return row;
}

//                                            c16 u8 i8 i32 u32 i64 u64 flt dbl dec i16 u16 bool ld
static_assert(Ways<eint>(Targets{}) == Row<kColumns>("  x   x  x  i   x   i   x   i   i   i   -   -   -    -"));
static_assert(Ways<elong>(Targets{}) == Row<kColumns>(" x   x  x  x   x   i   x   i   i   i   -   -   -    -"));
static_assert(Ways<euint>(Targets{}) == Row<kColumns>(" x   x  x  x   i   i   i   i   i   i   -   -   -    -"));
static_assert(Ways<eulong>(Targets{}) == Row<kColumns>("x   x  x  x   x   x   i   i   i   i   -   -   -    -"));
static_assert(Ways<ebyte>(Targets{}) == Row<kColumns>(" x   i  x  i   i   i   i   i   i   i   -   -   -    -"));
static_assert(Ways<esbyte>(Targets{}) == Row<kColumns>("x   x  i  i   x   i   x   i   i   i   -   -   -    -"));
static_assert(Ways<echar>(Targets{}) == Row<kColumns>(" i   x  x  i   i   i   i   i   i   i   -   -   -    -"));

// Where the language picks a conversion by itself, rather than to a named target, it sees the conversion functions
// one by one: a single template covering every target would let some of these compile and stop others. 'y' compiles,
// '-' does not (ambiguous or no match).
struct Either {
    static void Take(std::int16_t);
    static void Take(double);
};

template <typename E>
concept Subscripts = requires(const E& e, const int* p) {
    p[e];
};
template <typename E>
concept Shifts = requires(const E& e) {
    1 << e;
};
template <typename E>
concept Complements = requires(const E& e) {
    ~e;
};
template <typename E>
concept Negates = requires(const E& e) {
    -e;
};
template <typename E>
concept AddsToDouble = requires(const E& e) {
    e + 1.0;
};
template <typename E>
concept MeetsIntInChoice = requires(const E& e, bool c) {
    c ? e : 1;
};
template <typename E>
concept PicksAnOverload = requires(const E& e) {
    Either::Take(e);
};

constexpr char Mark(bool compiles) {
    return compiles ? 'y' : '-';
}

template <typename E>
constexpr std::array<char, 7> Contexts() {
    return {Mark(Subscripts<E>),   Mark(Shifts<E>),           Mark(Complements<E>),    Mark(Negates<E>),
            Mark(AddsToDouble<E>), Mark(MeetsIntInChoice<E>), Mark(PicksAnOverload<E>)};
}

//                                          p[e] 1<<e ~e -e e+1.0 c?e:1 Either
static_assert(Contexts<eint>() == Row<7>("  y    -    -  -  -     -     -"));
static_assert(Contexts<elong>() == Row<7>(" y    -    -  -  -     -     -"));
static_assert(Contexts<euint>() == Row<7>(" y    -    -  -  -     -     -"));
static_assert(Contexts<eulong>() == Row<7>("-    -    -  -  -     -     -"));
static_assert(Contexts<ebyte>() == Row<7>(" y    -    -  -  -     y     -"));
static_assert(Contexts<esbyte>() == Row<7>("y    -    -  -  -     y     -"));
static_assert(Contexts<echar>() == Row<7>(" y    -    -  -  -     y     -"));

// The decimal's words, scale and sign: equal decimals of different scales or signed zeros must not pass as one.
std::string Bits(const engine::Decimal& d) {
    return std::to_string(d.Word(2)) + ":" + std::to_string(d.Word(1)) + ":" + std::to_string(d.Word(0)) + "e-" +
           std::to_string(d.Scale()) + (d.IsNegative() ? "-" : "+");
}

// The decimal read from the number's text, not built from the integer: the two ways must agree.
template <typename Plain>
engine::Decimal DecimalOf(Plain value) {
    return engine::Decimal(std::to_string(+value));
}

template <typename E, typename Plain, typename... Rs>
void ExpectEachConversionAsThePlainNumbers(Plain value, Columns<Rs...>) {
    const E held(value);
    auto expectOne = [&]<typename R>(R*) {
        SCOPED_TRACE(::testing::Message() << "to column " << ::testing::internal::GetTypeName<R>());
        if constexpr (std::is_same_v<R, engine::Decimal>) {
            EXPECT_EQ(Bits(static_cast<engine::Decimal>(held)), Bits(DecimalOf(value)));
        } else {
            EXPECT_EQ(static_cast<R>(held), static_cast<R>(value));
        }
    };
    (expectOne(static_cast<Rs*>(nullptr)), ...);
}

template <typename E, typename Plain>
void ExpectConversionsAsThePlainNumbers(const std::vector<Plain>& values) {
    using Reached = Columns<char16_t, std::uint8_t, std::int8_t, std::int32_t, std::uint32_t, std::int64_t,
                            std::uint64_t, float, double, engine::Decimal>;
    for (const Plain value : values) {
        SCOPED_TRACE(::testing::Message() << ::testing::internal::GetTypeName<E>() << " holding " << +value);
        ExpectEachConversionAsThePlainNumbers<E>(value, Reached{});
    }
}

template <typename T>
std::vector<T> Extremes(std::vector<T> more) {
    more.push_back(std::numeric_limits<T>::min());
    more.push_back(std::numeric_limits<T>::max());
    more.push_back(T{0});
    return more;
}

TEST(ScrambledConversions, GiveWhatThePlainNumberGives) {
    // 2^62 + 2^38 + 1 and 2^63 + 2^39 + 1 round to a float above them, but to one below when passed through double
    // first: the 64-bit types go to float directly.
    ExpectConversionsAsThePlainNumbers<eint>(Extremes<std::int32_t>({-1, 0x12345678, -0x1234}));
    ExpectConversionsAsThePlainNumbers<elong>(
        Extremes<std::int64_t>({-1, 0x4000004000000001, -0x4000004000000001, 0x123456789ABCDEF0}));
    ExpectConversionsAsThePlainNumbers<euint>(Extremes<std::uint32_t>({0x80000000u, 0x89ABCDEFu}));
    ExpectConversionsAsThePlainNumbers<eulong>(Extremes<std::uint64_t>({0x8000008000000001u, 0xFEDCBA9876543210u}));
    ExpectConversionsAsThePlainNumbers<ebyte>(Extremes<std::uint8_t>({0x80}));
    ExpectConversionsAsThePlainNumbers<esbyte>(Extremes<std::int8_t>({-1, 0x55}));
    ExpectConversionsAsThePlainNumbers<echar>(Extremes<char16_t>({u'A', u'Ā', u'\x8001'}));
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
