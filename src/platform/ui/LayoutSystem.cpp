/*
 * Runs the layout pass in a fixed order, each step using sizes the earlier ones settled: canvases,
 * portrait columns, groups, lazy column heights, scroll clamping, and last the choice of visible
 * children. Components are taken from lists they are registered in.
 */
#include "platform/ui/LayoutSystem.h"

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/LayoutGroup.h"
#include "platform/ui/LazyColumn.h"
#include "platform/ui/PortraitColumn.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/TreeOrder.h"

namespace zephyl::ui {

namespace {
constexpr int kMaxRounds = 4;
}  // namespace

void LayoutSystem::Update() {
    canvases_.Compact();
    for (std::size_t i = 0; i < canvases_.Size(); ++i)
        if (Canvas* canvas = canvases_.At(i)) canvas->Place();
    columns_.Compact();
    for (std::size_t i = 0; i < columns_.Size(); ++i)
        if (PortraitColumn* column = columns_.At(i)) column->Fit();

    groups_.Compact();
    ordered_.clear();
    for (LayoutGroup* group : groups_.Items())
        ordered_.emplace_back(DepthOf(group->GetElement()), group);
    // Shallower groups come first, and groups of equal depth keep their list order. A child group
    // thus sees its parent's new size within the same round.
    std::stable_sort(ordered_.begin(), ordered_.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (int round = 0; round < kMaxRounds; ++round) {
        bool placed = false;
        // A group disabled by an earlier one this round is still alive (destruction
        // waits for the end of the frame) and skips itself as inactive.
        for (const auto& [depth, group] : ordered_) placed |= group->RebuildIfChanged();
        // A round in which no group rebuilt means the sizes have settled.
        if (!placed) break;
    }

    lazyColumns_.Compact();
    for (std::size_t i = 0; i < lazyColumns_.Size(); ++i)
        if (LazyColumn* column = lazyColumns_.At(i)) column->Fit();
    scrollViews_.Compact();
    for (std::size_t i = 0; i < scrollViews_.Size(); ++i)
        if (ScrollRect* view = scrollViews_.At(i)) view->KeepContentInside();
    // Waits for the clamping above, which can move a column and so change which children are near
    // the view.
    for (std::size_t i = 0; i < lazyColumns_.Size(); ++i)
        if (LazyColumn* column = lazyColumns_.At(i)) column->ShowNearView();
}

}  // namespace zephyl::ui
