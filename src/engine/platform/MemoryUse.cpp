#include "engine/platform/MemoryUse.h"

#include <cstdlib>  // names the C library (__GLIBC__)

#if defined(__GLIBC__)
#include <malloc.h>
#endif

namespace wp {

#if defined(__GLIBC__)
namespace {
// Anything this big or bigger (a picture's pixels or texture, a decoded clip) is a mapping of
// its own; a fixed value also stops the library from raising it as blocks are freed.
constexpr int kOwnMappingBytes = 128 * 1024;
}  // namespace
#endif

void MemoryUse::handBackPromptly() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, kOwnMappingBytes);
    mallopt(M_TRIM_THRESHOLD, kOwnMappingBytes);
#endif
}

void MemoryUse::giveBackFreed() {
#if defined(__GLIBC__)
    malloc_trim(0);
#endif
}

}  // namespace wp
