#pragma once
// Checks for programmer mistakes (an index past the end, an empty reference dereferenced): in
// debug and sanitizer builds a failed check logs "file:line: assertion failed: message" through
// the engine log and aborts; in release builds it compiles to nothing and evaluates nothing.
// Bad data is not a programmer mistake: report it and carry on (see engine/assets/AssetReport.h).
//
//   ENGINE_ASSERT(i < children_.size(), "child " + std::to_string(i) + " of '" + name_ + "'");
//
// The message is anything a std::string_view can be made from; it is built only on failure.

#include <string_view>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_SANITIZED_BUILD 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(undefined_behavior_sanitizer)
#define ENGINE_SANITIZED_BUILD 1
#endif
#endif

#if !defined(NDEBUG) || defined(ENGINE_SANITIZED_BUILD)
#define ENGINE_ASSERTS_ENABLED 1
#else
#define ENGINE_ASSERTS_ENABLED 0
#endif

namespace engine {
// Logs the failed check and aborts.
[[noreturn]] void AssertFailed(const char* file, int line, std::string_view message);
}  // namespace engine

#if ENGINE_ASSERTS_ENABLED
#define ENGINE_ASSERT(condition, message)                                        \
    do {                                                                         \
        if (!(condition)) ::engine::AssertFailed(__FILE__, __LINE__, (message)); \
    } while (false)
#else
// Unevaluated, yet still compiled: a check that stops compiling is noticed in every build.
#define ENGINE_ASSERT(condition, message) \
    do {                                  \
        (void)sizeof(!(condition));       \
    } while (false)
#endif
