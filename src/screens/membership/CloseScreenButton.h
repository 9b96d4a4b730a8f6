#pragma once

#include <string>
#include <string_view>

#include "platform/engine/Component.h"

namespace zephyl {

// On an element with a Button: tapping it closes the named screen. The shop's stored view carries
// it on its close button while the shop's own component is not written, so that a user the
// sign-in flow sends to the shop can always leave it again.
class CloseScreenButton final : public engine::Component {
public:
    static constexpr std::string_view kTypeName = "CloseScreenButton";

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    std::string screen;
};

}  // namespace zephyl
