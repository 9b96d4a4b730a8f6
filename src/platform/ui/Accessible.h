#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace zephyl::ui {

// What a stored view tells assistive technology about an element that its drawing alone does
// not: a `label` for a control that shows only a picture (a close cross, a back chevron, an
// avatar), a `role` for an element that is no control ("image", "heading", "link" for a button
// that reads as a link), an `order` that moves it in the keyboard's reading order (lower first;
// 0 keeps the place the screen gives it) and `modal` for a dialog, which limits the tree to
// itself while it is shown.
class Accessible final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "Accessible";

    std::string label;
    std::string role;
    int order = 0;
    bool modal = false;

    void Describe(engine::PropertyIO& io) override;
};

}  // namespace zephyl::ui
