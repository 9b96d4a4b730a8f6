/*
 * Loads text from a fixture folder through Resources: a missing file gives an empty optional, a
 * forbidden path throws.
 */
#include <gtest/gtest.h>

#include "platform/engine/Resources.h"

namespace zephyl::engine {
namespace {

TEST(ResourcesTest, LoadsBundledFilesAndRefusesToLeaveTheFolder) {
    Resources resources(std::string(ZEPHYL_SOURCE_DIR) + "/tests/fixtures/assets");
    EXPECT_TRUE(resources.LoadText("prefab/TestPanel.json").has_value());
    EXPECT_FALSE(resources.LoadText("prefab/Missing.json").has_value());
    // This path leads back to the very file loaded above, and is still refused.
    EXPECT_THROW(resources.LoadText("../assets/prefab/TestPanel.json"), ResourceError);
    EXPECT_THROW(resources.LoadText("/etc/passwd"), ResourceError);
}

}  // namespace
}  // namespace zephyl::engine
