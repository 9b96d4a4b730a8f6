#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/ui/Affine2D.h"

namespace zephyl::ui {

// The top of a drawn UI tree. A root canvas (no canvas on any element above
// it) covers the whole screen: it sizes its element to the screen divided by
// the scale of the CanvasScaler beside it, whatever its parent is. Canvases
// are drawn in ascending sorting order, later ones in front; a nested canvas
// is drawn as part of the canvas above it unless it overrides the sorting.
class Canvas : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Canvas";

    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order);
    bool OverrideSorting() const { return overrideSorting_; }
    void SetOverrideSorting(bool override);

    bool IsRootCanvas() const;
    // Screen pixels per canvas unit: the CanvasScaler's factor, 1 without one.
    float ScaleFactor() const;
    // A root canvas's map from its own space to the screen.
    Affine2D ScreenTransform() const;
    // Fits a root canvas's element to the screen (done every Layout stage).
    void Place();

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    int sortingOrder_ = 0;
    bool overrideSorting_ = false;
};

}  // namespace zephyl::ui
