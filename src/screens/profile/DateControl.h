#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Geometry.h"
#include "platform/engine/Routine.h"
#include "platform/engine/Weak.h"
#include "platform/ui/Adjustable.h"
#include "platform/ui/Curve.h"
#include "platform/ui/PointerEvents.h"

namespace zephyl {

namespace ui {
class Text;
}

// A drum for one part of a date, spun by dragging: its items (the days of the current month,
// the 12 months, or the last 100 years) are copies of the template text "Text" in its child
// "Content", a vertical layout. Every drag event moves it by at most one item, and items that
// leave one end are moved to the other, so it spins without end. The item within 15 units of the
// "HighlightTarget" beside it is drawn in the highlight colour and is the drum's value, shared by
// all drums of its part for the whole run; the others fade and shrink by the curves `curve_color`
// and `curve_scale` of their distance. GetDateInfo gives the three shared values as a date.
// Without a pointer the arrow keys step it an item at a time (ui::Adjustable).
class DateControl final : public engine::Component, public ui::DragHandler, public ui::Adjustable {
public:
    static constexpr std::string_view kTypeName = "DateControl";

    enum class ItemType { _year = 0, _month = 1, _day = 2 };

    // "year-month-day" in decimal without leading zeros; 0 for a part no drum has highlighted.
    static std::string GetDateInfo();

    void Describe(engine::PropertyIO& io) override;

    void OnBeginDrag(const ui::PointerEvent& event) override;
    void OnDrag(const ui::PointerEvent& event) override;
    void OnEndDrag(const ui::PointerEvent& event) override;
    bool UsesDragThreshold() const override { return false; }

    // One item, as a drag of an item's height moves it; the value is its part's.
    void Adjust(int direction) override;
    std::optional<float> AdjustedValue() const override;

    // What a test reads back.
    float ItemHeight() const { return itemHeight; }
    float ContentLimit() const { return conentLimit; }
    std::size_t ItemCount() const { return textList.size(); }

protected:
    void OnCreate() override;
    void OnEnable() override;
    void OnFirstShow() override;

private:
    void BuildItems();
    void RefreshItems();
    void StepTo(const ui::PointerEvent& event);
    void WrapAround();
    void MoveTopToBottom();
    void MoveBottomToTop();
    void MoveContent(float dy);
    float ContentY() const;
    engine::Routine RefreshAfterLayout();

    static std::int32_t _year;
    static std::int32_t _month;
    static std::int32_t _day;

    ItemType _itemtype = ItemType::_year;
    engine::Weak<engine::Element> conentRect;
    engine::Weak<engine::Element> targetRec;
    engine::Vec3 oldDragPos{};
    engine::Vec3 newDragPos{};
    ui::Curve curve_scale;
    ui::Curve curve_color;
    std::vector<engine::Weak<ui::Text>> textList;
    float itemHeight = 0;
    float contentParentHeight = 0;
    float itemNum = 0;
    float itemHeight_min = 0;
    float itemHeight_max = 0;
    float conentLimit = 0;
    float conentSpacing = 0;
    engine::Color itemColor_hig{255, 255, 255, 255};
};

}  // namespace zephyl
