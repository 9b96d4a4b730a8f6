#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace zephyl::ui {

// A child of a lazy column that builds what it shows only while it is near the view: it is told
// when it comes near and when it leaves, so a list of any length holds only the items on screen.
class ListItem : public engine::Component {
public:
    bool ShownInList() const { return shownInList_; }

protected:
    virtual void OnShownInList() = 0;
    virtual void OnHiddenInList() = 0;

private:
    friend class LazyColumn;
    bool shownInList_ = false;
};

// The content of a vertical scroll view whose list may be long: a column of equally tall
// children, top to bottom in sibling order, `spacing` apart after `paddingTop` and before
// `paddingBottom`, each `itemHeight` tall (the first child's own height when 0) and placed across
// by its own anchors. The column's element is made as tall as all of them. Only the children in
// the viewport (the element's parent) or within `margin` viewport heights of it are active, and a
// ListItem among them is told it is shown; the others keep their place but are inactive, so
// laying out, meshing, drawing and hit-testing cost what is on screen, whatever the length. A
// child added active is sorted out in the next Layout stage, before anything is drawn.
class LazyColumn final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "LazyColumn";

    float spacing = 0;
    float paddingTop = 0;
    float paddingBottom = 0;
    float itemHeight = 0;
    float margin = 0.5f;

    // Sizes the element for its children (the Layout stage, before scroll views clamp).
    void Fit();
    // Activates and shows the children near the view, and hides the rest (the Layout stage, once
    // scroll views have clamped).
    void ShowNearView();
    // Scrolls the column within its viewport as little as brings `child` wholly into view (as a
    // user would scroll to it), and shows it at once.
    void Reveal(const engine::Element& child);

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    struct Range {
        std::size_t begin = 0;
        std::size_t end = 0;
        bool Holds(std::size_t index) const { return index >= begin && index < end; }
    };
    struct Shown {
        std::size_t index;
        engine::Weak<engine::Element> element;
    };

    float ItemHeight() const;
    float Step() const { return ItemHeight() + spacing; }
    // The children that meet the viewport widened by the margin.
    Range NearView() const;
    // Whether the children are where the last pass left them, with only new ones after them.
    bool OnlyAppendedSince() const;
    void Place(engine::Element& child, std::size_t index) const;
    void Show(engine::Element& child, std::size_t index);
    static void Hide(engine::Element& child);

    std::vector<Shown> shown_;
    std::size_t known_ = 0;  // children sorted out by the last pass
    engine::Weak<engine::Element> lastKnown_;
};

}  // namespace zephyl::ui
