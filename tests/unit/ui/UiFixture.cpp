/*
 * Gives the tap point of an element: its world bounds' centre.
 */
#include "UiFixture.h"

#include "platform/ui/Transforms.h"

namespace zephyl::ui::testing {

Vec2 UiFixture::CentreOf(const Element& e) { return WorldBounds(e).Center(); }

}  // namespace zephyl::ui::testing
