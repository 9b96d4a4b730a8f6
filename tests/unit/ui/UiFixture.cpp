/*
 * Gives the centre of an element's world bounds, where Tap presses.
 */
#include "UiFixture.h"

#include "platform/ui/Transforms.h"

namespace zephyl::testing_support {

engine::Vec2 UiFixture::CentreOf(const engine::Element& e) { return ui::WorldBounds(e).Center(); }

}  // namespace zephyl::testing_support
