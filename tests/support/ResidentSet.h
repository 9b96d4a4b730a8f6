#pragma once

#include <cstddef>

namespace zephyl::testing_support {

// The process's resident set in bytes, as Linux counts it (/proc/self/status): now, and at its
// highest since the last ResetPeakResidentSet (or since the process started).
std::size_t ResidentBytes();
std::size_t PeakResidentBytes();
void ResetPeakResidentSet();

// Whether the resident set bounds what the code under test keeps: AddressSanitizer keeps freed
// memory resident a while (its quarantine), so under it the figures say little.
#if defined(__SANITIZE_ADDRESS__)
inline constexpr bool kResidentSetBoundsMemory = false;
#else
inline constexpr bool kResidentSetBoundsMemory = true;
#endif

}  // namespace zephyl::testing_support
