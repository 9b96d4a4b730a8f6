#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "AppScreensFixture.h"
#include "platform/engine/Element.h"
#include "platform/engine/ViewLoader.h"
#include "platform/ui/AccessActions.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "screenmanager/UIManager.h"
#include "screens/profile/DateControl.h"

namespace zephyl {
namespace {

using namespace std::chrono;

// The stored date picker, three drums, over the app's views on a day the test chooses.
class DateControlTest : public testing_support::AppScreensFixture {
protected:
    DateControlTest() {
        StartOnScreen();
        log_.SetSink([this](engine::EngineLog::Level level, std::string_view line) {
            if (level == engine::EngineLog::Level::Info) logged.emplace_back(line);
        });
    }
    void OpenOn(year_month_day day) {
        Engine().Services().SetWallTime(sys_days{day} + hours(12));
        views.Instantiate("DatePicker", *UIManager::instance->GetCanvasByLayer(UILAYER::UI_TOP));
        Step(6);  // built at the first show, refreshed 0.05 seconds later
    }
    DateControl& Drum(const std::string& name) {
        return *Find("DatePicker/" + name)->GetComponent<DateControl>();
    }
    // The texts of a drum's items from the top, as the layout shows them.
    std::vector<std::string> Shown(const std::string& name) {
        std::vector<std::string> texts;
        const engine::Element& content = *Find("DatePicker/" + name + "/Content");
        for (std::size_t i = 0; i < content.ChildCount(); ++i)
            if (!content.Child(i)->DestroyPending())
                texts.push_back(content.Child(i)->GetComponent<ui::Text>()->GetText());
        return texts;
    }
    // A drag on a drum by `dy` screen units in one event, then a frame for the layout.
    void Spin(const std::string& name, float dy) {
        DateControl& drum = Drum(name);
        const engine::Vec2 at{540, 960};
        drum.OnBeginDrag({0, at, at, {}});
        drum.OnDrag({0, at + engine::Vec2{0, dy}, at, {0, dy}});
        Step();
    }
    // The date's part that a drum shows highlighted.
    static std::string Part(const std::string& date, int index) {
        std::vector<std::string> parts;
        std::size_t from = 0;
        for (std::size_t dash; (dash = date.find('-', from)) != std::string::npos; from = dash + 1)
            parts.push_back(date.substr(from, dash - from));
        parts.push_back(date.substr(from));
        return parts.at(static_cast<std::size_t>(index));
    }

    std::vector<std::string> logged;
};

// Each test runs in a process of its own under CTest; this one must see no drum before it.
TEST_F(DateControlTest, BeforeAnyDrumHighlightsTheDateIsZero) {
    EXPECT_EQ(DateControl::GetDateInfo(), "0-0-0");
}

TEST_F(DateControlTest, TheDrumsHoldTheDaysOfThisMonthTwelveMonthsAndAHundredYears) {
    struct Case {
        year_month_day day;
        std::size_t days;
    };
    for (const Case& c : {Case{2024y / February / 10, 29}, Case{2023y / February / 10, 28},
                          Case{2024y / April / 3, 30}, Case{2024y / August / 3, 31}}) {
        OpenOn(c.day);
        EXPECT_EQ(Drum("day").ItemCount(), c.days);
        EXPECT_EQ(Shown("day").front(), "1");
        EXPECT_EQ(Shown("day").back(), std::to_string(c.days));
        UIManager::instance->GetCanvasByLayer(UILAYER::UI_TOP)->FindChild("DatePicker")->Destroy();
        Step();
    }
    OpenOn(2024y / April / 3);
    EXPECT_EQ(Drum("month").ItemCount(), 12u);
    EXPECT_EQ(Shown("year").front(), "1925");
    EXPECT_EQ(Shown("year").back(), "2024");
    EXPECT_EQ(Drum("year").ItemCount(), 100u);
}

TEST_F(DateControlTest, AnEvenDrumRestsHalfAnItemRaisedAndAnOddOneAtZero) {
    OpenOn(2024y / August / 3);
    const DateControl& month = Drum("month");
    EXPECT_FLOAT_EQ(month.ContentLimit(), (month.ItemHeight() + 5) * 0.5f);
    EXPECT_FLOAT_EQ(Find("DatePicker/month/Content")->Rect().anchoredPosition.y,
                    month.ContentLimit());
    EXPECT_EQ(Drum("day").ContentLimit(), 0);
    // Every drum highlights the item at its line and shares its value.
    EXPECT_EQ(DateControl::GetDateInfo(), "1975-7-16");
}

TEST_F(DateControlTest, OneItemHeightOfDragMovesTheValuesByOneAndLessMovesNothing) {
    OpenOn(2024y / August / 3);
    const float step = Drum("month").ItemHeight();
    Spin("month", step - 1);
    EXPECT_EQ(Part(DateControl::GetDateInfo(), 1), "7");
    Spin("month", step);
    EXPECT_EQ(Part(DateControl::GetDateInfo(), 1), "8");
    EXPECT_EQ(Shown("month").front(), "2");
    EXPECT_EQ(Shown("month").back(), "1");
    // The move is written to the engine's log, then the threshold it used.
    EXPECT_EQ(logged, (std::vector<std::string>{"+", std::to_string(-step)}));
    Spin("month", -step);
    Spin("month", -step);
    EXPECT_EQ(Part(DateControl::GetDateInfo(), 1), "6");
    EXPECT_EQ(Shown("month").front(), "12");
}

// What the arrow keys and assistive technology do to a focused drum.
TEST_F(DateControlTest, AnIncrementStepsTheDrumToTheNextItemAndADecrementBack) {
    OpenOn(2024y / August / 3);
    ui::UiSystem& ui = ui::UiSystem::Of(Engine());
    engine::Element& month = *Find("DatePicker/month");
    EXPECT_TRUE(ui::PerformAccessAction(ui, month, ui::kIncrement));
    Step();  // a key press a frame
    EXPECT_TRUE(ui::PerformAccessAction(ui, month, ui::kIncrement));
    Step();
    EXPECT_EQ(Part(DateControl::GetDateInfo(), 1), "9");
    EXPECT_EQ(Drum("month").AdjustedValue(), 9.0f);
    EXPECT_TRUE(ui::PerformAccessAction(ui, month, ui::kDecrement));
    Step();
    EXPECT_EQ(Part(DateControl::GetDateInfo(), 1), "8");
}

TEST_F(DateControlTest, SpinningPastEitherEndGoesOnFromTheOther) {
    OpenOn(2024y / August / 3);
    const float step = Drum("month").ItemHeight();
    std::vector<std::string> seen;
    for (int i = 0; i < 6; ++i) {
        Spin("month", step);
        seen.push_back(Part(DateControl::GetDateInfo(), 1));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"8", "9", "10", "11", "12", "1"}));
    seen.clear();
    for (int i = 0; i < 3; ++i) {
        Spin("month", -step);
        seen.push_back(Part(DateControl::GetDateInfo(), 1));
    }
    EXPECT_EQ(seen, (std::vector<std::string>{"12", "11", "10"}));
}

}  // namespace
}  // namespace zephyl
