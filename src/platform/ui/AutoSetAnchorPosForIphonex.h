#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace zephyl::ui {

class Canvas;

// Insets its element by fixed margins, once when created, on the two screen sizes of a phone
// with a notch: 1125 × 2436 (132 pixels of 2436 at the bottom and the top) and 2436 × 1125 (the
// sides, and the bottom by 5.6 % of the reference height). The margins are in the units of the
// canvas `mCanvas`, from its scaler's reference height. Other screens are left as they are, and
// later changes of the screen are not followed.
class AutoSetAnchorPosForIphonex final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "AutoSetAnchorPosForIphonex";

    void Describe(engine::PropertyIO& io) override;
    // Before the element becomes active: the margins are set as it is created.
    void SetCanvas(Canvas* canvas);

protected:
    void OnCreate() override;

private:
    engine::Weak<Canvas> mCanvas;
};

}  // namespace zephyl::ui
