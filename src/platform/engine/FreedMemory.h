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
// 7 MiB resident in one after the list was gone. For the start of a process, before its threads.
void KeepOneHeap();

// Has blocks of 128 KiB and more (a decoded picture, a big answer, what a decoder or the GL
// driver takes for a while) mapped apart from the heap and unmapped when freed. Left to itself
// the allocator raises that bound after the first such block is freed and takes the next ones
// from the heap, where what they leave when freed stays resident between smaller blocks; that
// saves page faults, which a first frame is waiting for, so this is for after it.
void MapBigBlocksApart();

}  // namespace zephyl::engine
