/*
 * Holds the one compiled copy of every payload channel that Channels.h declares extern, so a line
 * added there needs its match here; TorvaneEvent<void> is an explicit specialization and needs
 * none.
 */
#include "core/events/Channels.h"

namespace TorvaneInt::EventSystem {

template class TorvaneEvent<bool>;
template class TorvaneEvent<std::uint8_t>;
template class TorvaneEvent<std::int8_t>;
template class TorvaneEvent<char16_t>;
template class TorvaneEvent<std::int32_t>;
template class TorvaneEvent<std::uint32_t>;
template class TorvaneEvent<std::int64_t>;
template class TorvaneEvent<std::uint64_t>;
template class TorvaneEvent<float>;
template class TorvaneEvent<double>;
template class TorvaneEvent<engine::Decimal>;
template class TorvaneEvent<engine::DateTime>;
template class TorvaneEvent<std::string>;
template class TorvaneEvent<std::any>;

}  // namespace TorvaneInt::EventSystem
