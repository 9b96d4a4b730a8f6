#include "platform/engine/FreedMemory.h"

#include <cstdlib>  // which C library this is

#if defined(__GLIBC__)
#include <malloc.h>

#include <atomic>
#include <thread>
#endif

namespace zephyl::engine {

void GiveBackFreedMemory() {
#if defined(__GLIBC__)
    // On a thread of its own: going through a big heap takes milliseconds the frame should not
    // wait for. One at a time; a call while one runs is left, that one gives back the most.
    static std::atomic<bool> running{false};
    if (running.exchange(true)) return;
    std::thread([] {
        malloc_trim(0);
        running = false;
    }).detach();
#endif
}

void KeepOneHeap() {
#if defined(__GLIBC__)
    mallopt(M_ARENA_MAX, 1);
    // Blocks of 128 KiB and more (a decoded picture, a big answer, what a decoder or the GL
    // driver takes for a while) are mapped apart and unmapped when freed. Left to itself the
    // allocator raises that bound after the first such block is freed and takes the next ones
    // from the heap, where what they leave when freed stays resident between smaller blocks.
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace zephyl::engine
