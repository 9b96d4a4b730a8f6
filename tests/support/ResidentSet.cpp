/*
 * Reads the process's memory figures from Linux's /proc text and turns them from kibibytes into
 * bytes.
 */
#include "ResidentSet.h"

#include <fstream>
#include <stdexcept>
#include <string>

namespace zephyl::testing_support {
namespace {

std::size_t StatusKibibytes(const std::string& key) {
    std::ifstream status("/proc/self/status");
    // For "VmRSS:   1234 kB", stoull skips the blanks and stops before "kB", giving 1234, which
    // ResidentBytes shifts to 1263616.
    for (std::string line; std::getline(status, line);)
        if (line.starts_with(key + ":")) return std::stoull(line.substr(key.size() + 1));
    throw std::runtime_error("no " + key + " in /proc/self/status");
}

}  // namespace

std::size_t ResidentBytes() { return StatusKibibytes("VmRSS") << 10; }

std::size_t PeakResidentBytes() { return StatusKibibytes("VmHWM") << 10; }

void ResetPeakResidentSet() {
    // "5" sets the peak back to the resident set of now.
    std::ofstream("/proc/self/clear_refs") << "5";
}

}  // namespace zephyl::testing_support
