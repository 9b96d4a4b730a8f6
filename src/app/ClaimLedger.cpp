/*
 * Remembers by index which items of a growing list have been claimed, so that one item cannot
 * satisfy two expectations. Callers pass the current count and a test on the index.
 */
#include "app/ClaimLedger.h"

namespace zephyl::app {

bool ClaimLedger::Claim(std::size_t count, const Matches& matches) {
    // Only ever grows, so earlier claims stay. The lowest free match wins: with 0 claimed and 0
    // and 2 matching, 2 is taken.
    if (claimed_.size() < count) claimed_.resize(count, false);
    for (std::size_t i = 0; i < count; ++i) {
        if (claimed_[i] || !matches(i)) continue;
        claimed_[i] = true;
        return true;
    }
    return false;
}

bool ClaimLedger::AnyUnclaimed(std::size_t count, const Matches& matches) const {
    for (std::size_t i = 0; i < count; ++i)
        if (!IsClaimed(i) && matches(i)) return true;
    return false;
}

std::string ClaimLedger::DescribeUnclaimed(
    std::size_t count, const std::string& what,
    const std::function<std::string(std::size_t)>& nameOf) const {
    std::string names;
    for (std::size_t i = 0; i < count; ++i)
        if (!IsClaimed(i)) names += (names.empty() ? "" : ", ") + nameOf(i);
    return names.empty() ? "no " + what + " beyond those expected"
                         : what + " not yet expected: " + names;
}

}  // namespace zephyl::app
