/*
 * Hands the description's four values to PropertyIO under the names a stored view uses.
 */
#include "platform/ui/Accessible.h"

#include "platform/engine/PropertyIO.h"

namespace zephyl::ui {

void Accessible::Describe(engine::PropertyIO& io) {
    io.Field("label", label);
    io.Field("role", role);
    io.Field("order", order);
    io.Field("modal", modal);
}

}  // namespace zephyl::ui
