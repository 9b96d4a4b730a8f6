/*
 * Turns the build folder macro into one shared path, constructed on the first call.
 */
#include "BuildTree.h"

namespace zephyl::testing_support {

const std::filesystem::path& BuildTreeFolder() {
    static const std::filesystem::path folder = ZEPHYL_BINARY_DIR;
    return folder;
}

}  // namespace zephyl::testing_support
