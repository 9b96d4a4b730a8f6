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
#endif
}

void MapBigBlocksApart() {
#if defined(__GLIBC__)
    mallopt(M_MMAP_THRESHOLD, 128 * 1024);
#endif
}

}  // namespace zephyl::engine
