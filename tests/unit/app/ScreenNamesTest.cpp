#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <set>
#include <string>
#include <string_view>

#include "app/AppComponents.h"
#include "platform/engine/Component.h"
#include "platform/engine/ComponentRegistry.h"
#include "screenmanager/ScreenNames.h"

namespace zephyl {
namespace {

// Screens the app already opens or closes by name whose component (and for some, whose stored
// view) comes with a later piece of work. The test fails once one of them gets its component, so
// the list only ever shrinks.
const std::set<std::string_view> kAwaitingTheirScreen = {
    ScreenName::Mainpanel,
    ScreenName::Bottompanel,
    ScreenName::Vippanel,
    ScreenName::Characteristicpanel,
};
const std::set<std::string_view> kWithoutStoredViewYet = {
    ScreenName::Characteristicpanel,
};

TEST(ScreenNamesTest, EveryNameHasItsStoredViewAndItsRegisteredScreen) {
    engine::ComponentRegistry registry;
    app::RegisterAppComponents(registry);
    const std::filesystem::path prefabs =
        std::filesystem::path(ZEPHYL_SOURCE_DIR) / "assets/prefab";
    for (std::string_view name : ScreenName::kAll) {
        SCOPED_TRACE(std::string(name));
        const bool hasView =
            std::filesystem::is_regular_file(prefabs / (std::string(name) + ".json"));
        EXPECT_EQ(hasView, !kWithoutStoredViewYet.contains(name));
        const std::unique_ptr<engine::Component> screen = registry.Create(name);
        EXPECT_EQ(screen != nullptr, !kAwaitingTheirScreen.contains(name));
        if (screen) {
            EXPECT_EQ(registry.NameOf(*screen), name);
        }
    }
}

}  // namespace
}  // namespace zephyl
