/*
 * Fits a root canvas's element to the screen and keeps the canvas in the drawing and layout lists
 * while it is enabled. Place() and ScreenTransform() both derive from the screen size and
 * ScaleFactor(), so the element's rect and the map to the screen agree as long as both keep using
 * them. The sorting setters mark the element changed when the value differs, so setting the same
 * order again costs nothing.
 */
#include "platform/ui/Canvas.h"

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

namespace {
// Gives a zero size while the element belongs to no engine, so callers must accept a screen of 0
// by 0.
Vec2 ScreenSizeOf(const engine::Element& element) {
    engine::Engine* engine = element.GetEngine();
    return engine ? engine->Services().ScreenSize() : Vec2{};
}
}  // namespace

void Canvas::SetSortingOrder(int order) {
    if (sortingOrder_ == order) return;
    sortingOrder_ = order;
    GetElement().MarkChanged();
}

void Canvas::SetOverrideSorting(bool override) {
    if (overrideSorting_ == override) return;
    overrideSorting_ = override;
    GetElement().MarkChanged();
}

bool Canvas::IsRootCanvas() const {
    for (const engine::Element* e = GetElement().Parent(); e; e = e->Parent())
        if (e->GetComponent<Canvas>()) return false;
    return true;
}

float Canvas::ScaleFactor() const {
    const auto* scaler = GetElement().GetComponent<CanvasScaler>();
    return scaler ? scaler->ScaleFactorFor(ScreenSizeOf(GetElement())) : 1.0f;
}

Affine2D Canvas::ScreenTransform() const {
    const float scale = ScaleFactor();
    return Affine2D::Translation(ScreenSizeOf(GetElement()) * 0.5f) *
           Affine2D::Scale({scale, scale});
}

void Canvas::Place() {
    if (!IsRootCanvas()) return;
    const Vec2 screen = ScreenSizeOf(GetElement());
    const float scale = ScaleFactor();
    engine::RectTransform rect = GetElement().Rect();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0.5f, 0.5f};
    rect.anchoredPosition = screen * 0.5f;
    // On a 1080 by 1920 screen at scale 2 the size is 540 by 960 units, which the rect's scale
    // brings back to full size. A scale of zero or less cannot be divided by and gives an empty
    // rect.
    rect.sizeDelta = scale > 0 ? screen * (1.0f / scale) : Vec2{};
    rect.rotation = 0;
    rect.scale = {scale, scale};
    GetElement().SetRect(rect);
}

void Canvas::Describe(engine::PropertyIO& io) {
    io.Field("sortingOrder", sortingOrder_);
    io.Field("overrideSorting", overrideSorting_);
}

void Canvas::OnEnable() {
    UiSystem& ui = UiSystem::Of(*this);
    ui.Drawing().Canvases().Add(this);
    ui.Layout().Canvases().Add(this);
    Place();
}

void Canvas::OnDisable() {
    UiSystem& ui = UiSystem::Of(*this);
    ui.Drawing().Canvases().Remove(this);
    ui.Layout().Canvases().Remove(this);
}

}  // namespace zephyl::ui
