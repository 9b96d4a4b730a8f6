#pragma once

#include <vector>

#include "platform/ui/ComponentList.h"

namespace zephyl::ui {

class Canvas;
class LayoutGroup;
class LazyColumn;
class PortraitColumn;
class ScrollRect;

// The Layout stage: fits root canvases to the screen and portrait columns into them, then
// lets every layout group whose inputs changed place its children again. Groups are visited
// parents first; a group that changes the size of a group above it (a content
// size fitter) gets that one placed again in the same frame, up to a few
// rounds. A group whose element and children did not change is not touched.
// Then lazy columns take the height of their children, scroll views pull content that the new
// sizes left out of place back in, and lazy columns show the children near the view.
class LayoutSystem {
public:
    ComponentList<Canvas>& Canvases() { return canvases_; }
    ComponentList<PortraitColumn>& Columns() { return columns_; }
    ComponentList<LayoutGroup>& Groups() { return groups_; }
    ComponentList<ScrollRect>& ScrollViews() { return scrollViews_; }
    ComponentList<LazyColumn>& LazyColumns() { return lazyColumns_; }

    void Update();

private:
    ComponentList<Canvas> canvases_;
    ComponentList<PortraitColumn> columns_;
    ComponentList<LayoutGroup> groups_;
    ComponentList<ScrollRect> scrollViews_;
    ComponentList<LazyColumn> lazyColumns_;
    std::vector<std::pair<std::size_t, LayoutGroup*>> ordered_;
};

}  // namespace zephyl::ui
