#pragma once

#include <string_view>
#include <vector>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace zephyl::ui {

// Keeps a page made for a portrait screen one portrait column on a window of any shape: its
// element is narrowed to at most `maxWidth` units, centred within its anchors, and each of its
// `backdrops` (backgrounds, scrims, glows: elements spanning the column's width whose stored
// horizontal offsets are zero) is widened by as much on each side, so they still fill the
// window while titles, buttons and cards stay together in the column. On a portrait screen
// the column is the whole width and nothing moves. Fitted in the Layout stage, after the
// canvases.
class PortraitColumn final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "PortraitColumn";

    float maxWidth = 1080;

    // A backdrop added at run time is widened at once by the inset of the moment.
    void AddBackdrop(engine::Element& backdrop);

    // Sets the offsets for the parent's current width (only when the inset changed).
    void Fit();
    // How far the column stands in from each side of its anchors, in units.
    float Inset() const { return inset_; }

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Apply(float inset);

    std::vector<engine::Weak<engine::Element>> backdrops_;
    float inset_ = -1;  // none applied yet
};

}  // namespace zephyl::ui
