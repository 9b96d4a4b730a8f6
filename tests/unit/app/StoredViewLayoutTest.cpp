/*
 * Checks the layout rules of the stored views from their JSON alone, without starting the app.
 * Both tests read each file in the prefab folder, so a new view is covered as soon as it is added.
 * One looks at the components of the whole element tree, the other only at those on the root.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>

#include "TestFiles.h"
#include "app/AppOptions.h"
#include "platform/json/Json.h"
#include "platform/ui/CanvasScaler.h"

namespace zephyl {
namespace {

const std::filesystem::path kAssets = std::filesystem::path(ZEPHYL_SOURCE_DIR) / "assets";

// Throws with the file's name, so a broken view fails the test instead of being skipped.
json::Json Read(const std::filesystem::path& file) {
    std::optional<json::Json> view = json::Parse(testing_support::ReadFile(file));
    if (!view) throw std::runtime_error(file.string() + " is no JSON");
    return *view;
}

// Calls `visit` with every component of every element of a stored view, with the element's path.
void EachComponent(const json::Json& element, const std::string& path,
                   const std::function<void(const std::string&, const json::Json&)>& visit) {
    // A missing list is normal, as for a leaf without children. Paths grow by child names, as in
    // "Startup/UIRoot/Camera".
    if (const json::Json* components = json::Member(element, "components"))
        for (const json::Json& component : *components) visit(path, component);
    if (const json::Json* children = json::Member(element, "children"))
        for (const json::Json& child : *children)
            EachComponent(child, path + "/" + json::TextOf(*json::Member(child, "name")), visit);
}

// Looks at the given element only, not at its children.
bool HasComponent(const json::Json& element, std::string_view type) {
    bool found = false;
    if (const json::Json* components = json::Member(element, "components"))
        for (const json::Json& component : *components)
            found |= json::TextOf(*json::Member(component, "type")) == type;
    return found;
}

TEST(StoredViewLayoutTest, EveryTextStaysTenPixelsHighInTheSmallestWindow) {
    const json::Json theme = Read(kAssets / "theme.json");
    ui::CanvasScaler scaler;
    scaler.screenMatchMode = ui::CanvasScaler::ScreenMatchMode::Expand;
    // Taken from the scaler the interface uses. At a factor of 0.5, for example, a text would need
    // a font size of 20.
    const float scale = scaler.ScaleFactorFor({static_cast<float>(app::kMinimumWindowWidth),
                                               static_cast<float>(app::kMinimumWindowHeight)});
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "prefab")) {
        const json::Json view = Read(entry.path());
        EachComponent(view, entry.path().stem().string(),
                      [&](const std::string& path, const json::Json& component) {
                          const json::Json* size = json::Member(component, "fontSize");
                          if (!size) return;
                          // A size given as text names an entry of the theme after one leading
                          // character, which is cut off here.
                          if (size->is_string())
                              size = json::Member(theme, size->get<std::string>().substr(1));
                          // This returns from the lambda only, so the remaining components are
                          // still visited.
                          ASSERT_NE(size, nullptr) << path;
                          EXPECT_GE(size->get<float>() * scale, 10.0f) << path;
                      });
    }
}

// A full-screen page without its column comes apart in a wide window: titles at the window's
// edges, cards in the middle.
TEST(StoredViewLayoutTest, EveryFullScreenPageIsAPortraitColumn) {
    for (const auto& entry : std::filesystem::directory_iterator(kAssets / "prefab")) {
        const json::Json view = Read(entry.path());
        // The component on the root marks a full-screen page; views without it, such as dialogs,
        // need no column.
        if (!HasComponent(view, "SafeAreaRect")) continue;
        EXPECT_TRUE(HasComponent(view, "PortraitColumn")) << entry.path().stem();
    }
}

}  // namespace
}  // namespace zephyl
