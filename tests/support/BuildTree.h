#pragma once

#include <filesystem>

namespace zephyl::testing_support {

// The top of the build tree the tests were built in (build/, build-core/, ...). Only this one
// source knows it, so every other piece of test code compiles alike in every tree and is compiled
// once for all of them through the compiler cache.
const std::filesystem::path& BuildTreeFolder();

}  // namespace zephyl::testing_support
