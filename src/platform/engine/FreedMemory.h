#pragma once

namespace zephyl::engine {

// Hands memory the process has freed back to the system, where the allocator would keep it (the
// C library's allocator keeps the freed top of its heap until told); a few milliseconds for a big
// heap, spent on a thread of its own, so it is for after a big part of the tree went (a long list,
// a screen).
void GiveBackFreedMemory();

}  // namespace zephyl::engine
