/*
 * Runs one set of tests over the variable types, each of which wraps a scrambled value and calls
 * handlers when a new value is stored. A store passes through before-change handlers, which may
 * replace the value, then on-change handlers, then the write itself, then after-change handlers.
 * The fixture's handlers append to a shared log, and the tests compare that log and the held value
 * with what this path should give. Further tests cover silent stores, adding and removing
 * handlers, errors thrown midway, null variables and JSON. Cases that need eint's own arithmetic
 * follow at the end.
 */
#include "core/values/avar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <nlohmann/json.hpp>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/values/ConcreteVariables.h"
#include "core/values/VariablesJson.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::SmartVariables {
namespace {

// Three plain values per variable type: the held one, a different one to store, and what a before-change handler
// puts in its place (which may equal the held one: types with two values have no third).
template <class V>
struct Samples;
template <>
struct Samples<aint> {
    static std::int32_t Held() { return 5; }
    static std::int32_t Stored() { return -9; }
    static std::int32_t Replacement() { return 100; }
};
// These floats are exact in binary, so comparing them with == after scrambling is reliable.
template <>
struct Samples<afloat> {
    static float Held() { return 2.5f; }
    static float Stored() { return -0.125f; }
    static float Replacement() { return 1e6f; }
};
template <>
struct Samples<abool> {
    static bool Held() { return true; }
    static bool Stored() { return false; }
    static bool Replacement() { return true; }
};
template <>
struct Samples<abyte> {
    static std::uint8_t Held() { return 5; }
    // Above 127, so it would turn negative if the byte were handled as signed.
    static std::uint8_t Stored() { return 200; }
    static std::uint8_t Replacement() { return 255; }
};
template <>
struct Samples<asbyte> {
    static std::int8_t Held() { return -5; }
    static std::int8_t Stored() { return 100; }
    // The lowest value of the type, whose negation does not fit in eight bits.
    static std::int8_t Replacement() { return -128; }
};
template <>
struct Samples<achar> {
    static char16_t Held() { return u'a'; }
    // Outside ASCII, so the text form in the log needs more than one byte for it in UTF-8.
    static char16_t Stored() { return u'Ж'; }
    static char16_t Replacement() { return u'z'; }
};
template <>
struct Samples<auint> {
    static std::uint32_t Held() { return 5; }
    // Above 2147483647, so a detour through a signed 32-bit integer would show.
    static std::uint32_t Stored() { return 4000000000u; }
    static std::uint32_t Replacement() { return 7; }
};
template <>
struct Samples<along> {
    static std::int64_t Held() { return -5; }
    static std::int64_t Stored() { return 9000000000000000000; }
    static std::int64_t Replacement() { return 1; }
};
template <>
struct Samples<aulong> {
    static std::uint64_t Held() { return 5; }
    // Above the signed 64-bit maximum of about 9.22e18, and more digits than a double is sure to
    // keep.
    static std::uint64_t Stored() { return 18000000000000000000u; }
    static std::uint64_t Replacement() { return 0; }
};
template <>
struct Samples<adouble> {
    // Not exact in binary, but it reads back as the same double from 15 significant digits, so
    // equality still holds.
    static double Held() { return 0.1; }
    static double Stored() { return -2.5; }
    static double Replacement() { return 1e300; }
};
template <>
struct Samples<adecimal> {
    static engine::Decimal Held() { return engine::Decimal("1.50"); }
    static engine::Decimal Stored() { return engine::Decimal("-3"); }
    // The trailing zeros matter for the log, because the text of a decimal keeps its places.
    static engine::Decimal Replacement() { return engine::Decimal("100.000"); }
};
template <>
struct Samples<astring> {
    static std::string Held() { return "abc"; }
    static std::string Stored() { return "Жёлудь"; }
    // The empty text equals Plain{}, so this type also covers a replacement by the zero value.
    static std::string Replacement() { return ""; }
};
template <>
struct Samples<aDateTime> {
    // Whole seconds throughout, because eDateTime drops anything finer and the equality checks
    // would then fail.
    static engine::DateTime Held() { return engine::DateTime(2021, 3, 7, 9, 5, 30); }
    static engine::DateTime Stored() { return engine::DateTime(1999, 12, 31, 23, 59, 59); }
    static engine::DateTime Replacement() { return engine::DateTime(2000, 1, 1); }
};

// V is the variable type, E its scrambled value and Plain the ordinary C++ value. GoogleTest
// builds a new fixture for each test and type, so the log starts empty. The variables are locals
// of the test bodies, so they are gone before the fixture that their handlers point to.
template <class V>
class SmartVariableTest : public ::testing::Test {
public:
    using E = typename V::Scrambled;
    using Plain = typename V::PlainType;

    static E Scrambled(const Plain& value) { return ScrambledFrom<E, Plain>::Make(value); }
    static std::string Text(const Plain& value) { return Scrambled(value).ToString(); }
    static std::string Text(const E& value) { return value.ToString(); }

    // Handlers that write what they see into one log, so that the log shows their order.
    E Before(E oldValue, E newValue) {
        // Logs what it was given and then returns something else, so a later log entry shows
        // whether the result was used.
        log.push_back("before " + Text(oldValue) + " -> " + Text(newValue));
        return Scrambled(Samples<V>::Replacement());
    }
    // Passes the new value through unchanged. Next to Before it shows whose result wins, and in
    // the error test it leaves the stored value visible in the log.
    E OtherBefore(E oldValue, E newValue) {
        log.push_back("other before " + Text(oldValue) + " -> " + Text(newValue));
        return newValue;
    }
    void Change(E oldValue, E newValue) { log.push_back("change " + Text(oldValue) + " -> " + Text(newValue)); }
    void After(E newValue) { log.push_back("after " + Text(newValue)); }
    E Failing(E, E) { throw engine::InvalidOperationError("refused"); }
    void FailingChange(E, E) { throw engine::InvalidOperationError("refused"); }
    void FailingAfter(E) { throw engine::InvalidOperationError("refused"); }

    // The delegates keep a pointer to this fixture. The word template is required because Of is a
    // member template of a type that depends on V. Named members let a test remove the same
    // handler that it added.
    BeforeDelegate<E> before = BeforeDelegate<E>::template Of<&SmartVariableTest::Before>(this);
    BeforeDelegate<E> otherBefore = BeforeDelegate<E>::template Of<&SmartVariableTest::OtherBefore>(this);
    OnChangeDelegate<E> change = OnChangeDelegate<E>::template Of<&SmartVariableTest::Change>(this);
    AfterDelegate<E> after = AfterDelegate<E>::template Of<&SmartVariableTest::After>(this);

    const Plain held = Samples<V>::Held();
    const Plain stored = Samples<V>::Stored();
    const Plain replacement = Samples<V>::Replacement();
    std::vector<std::string> log;
};

using VariableTypes = ::testing::Types<abool, abyte, asbyte, achar, aint, auint, along, aulong, afloat, adouble,
                                       adecimal, astring, aDateTime>;
// Every typed test below is built once for each type in the list, so a type added there also needs
// a Samples specialisation above.
TYPED_TEST_SUITE(SmartVariableTest, VariableTypes);

TYPED_TEST(SmartVariableTest, StoreRunsTheThreeKindsInOrderAndHoldsTheLastBeforeChangeResult) {
    TypeParam variable(this->held, this->otherBefore, this->change, this->after);
    // Added after otherBefore, so it runs second and its replacement is the result that counts. In
    // the opposite order the stored value would be held.
    variable += this->before;
    EXPECT_TRUE(this->log.empty()) << "constructors run no handler";

    variable.SetValue(TestFixture::Scrambled(this->stored));

    const std::string h = TestFixture::Text(this->held), s = TestFixture::Text(this->stored),
                      r = TestFixture::Text(this->replacement);
    // Both before-change handlers receive the original pair; the second does not see the first
    // one's result. For aint the log reads "other before 5 -> -9", "before 5 -> -9", "change 5 ->
    // 100", "after 100".
    EXPECT_EQ(this->log, (std::vector<std::string>{"other before " + h + " -> " + s, "before " + h + " -> " + s,
                                                   "change " + h + " -> " + r, "after " + r}));
    EXPECT_EQ(static_cast<typename TestFixture::Plain>(variable), this->replacement);
}

TYPED_TEST(SmartVariableTest, EqualValueRunsNothingAndKeepsSilence) {
    TypeParam variable(this->held, this->before, this->change, this->after);
    variable.SetAsSilent = true;
    // A fresh scrambling of the same plain value must compare equal to the held one, or each
    // repeated store would count as a change.
    variable.SetValue(TestFixture::Scrambled(this->held));
    EXPECT_TRUE(this->log.empty());
    EXPECT_TRUE(variable.SetAsSilent) << "a store that changes nothing does not use up the silence";
}

TYPED_TEST(SmartVariableTest, SilentStoreRunsNoHandlerOnceThenTheyRunAgain) {
    TypeParam variable(this->held, this->before, this->change, this->after);
    variable.SetAsSilent = true;
    variable.SetValue(TestFixture::Scrambled(this->stored));
    EXPECT_TRUE(this->log.empty());
    // The store itself clears the flag, so a caller has to set it again before each store that
    // should be silent.
    EXPECT_FALSE(variable.SetAsSilent);
    EXPECT_EQ(static_cast<typename TestFixture::Plain>(variable), this->stored) << "held without the replacement";

    // Going back to the held sample is a real change again, since the variable now holds the
    // stored one. The three entries are one for each kind of handler.
    variable.SetValue(TestFixture::Scrambled(this->held));
    EXPECT_EQ(this->log.size(), 3u);
}

TYPED_TEST(SmartVariableTest, AddActionExecuteNowCallsWithTheHeldValueTwice) {
    TypeParam variable(this->held);
    variable.AddAction(this->before, true);
    variable.AddAction(this->change, true);
    variable.AddAction(this->after, true);
    // With false the handler is added without a call, so the log ends with a single "after" while
    // the count below is 2.
    variable.AddAction(this->after, false);
    const std::string h = TestFixture::Text(this->held);
    EXPECT_EQ(this->log,
              (std::vector<std::string>{"before " + h + " -> " + h, "change " + h + " -> " + h, "after " + h}));
    EXPECT_EQ(static_cast<typename TestFixture::Plain>(variable), this->held) << "the result is dropped";
    EXPECT_EQ(variable.AfterChange.Count(), 2u);
}

TYPED_TEST(SmartVariableTest, RemovedHandlersAreNoLongerCalled) {
    auto variable = std::make_shared<TypeParam>(this->held);
    // The operators work on shared pointers and return one, which allows the chain. The
    // after-change handler goes on twice on purpose.
    variable = variable + this->before + this->change + this->after + this->after;
    // Takes off one after-change handler of the two. With the before-change handler gone nothing
    // replaces the value, so the log shows the stored one.
    variable = variable - this->before - this->change - this->after;
    variable->SetValue(TestFixture::Scrambled(this->stored));
    EXPECT_EQ(this->log, std::vector<std::string>{"after " + TestFixture::Text(this->stored)})
        << "one removal takes off one of two equal entries";

    // A null variable passes through + and - as null, with no error and no new variable.
    const std::shared_ptr<TypeParam> missing;
    EXPECT_EQ(missing + this->change, nullptr);
    EXPECT_EQ(missing - this->change, nullptr);
}

TYPED_TEST(SmartVariableTest, ArraysOfHandlersGoOnAndOffInOrder) {
    TypeParam variable(this->held);
    // Two equal entries, so removing the array has to take off one per element to bring the count
    // back to 0.
    const OnChangeDelegate<typename TestFixture::E> changes[] = {this->change, this->change};
    variable.AddAction(std::span(changes));
    EXPECT_EQ(variable.OnChange.Count(), 2u);
    variable.RemoveAction(std::span(changes));
    EXPECT_EQ(variable.OnChange.Count(), 0u);
}

// Shows where the write happens. An error in a before-change or on-change handler leaves the old
// value, while one in an after-change handler comes too late and the new value stays. In all three
// cases the handlers behind the failing one do not run, and the error reaches the caller of
// SetValue.
TYPED_TEST(SmartVariableTest, HandlerErrorEndsTheStore) {
    using E = typename TestFixture::E;
    using Plain = typename TestFixture::Plain;
    const std::string h = TestFixture::Text(this->held), s = TestFixture::Text(this->stored);
    const struct {
        const char* failing;
        bool stored;
        std::vector<std::string> log;
    } cases[] = {
        {.failing = "before", .stored = false, .log = {}},
        {.failing = "change", .stored = false, .log = {"other before " + h + " -> " + s}},
        {.failing = "after", .stored = true, .log = {"other before " + h + " -> " + s, "change " + h + " -> " + s}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.failing);
        // The fixture lives through the whole loop, so entries of the previous case would
        // otherwise stay in the log.
        this->log.clear();
        // The failing handler comes first of its kind, so the recorder of that kind comes after it.
        TypeParam variable(this->held);
        // A std::string makes the comparisons below go by content; comparing the const char
        // pointers would compare addresses.
        const std::string kind = c.failing;
        if (kind == "before") {
            variable += BeforeDelegate<E>::template Of<&TestFixture::Failing>(this);
        } else if (kind == "change") {
            variable += OnChangeDelegate<E>::template Of<&TestFixture::FailingChange>(this);
        } else {
            variable += AfterDelegate<E>::template Of<&TestFixture::FailingAfter>(this);
        }
        variable += this->otherBefore;
        variable += this->change;
        variable += this->after;
        EXPECT_THROW(variable.SetValue(TestFixture::Scrambled(this->stored)), engine::InvalidOperationError);
        EXPECT_EQ(static_cast<Plain>(variable), c.stored ? this->stored : this->held);
        EXPECT_EQ(this->log, c.log);
    }
}

TYPED_TEST(SmartVariableTest, ConstructedZeroAndMissingVariables) {
    using Plain = typename TestFixture::Plain;
    const TypeParam variable;
    EXPECT_EQ(static_cast<Plain>(variable), Plain{});
    // Compares the scrambled fields, which is stricter than comparing the plain values as the line
    // above does.
    EXPECT_TRUE(ScrambledFields::Same(variable.Value(), TestFixture::Scrambled(Plain{})))
        << "the default holds a constructed zero";
    // The generic default holds a zero-initialised value, which differs unless the zero's scrambled text is empty
    // (the empty text's is).
    const auto constructedZero = TestFixture::Scrambled(Plain{});
    // Both sides are booleans: the two zeros must match exactly when the constructed zero's
    // scrambled text is empty. This lets one line serve the types where they match and the types
    // where they differ.
    EXPECT_EQ(ScrambledFields::Same(avar<typename TestFixture::E>().Value(), constructedZero),
              ScrambledFields::A(constructedZero).empty() && constructedZero.EncryptedValue().empty());
    // A null variable reads as the zero value, both as a plain value and as a scrambled one.
    EXPECT_EQ(TypeParam::PlainOf(nullptr), Plain{});
    EXPECT_EQ(static_cast<Plain>(TypeParam::ValueOf(nullptr)), Plain{});
    EXPECT_EQ(variable.ToString(), TestFixture::Text(Plain{}));
}

TYPED_TEST(SmartVariableTest, JsonIsTheSilenceAndTheValuesOwnForm) {
    TypeParam variable(this->held, this->change);
    variable.SetAsSilent = true;
    const nlohmann::ordered_json written = variable;
    const nlohmann::ordered_json value = TestFixture::Scrambled(this->held);
    // The expected text is put together from the value's own dump, so this test fixes the outer
    // form and leaves the inner one to the value's tests.
    EXPECT_EQ(written.dump(), R"({"SetAsSilent":true,"val":)" + value.dump() + "}");

    TypeParam back(this->stored);
    nlohmann::ordered_json::parse(written.dump()).get_to(back);
    EXPECT_TRUE(back.SetAsSilent);
    EXPECT_TRUE(this->log.empty()) << "reading runs no handler";
}

TYPED_TEST(SmartVariableTest, BadJsonChangesNothing) {
    using Plain = typename TestFixture::Plain;
    // The last two texts have a valid SetAsSilent before a bad val. The flag must stay false all
    // the same, so both fields have to be checked before either is assigned.
    for (const char* text : {R"([1])", R"({"SetAsSilent":1})", R"({"SetAsSilent":true,"val":{"autoEncrypt":3}})",
                             R"({"SetAsSilent":true,"val":[]})"}) {
        SCOPED_TRACE(text);
        TypeParam variable(this->held);
        EXPECT_THROW(nlohmann::json::parse(text).get_to(variable), engine::FormatError);
        EXPECT_FALSE(variable.SetAsSilent);
        EXPECT_EQ(static_cast<Plain>(variable), this->held);
    }
}

// Cases of eint that the generic table cannot state.
TEST(aintTest, OperatorResultWithOtherSerialisationCopyIsAChange) {
    std::vector<std::string> seen;
    // The delegate keeps the address of holder, so holder is declared before the variable and is
    // destroyed after it.
    struct Holder {
        std::vector<std::string>* seen;
        void Change(eint oldValue, eint newValue) { seen->push_back(oldValue.ToString() + "->" + newValue.ToString()); }
    } holder{&seen};
    aint variable(5, OnChangeDelegate<eint>::Of<&Holder::Change>(&holder));
    variable.SetValue(eint(5));
    EXPECT_TRUE(seen.empty());
    // The sum holds 5 like the variable, but its serialisation copy is 3, and the comparison looks
    // at the copy too. The handler therefore sees "5->5".
    variable.SetValue(eint(3) + 2);
    EXPECT_EQ(seen, std::vector<std::string>{"5->5"});
}

// A before-change handler that ignores the old value and limits the new one to 0 through 100, so
// 150 becomes 100 and -5 would become 0. The cast gives std::clamp three arguments of one type.
eint Clamp(eint, eint newValue) {
    return std::clamp(static_cast<std::int32_t>(newValue), 0, 100);
}

TEST(aintTest, ClampingBeforeChange) {
    std::vector<std::int32_t> afterValues;
    struct Holder {
        std::vector<std::int32_t>* values;
        void After(eint value) { values->push_back(value); }
    } holder{&afterValues};
    // Clamp is a free function, so its delegate takes no object, while After needs the address of
    // holder.
    aint variable(5, BeforeDelegate<eint>::Of<&Clamp>(), AfterDelegate<eint>::Of<&Holder::After>(&holder));
    variable.SetValue(150);
    EXPECT_EQ(static_cast<std::int32_t>(variable), 100);
    // The after-change handler sees the clamped 100, not the 150 that was passed in.
    EXPECT_EQ(afterValues, std::vector<std::int32_t>{100});
}

TEST(aintTest, NullHandlerIsRefused) {
    aint variable(1);
    // An empty delegate is refused when it is added, by += and by the constructor alike, so a
    // later store does not have to meet one.
    EXPECT_THROW(variable += OnChangeDelegate<eint>(), engine::ArgumentNullError);
    EXPECT_THROW(aint(1, AfterDelegate<eint>()), engine::ArgumentNullError);
}

}  // namespace
}  // namespace TorvaneInt::SmartVariables
