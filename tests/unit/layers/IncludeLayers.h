#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace zephyl::testing_support {

// Every quoted include under `root` that goes against the layers `layersFile` writes down (see
// src/layers.txt), one line each naming the including file, the file it includes and why; and a
// line for each source in a folder that no layer names. An include that names no file of the
// tree (a system or library header) is not the layers' business. Throws std::runtime_error when
// the layers file cannot be read or names a folder twice.
std::vector<std::string> IncludesAgainstLayers(const std::filesystem::path& root,
                                               const std::filesystem::path& layersFile);

}  // namespace zephyl::testing_support
