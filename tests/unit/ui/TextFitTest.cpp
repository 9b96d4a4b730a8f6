#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "UiFixture.h"
#include "platform/ui/ContentSizeFitter.h"
#include "platform/ui/RichText.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/Utf8.h"

namespace zephyl::ui {
namespace {

using testing_support::UiFixture;

// A text from outside in a 400-wide box, the content of a scroll view: the box's height follows the
// lines it lays out to.
class TextFitTest : public UiFixture {
protected:
    TextFitTest() {
        text.SetText(std::string(50, 'x'));
        fitter.verticalFit = ContentSizeFitter::FitMode::PreferredSize;
    }
    ~TextFitTest() override { ui.SetTextShaper(nullptr); }

    Element& box = Box(canvas, "reply", {400, 100});
    Text& text = box.AddComponent<Text>();
    ContentSizeFitter& fitter = box.AddComponent<ContentSizeFitter>();
    testing_support::FixedWidthShaper shaper{true};
};

TEST_F(TextFitTest, TheHeightFollowsTheLinesOfTheText) {
    ui.SetTextShaper(&shaper);
    Step();
    EXPECT_EQ(box.LocalRect().height, 120);  // 50 characters, 20 a line: three lines
    EXPECT_EQ(box.LocalRect().width, 400);
    text.SetText(std::string(10, 'x'));
    Step();
    EXPECT_EQ(box.LocalRect().height, 40);
    // Settled, it changes nothing more.
    Step();
    EXPECT_FALSE(engine.Changed());
}

TEST_F(TextFitTest, WithoutAShaperTheBoxKeepsItsSize) {
    Step();
    EXPECT_EQ(box.LocalRect().height, 100);
}

}  // namespace
}  // namespace zephyl::ui
