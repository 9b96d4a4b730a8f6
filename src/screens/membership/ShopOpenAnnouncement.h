#pragma once

#include <string_view>

#include "platform/engine/Component.h"

namespace zephyl {

// On the shop's stored view while the shop's own component is not written: announces the shop's
// opening (EVENT_VIPPANEL_OPEN) at its first show, as the shop does, so that the screens that give
// way to the shop, such as the keyboard trial, do so already.
class ShopOpenAnnouncement final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "ShopOpenAnnouncement";

protected:
    void OnFirstShow() override;
};

}  // namespace zephyl
