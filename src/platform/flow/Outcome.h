#pragma once

#include <string>

namespace zephyl::flow {

// How one command went; on failure, what was found instead.
struct Outcome {
    bool passed = true;
    std::string found;

    static Outcome Pass() { return {}; }
    static Outcome Fail(std::string found) { return {false, std::move(found)}; }
};

}  // namespace zephyl::flow
