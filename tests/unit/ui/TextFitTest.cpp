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

using testing::UiFixture;

// Every character 20 units wide, wrapping at the rect's width, lines 40 high from the rect's top.
class WrappingShaper : public TextShaper {
public:
    void Shape(const Request&, VertexBuffer&) override {}
    std::vector<CaretStop> CaretStops(const Request& request) override {
        std::size_t count = 0;
        for (const TextRun& run : request.runs) count += CharacterCount(run.text);
        const auto perLine =
            std::max<std::size_t>(1, static_cast<std::size_t>(request.rect.width / 20));
        std::vector<CaretStop> stops;
        const float top = request.rect.y + request.rect.height;
        for (std::size_t i = 0; i <= count; ++i) {
            const std::size_t line = i == count && i > 0 ? (i - 1) / perLine : i / perLine;
            stops.push_back({{request.rect.x + 20 * static_cast<float>(i % perLine),
                              top - 40 * static_cast<float>(line + 1)},
                             40});
        }
        return stops;
    }
};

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
    WrappingShaper shaper;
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
