#pragma once

#include <cstddef>

namespace zephyl::testing_support {

// The process's resident set in bytes, as Linux counts it (/proc/self/status): now, and at its
// highest since the last ResetPeakResidentSet (or since the process started).
std::size_t ResidentBytes();
std::size_t PeakResidentBytes();
void ResetPeakResidentSet();

}  // namespace zephyl::testing_support
