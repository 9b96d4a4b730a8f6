#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

namespace zephyl::app {

// Which entries of a growing record (the host's calls, the bus's events) an expectation of a flow
// has claimed already, so that each expected happening is matched once: a flow that expects a
// call twice needs two calls.
class ClaimLedger {
public:
    using Matches = std::function<bool(std::size_t index)>;

    // Claims the first unclaimed entry among the record's first `count` that matches.
    bool Claim(std::size_t count, const Matches& matches);
    // Whether an unclaimed entry among the first `count` matches.
    bool AnyUnclaimed(std::size_t count, const Matches& matches) const;
    bool IsClaimed(std::size_t index) const { return index < claimed_.size() && claimed_[index]; }
    // For reports: "<what> not yet expected: a, b", the names of the unclaimed entries, or "no
    // <what> beyond those expected".
    std::string DescribeUnclaimed(std::size_t count, const std::string& what,
                                  const std::function<std::string(std::size_t)>& nameOf) const;

private:
    std::vector<bool> claimed_;
};

}  // namespace zephyl::app
