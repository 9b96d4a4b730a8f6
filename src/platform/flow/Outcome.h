#pragma once

#include <string>

namespace zephyl::flow {

// How one command went; on failure, what was found instead; on success, what the command shows
// the reader of the run (the tree of the screen, say), when it shows anything.
struct Outcome {
    bool passed = true;
    std::string found;

    static Outcome Pass() { return {}; }
    static Outcome Show(std::string text) { return {true, std::move(text)}; }
    static Outcome Fail(std::string found) { return {false, std::move(found)}; }
};

}  // namespace zephyl::flow
