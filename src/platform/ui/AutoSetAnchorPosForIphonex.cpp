/*
 * Compares the screen size with two exact resolutions at creation and, on a match, insets the
 * element by margins scaled from the reference height of the canvas's scaler.
 */
#include "platform/ui/AutoSetAnchorPosForIphonex.h"

#include <stdexcept>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasScaler.h"

namespace zephyl::ui {

void AutoSetAnchorPosForIphonex::Describe(engine::PropertyIO& io) { io.Ref("mCanvas", mCanvas); }

void AutoSetAnchorPosForIphonex::SetCanvas(Canvas* canvas) { mCanvas = canvas; }

void AutoSetAnchorPosForIphonex::OnCreate() {
    const engine::Vec2 screen = GetEngine().Services().ScreenSize();
    const bool portrait = screen.x == 1125 && screen.y == 2436;
    const bool landscape = screen.x == 2436 && screen.y == 1125;
    // Other screens leave before the scaler is looked up, so a missing canvas raises an error only
    // on the two matching sizes.
    if (!portrait && !landscape) return;
    const CanvasScaler* scaler =
        mCanvas ? mCanvas->GetElement().GetComponent<CanvasScaler>() : nullptr;
    if (!scaler)
        throw std::logic_error("AutoSetAnchorPosForIphonex on '" + GetElement().Name() +
                               "': mCanvas has no canvas scaler");
    const float v = scaler->referenceResolution.y;
    if (portrait) {
        // 132 ÷ 2436 as a 32-bit float.
        const float inset = v * 0.054187193f;
        GetElement().SetOffsets({0, inset}, {0, -inset});
    } else {
        // A reference height of 750 gives side margins of 750 / 1125 * 132 = 88 units and, below,
        // a bottom margin of 42.
        const float h = v / 1125 * 132;
        GetElement().SetOffsets({h, v * 0.056f}, {-h, 0});
    }
}

}  // namespace zephyl::ui
