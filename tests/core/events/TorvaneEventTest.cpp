#include "core/events/TorvaneEvent.h"

#include <gtest/gtest.h>

#include <any>
#include <array>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "core/events/Channels.h"
#include "platform/engine/Errors.h"

namespace TorvaneInt::EventSystem {
namespace {

// The bases must stay abstract, so that a channel can be created only as a concrete type with a
// fixed payload.
static_assert(std::is_abstract_v<BaseTorvaneEvent>);
static_assert(std::is_abstract_v<TorvaneEvent<>>);
static_assert(std::is_abstract_v<TorvaneEvent<std::int32_t>>);

// A value type of the test's own, to be carried inside a std::any by CustomEvent.
enum class Outcome : std::int32_t { Victory, Defeat };

// What each channel carries: the payload type it must fix, two distinct sample payloads and how to raise it.
template <class Payload, class Channel>
struct PayloadCase {
    static_assert(std::is_base_of_v<TorvaneEvent<Payload>, Channel>);
    static_assert(!std::is_abstract_v<Channel>);
    using Received = Payload;
    static void Raise(Channel& channel, engine::Object* sender, const Payload& args) { channel.Invoke(sender, args); }
    static bool Same(const Payload& a, const Payload& b) { return a == b; }
};

// Declared without a body, so a channel put in the type list without a case of its own fails to
// compile.
template <class Channel>
struct ChannelCase;

template <>
struct ChannelCase<EmptyEvent> {
    static_assert(std::is_base_of_v<TorvaneEvent<>, EmptyEvent> && !std::is_abstract_v<EmptyEvent>);
    // The payload-less channel always hands its handlers a null record.
    using Received = const EventArgs*;
    static std::array<Received, 2> Values() { return {nullptr, nullptr}; }
    static void Raise(EmptyEvent& channel, engine::Object* sender, Received) { channel.Invoke(sender); }
    static bool Same(Received a, Received b) { return a == b; }
};

#define KARVOLD_CHANNEL_CASE(Channel, Payload, first, second)              \
    template <>                                                            \
    struct ChannelCase<Channel> : PayloadCase<Payload, Channel> {          \
        static std::array<Payload, 2> Values() { return {first, second}; } \
    }

KARVOLD_CHANNEL_CASE(BoolEvent, bool, true, false);
// The integer samples lean on the ends of their ranges, so a payload narrowed or given the wrong
// sign on its way would arrive changed.
KARVOLD_CHANNEL_CASE(ByteEvent, std::uint8_t, 255, 0);
KARVOLD_CHANNEL_CASE(SByteEvent, std::int8_t, -128, 127);
KARVOLD_CHANNEL_CASE(CharEvent, char16_t, u'\u042F', u'A');
KARVOLD_CHANNEL_CASE(IntEvent, std::int32_t, -7, std::numeric_limits<std::int32_t>::max());
KARVOLD_CHANNEL_CASE(UIntEvent, std::uint32_t, std::numeric_limits<std::uint32_t>::max(), 0);
KARVOLD_CHANNEL_CASE(LongEvent, std::int64_t, std::numeric_limits<std::int64_t>::min(), 1);
KARVOLD_CHANNEL_CASE(ULongEvent, std::uint64_t, std::numeric_limits<std::uint64_t>::max(), 2);
KARVOLD_CHANNEL_CASE(FloatEvent, float, 0.25f, -1e30f);
KARVOLD_CHANNEL_CASE(DoubleEvent, double, 1e300, -0.5);
// One sample is built from text with a fraction, the other from a negative integer.
KARVOLD_CHANNEL_CASE(DecimalEvent, engine::Decimal, engine::Decimal("12.50"), engine::Decimal(std::int64_t{-3}));
KARVOLD_CHANNEL_CASE(DateTimeEvent, engine::DateTime, engine::DateTime(2024, 2, 29, 13, 5, 9),
                     engine::DateTime::MaxValue());
KARVOLD_CHANNEL_CASE(StringEvent, std::string, "RU", "");
#undef KARVOLD_CHANNEL_CASE

// A boxed value type and the null payload.
template <>
struct ChannelCase<CustomEvent> : PayloadCase<std::any, CustomEvent> {
    static std::array<std::any, 2> Values() { return {std::any(Outcome::Defeat), std::any()}; }
    // Hides the inherited comparison, since std::any has no ==. Types are compared first, so the
    // cast cannot meet a different type; two empty values have equal types and must return before
    // the cast, which would throw on them.
    static bool Same(const std::any& a, const std::any& b) {
        if (a.type() != b.type()) {
            return false;
        }
        return !a.has_value() || std::any_cast<Outcome>(a) == std::any_cast<Outcome>(b);
    }
};

using ChannelTypes =
    ::testing::Types<EmptyEvent, BoolEvent, ByteEvent, SByteEvent, CharEvent, IntEvent, UIntEvent, LongEvent,
                     ULongEvent, FloatEvent, DoubleEvent, DecimalEvent, DateTimeEvent, StringEvent, CustomEvent>;

// A hearer that writes its calls to a shared log and can act on the channel from inside a dispatch.
template <class Channel>
struct Probe {
    using Received = typename ChannelCase<Channel>::Received;

    std::string name;
    std::vector<std::string>* log;
    // Run at the end of Handle; left empty, the probe just records.
    std::function<void()> onCall = {};
    std::vector<std::pair<engine::Object*, Received>> received = {};

    // Records before running the callback, so a probe that throws or unsubscribes itself still
    // shows up as called.
    void Handle(engine::Object* sender, const Received& args) {
        log->push_back(name);
        received.emplace_back(sender, args);
        if (onCall) {
            onCall();
        }
    }
    // A second method on the same target, with a distinct log text, to show that the method counts
    // in equality.
    void HandleOther(engine::Object*, const Received&) { log->push_back(name + ".other"); }
};

template <class Channel>
class TorvaneEventTest : public ::testing::Test {
protected:
    using Case = ChannelCase<Channel>;
    using ProbeType = Probe<Channel>;
    using HandlerType = typename Channel::Handler;

    // Builds a new handler on each call, so unsubscribing in these tests works by equality and not
    // by keeping the subscribed object. The handler points at the probe, which therefore has to
    // outlive its use by the channel.
    static HandlerType HandlerOf(ProbeType& probe) { return HandlerType::template Of<&ProbeType::Handle>(&probe); }
    static HandlerType OtherHandlerOf(ProbeType& probe) {
        return HandlerType::template Of<&ProbeType::HandleOther>(&probe);
    }
    void Raise() { Case::Raise(channel, &sender, Case::Values()[0]); }
    // Log of one dispatch, cleared for the next.
    std::vector<std::string> RaiseAndTakeLog() {
        Raise();
        return std::exchange(log, {});
    }

    Channel channel;
    engine::Object sender;
    std::vector<std::string> log;
    ProbeType a{"a", &log};
    ProbeType b{"b", &log};
    ProbeType c{"c", &log};
};

using Log = std::vector<std::string>;

TYPED_TEST_SUITE(TorvaneEventTest, ChannelTypes);

// Covers a channel that never had a handler and one whose last handler has gone. Fixture members
// need this-> in typed tests because the base class depends on the type parameter.
TYPED_TEST(TorvaneEventTest, RaisingWithoutHandlersCallsNothing) {
    EXPECT_NO_THROW(this->Raise());
    this->channel.Subscribe(this->HandlerOf(this->a));
    this->channel.Unsubscribe(this->HandlerOf(this->a));
    EXPECT_EQ(this->RaiseAndTakeLog(), Log{});
}

TYPED_TEST(TorvaneEventTest, PassesSenderAndPayloadInSubscriptionOrder) {
    using Case = typename TestFixture::Case;
    // Subscribed b before a, so that an order by name or by member position would fail.
    this->channel.Subscribe(this->HandlerOf(this->b));
    this->channel.Subscribe(this->HandlerOf(this->a));
    const auto values = Case::Values();
    Case::Raise(this->channel, &this->sender, values[0]);
    // A null sender is allowed and must arrive as null.
    Case::Raise(this->channel, nullptr, values[1]);

    EXPECT_EQ(this->log, (Log{"b", "a", "b", "a"}));
    ASSERT_EQ(this->a.received.size(), 2u);
    EXPECT_EQ(this->a.received[0].first, &this->sender);
    EXPECT_TRUE(Case::Same(this->a.received[0].second, values[0]));
    EXPECT_EQ(this->a.received[1].first, nullptr);
    EXPECT_TRUE(Case::Same(this->a.received[1].second, values[1]));
}

TYPED_TEST(TorvaneEventTest, DuplicateIsCalledOncePerSubscription) {
    this->channel.Subscribe(this->HandlerOf(this->a));
    this->channel.Subscribe(this->HandlerOf(this->a));
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a", "a"}));

    // One removal takes one entry: two subscriptions of a leave one.
    this->channel.Unsubscribe(this->HandlerOf(this->a));
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a"}));
}

// The list is a, b, a.other, a. Removing the last match leaves a, b, a.other; removing the first
// would leave b, a.other, a, which the log would show.
TYPED_TEST(TorvaneEventTest, FreshHandlerRemovesTheLastEqualEntry) {
    this->channel.Subscribe(this->HandlerOf(this->a));
    this->channel.Subscribe(this->HandlerOf(this->b));
    this->channel.Subscribe(this->OtherHandlerOf(this->a));
    this->channel.Subscribe(this->HandlerOf(this->a));

    // Equality is by target and method: b's Handle and a's other method stay.
    this->channel.Unsubscribe(this->HandlerOf(this->a));
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a", "b", "a.other"}));

    // Not subscribed: no change and no error.
    this->channel.Unsubscribe(this->HandlerOf(this->c));
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a", "b", "a.other"}));
}

TYPED_TEST(TorvaneEventTest, NullHandlerIsRefusedAndChangesNothing) {
    using HandlerType = typename TestFixture::HandlerType;
    this->channel.Subscribe(this->HandlerOf(this->a));
    const std::function<void()> calls[] = {[this] { this->channel.Subscribe(HandlerType()); },
                                           [this] { this->channel.Unsubscribe(HandlerType()); }};
    for (const auto& call : calls) {
        try {
            call();
            ADD_FAILURE() << "no error";
        } catch (const engine::ArgumentNullError& e) {
            EXPECT_EQ(e.ParamName(), "handler");
        }
    }
    // Still a alone: neither refused call added or removed an entry.
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a"}));
}

// Removing b while the dispatch stands on it must not make c slip into its place and be skipped.
TYPED_TEST(TorvaneEventTest, HandlerUnsubscribingItselfFinishesTheDispatch) {
    this->b.onCall = [this] { this->channel.Unsubscribe(this->HandlerOf(this->b)); };
    this->channel.Subscribe(this->HandlerOf(this->a));
    this->channel.Subscribe(this->HandlerOf(this->b));
    this->channel.Subscribe(this->HandlerOf(this->c));

    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a", "b", "c"}));
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a", "c"}));
}

TYPED_TEST(TorvaneEventTest, ChangesMadeDuringDispatchApplyFromTheNextOne) {
    bool changed = false;
    this->a.onCall = [this, &changed] {
        // The flag limits the changes to the first dispatch; otherwise the second would add
        // another 32 entries.
        if (!std::exchange(changed, true)) {
            this->channel.Unsubscribe(this->HandlerOf(this->b));
            // Enough subscriptions to make a list walked in place grow under the dispatch.
            for (int i = 0; i < 32; ++i) {
                this->channel.Subscribe(this->HandlerOf(this->c));
            }
        }
    };
    this->channel.Subscribe(this->HandlerOf(this->a));
    this->channel.Subscribe(this->HandlerOf(this->b));

    // b is still called though a has just removed it, and none of the new c entries is: the
    // dispatch keeps to the list it began with.
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a", "b"}));
    Log expected{"a"};
    expected.insert(expected.end(), 32, "c");
    EXPECT_EQ(this->RaiseAndTakeLog(), expected);
}

TYPED_TEST(TorvaneEventTest, RaisingAgainFromAHandlerSeesTheCurrentList) {
    bool nested = false;
    this->a.onCall = [this, &nested] {
        // The flag is set before the inner raise, so if a were wrongly still listed the test would
        // fail instead of recursing without end.
        if (!std::exchange(nested, true)) {
            this->channel.Unsubscribe(this->HandlerOf(this->a));
            this->Raise();
        }
    };
    this->channel.Subscribe(this->HandlerOf(this->a));
    this->channel.Subscribe(this->HandlerOf(this->b));

    // The inner dispatch no longer has a; the outer one still finishes with b.
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a", "b", "b"}));
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"b"}));
}

TYPED_TEST(TorvaneEventTest, ErrorFromAHandlerEndsTheDispatchAndReachesTheRaiser) {
    bool fail = true;
    this->b.onCall = [&fail] {
        if (fail) {
            throw engine::InvalidOperationError("hearer failed");
        }
    };
    this->channel.Subscribe(this->HandlerOf(this->a));
    this->channel.Subscribe(this->HandlerOf(this->b));
    this->channel.Subscribe(this->HandlerOf(this->c));

    EXPECT_THROW(this->Raise(), engine::InvalidOperationError);
    // The log is taken by hand because the throw came out of Raise() itself. c is missing from it:
    // handlers after the failing one are not called.
    EXPECT_EQ(std::exchange(this->log, {}), (Log{"a", "b"}));

    // The list survives the error.
    fail = false;
    EXPECT_EQ(this->RaiseAndTakeLog(), (Log{"a", "b", "c"}));
}

}  // namespace
}  // namespace TorvaneInt::EventSystem
