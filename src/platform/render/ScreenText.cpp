#include "platform/render/ScreenText.h"

#include <algorithm>

#include "platform/engine/Element.h"
#include "platform/render/FontLibrary.h"
#include "platform/render/GlyphAtlas.h"
#include "platform/render/TextLayout.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/WebView.h"

namespace zephyl::render {

namespace {
// The scale of the screen's canvases, which texts are rasterised for. A root canvas without a
// scaler draws in the screen's pixels (the focus ring's frame) and holds no screen's text: at
// its scale of 1 every text would be rasterised at its reference size and shrunk.
float CanvasPixelScale(ui::UiSystem& ui) {
    float scale = 0;
    for (const ui::Canvas* canvas : ui.Drawing().Canvases().Items())
        if (canvas && canvas->IsRootCanvas() &&
            canvas->GetElement().GetComponent<ui::CanvasScaler>())
            scale = std::max(scale, canvas->ScaleFactor());
    return scale > 0 ? scale : 1;
}
}  // namespace

ScreenText::ScreenText(ui::UiSystem& ui, std::shared_ptr<FontLibrary> fonts)
    : ui_(ui),
      fonts_(std::move(fonts)),
      atlas_(std::make_unique<GlyphAtlas>()),
      layout_(std::make_unique<TextLayout>(*fonts_, *atlas_)) {
    layout_->SetPixelScale(CanvasPixelScale(ui_));
    shapedGeneration_ = atlas_->Generation();
    ui_.SetTextShaper(layout_.get());
    InvalidateTexts();
}

ScreenText::~ScreenText() { ui_.SetTextShaper(nullptr); }

float ScreenText::PixelScale() const { return layout_->PixelScale(); }

void ScreenText::InvalidateTexts() {
    for (ui::Graphic* graphic : ui_.Graphics().Items())
        if (dynamic_cast<ui::Text*>(graphic) || dynamic_cast<ui::WebView*>(graphic))
            graphic->SetVerticesDirty();
}

void ScreenText::ShapeForScreen() {
    const float scale = CanvasPixelScale(ui_);
    if (scale != layout_->PixelScale()) {
        layout_->SetPixelScale(scale);
        InvalidateTexts();
        ui_.RebuildMeshes();
    }
    if (atlas_->Full()) atlas_->Reset();
    // Shaping again finds every glyph in place, so a second pass is the most one growth needs.
    for (int pass = 0; pass < 3 && atlas_->Generation() != shapedGeneration_; ++pass) {
        shapedGeneration_ = atlas_->Generation();
        InvalidateTexts();
        ui_.RebuildMeshes();
    }
}

}  // namespace zephyl::render
