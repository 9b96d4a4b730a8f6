#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "AppScreensFixture.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/AccessibilityTree.h"
#include "platform/ui/Selectable.h"

namespace zephyl {
namespace {

class ControlLabelsTest : public testing_support::AppScreensFixture {
protected:
    // "View/path" of each control under `element` that a user can operate and that has no label
    // a screen reader could speak (a cross, an arrow or a picture alone), hidden ones included.
    void Unlabelled(const engine::Element& element, const engine::Element& view, std::string& out) {
        const auto* control = element.GetComponent<ui::Selectable>();
        if (control && control->IsInteractable() && !ui::LabelSpeaks(ui::LabelOf(element)))
            out += "\n  " + view.Name() + "/" + element.PathFrom(view) + " (\"" +
                   ui::LabelOf(element) + "\")";
        for (std::size_t i = 0; i < element.ChildCount(); ++i)
            Unlabelled(*element.Child(i), view, out);
    }
};

// Every stored view's controls, each one as the view first shows it: a picture-only control gets
// an Accessible label in its view.
TEST_F(ControlLabelsTest, EveryControlOfEveryStoredViewHasALabel) {
    StartOnScreen();
    engine::Element& shelf = Engine().CreateRoot("shelf");
    std::string unlabelled;
    for (const auto& entry : std::filesystem::directory_iterator(
             std::filesystem::path(ZEPHYL_SOURCE_DIR) / "assets/prefab")) {
        const std::string name = entry.path().stem().string();
        if (name == "Startup") continue;
        engine::Element& view = views.Instantiate(name, shelf);
        Unlabelled(view, view, unlabelled);
    }
    EXPECT_EQ(unlabelled, "") << "controls without a label:" << unlabelled;
}

}  // namespace
}  // namespace zephyl
