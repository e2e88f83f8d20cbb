#pragma once

// ENGINE_ASSERT(condition, "message"): an invariant of the engine's own code, checked in Debug
// builds (the dev and asan presets) and in the fuzz build. When it does not hold, the process
// prints "assertion failed: <condition>: <message> (<file>:<line>)" to standard error and aborts,
// so a broken invariant stops at its cause instead of corrupting memory later. In Release it
// compiles to nothing and the condition is not evaluated. Only for states the code itself must
// never reach; a bad file, a bad setting or a failing service is handled, never asserted.
#if !defined(NDEBUG) || defined(PAWMEND_ASSERTS)
#define ENGINE_ASSERTS_ON 1
#define ENGINE_ASSERT(condition, message) \
    ((condition) ? static_cast<void>(0) : ::engine::assertionFailed(#condition, message, __FILE__, __LINE__))
#else
#define ENGINE_ASSERTS_ON 0
#define ENGINE_ASSERT(condition, message) static_cast<void>(sizeof(static_cast<bool>(condition)))
#endif

namespace engine {

[[noreturn]] void assertionFailed(const char* condition, const char* message, const char* file, int line);

}  // namespace engine
