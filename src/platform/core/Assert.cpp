/*
 * Reports a broken invariant on standard error, flushing first because abort need not write out
 * buffered text.
 */
#include "platform/core/Assert.h"

#include <cstdio>
#include <cstdlib>

namespace engine {

void assertionFailed(const char* condition, const char* message, const char* file, int line) {
    std::fprintf(stderr, "assertion failed: %s: %s (%s:%d)\n", condition, message, file, line);
    std::fflush(stderr);
    std::abort();
}

}  // namespace engine
