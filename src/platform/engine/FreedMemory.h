#pragma once

namespace zephyl::engine {

// Hands memory the process has freed back to the system, where the allocator would keep it (the
// C library's allocator keeps the freed top of its heap until told); a few milliseconds for a big
// heap, spent on a thread of its own, so it is for after a big part of the tree went (a long list,
// a screen).
void GiveBackFreedMemory();

// Has every thread allocate from the one heap GiveBackFreedMemory hands back from. The C
// library's allocator gives threads that allocate at the same time arenas of their own, and
// keeps the top of such an arena whatever is freed: a long list parsed off the main loop left
// 7 MiB resident in one after the list was gone. Big blocks are mapped apart from it, and given
// back as they are freed. For the start of a process, before its threads.
void KeepOneHeap();

}  // namespace zephyl::engine
