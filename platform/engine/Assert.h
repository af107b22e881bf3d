#pragma once

// Asserts are for what our own code got wrong: an invariant that no caller, content file or stored value can break.
// What a caller or content gets wrong is a typed error (Errors.h) instead, which reaches them and names the culprit.
//
// KARVOLD_ASSERT(condition, "invariant") is on in Debug builds and under the sanitizers (KARVOLD_ASSERTS, set by the
// build); a failure prints where it failed and the invariant, then aborts. Off, the condition is not evaluated.
#if !defined(NDEBUG) || defined(KARVOLD_ASSERTS)
#define KARVOLD_ASSERTS_ON 1
#define KARVOLD_ASSERT(condition, invariant) \
    ((condition) ? static_cast<void>(0) : ::engine::AssertFailed(__FILE__, __LINE__, #condition, invariant))
#else
#define KARVOLD_ASSERTS_ON 0
#define KARVOLD_ASSERT(condition, invariant) static_cast<void>(sizeof((condition) ? true : false))
#endif

namespace engine {

[[noreturn]] void AssertFailed(const char* file, int line, const char* condition, const char* invariant);

}  // namespace engine
