#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/json/Json.h"
#include "screenmanager/ScreenNames.h"
#include "screens/ScreenRegistry.h"

namespace zephyl {
namespace {

// Screens the app already opens or closes by name whose component (and for some, whose stored
// view) comes with a later piece of work. The test fails once one of them gets its component or
// view, so the lists only ever shrink.
const std::set<std::string_view> kAwaitingTheirScreen = {};
const std::set<std::string_view> kWithoutStoredViewYet = {};
// Stored views that are not screens: the start-up view and the development views of --show.
const std::set<std::string_view> kNotScreens = {"Startup", "DatePicker", "LayoutEffects"};

// The stored view of a screen, none when there is no file.
std::optional<json::Json> StoredView(std::string_view name) {
    const std::filesystem::path file =
        std::filesystem::path(ZEPHYL_SOURCE_DIR) / "assets/prefab" / (std::string(name) + ".json");
    std::ifstream in(file);
    if (!in) return std::nullopt;
    std::stringstream text;
    text << in.rdbuf();
    return json::Parse(text.str());
}

// Whether a component on the view's root is one of the registered screens.
bool CarriesAScreen(const json::Json& view, const engine::ComponentRegistry& screens) {
    const json::Json* components = json::Member(view, "components");
    if (!components) return false;
    for (const json::Json& component : *components) {
        const json::Json* type = json::Member(component, "type");
        if (type && screens.Create(json::TextOf(*type))) return true;
    }
    return false;
}

TEST(ScreenNamesTest, EveryNameHasItsStoredViewCarryingARegisteredScreen) {
    engine::ComponentRegistry screens;
    RegisterScreens(screens);
    for (std::string_view name : ScreenName::kAll) {
        SCOPED_TRACE(std::string(name));
        const std::optional<json::Json> view = StoredView(name);
        EXPECT_EQ(view.has_value(), !kWithoutStoredViewYet.contains(name));
        EXPECT_EQ(view && CarriesAScreen(*view, screens), !kAwaitingTheirScreen.contains(name));
    }
}

// The other way round: a stored view that is no screen name is a screen the table forgot.
TEST(ScreenNamesTest, EveryStoredViewIsAScreenNameOrKnownNotToBeOne) {
    const std::set<std::string_view> names(ScreenName::kAll.begin(), ScreenName::kAll.end());
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(ZEPHYL_SOURCE_DIR) / "assets/prefab")) {
        const std::string view = entry.path().stem().string();
        EXPECT_TRUE(names.contains(view) || kNotScreens.contains(view)) << view;
    }
}

}  // namespace
}  // namespace zephyl
