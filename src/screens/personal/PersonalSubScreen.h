#pragma once

#include <string_view>

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace zephyl {

namespace ui {
class Button;
}

// A small screen the personal centre opens over itself: its close button destroys it (no
// caching), which announces the closing. What else it shows is the subclass's.
class PersonalSubScreen : public engine::Component {
public:
    void Describe(engine::PropertyIO& io) override;

protected:
    // `screenName` is the name the screen was opened by, which closing it needs.
    explicit PersonalSubScreen(std::string_view screenName) : screenName_(screenName) {}

    void OnFirstShow() override;
    void Close();

private:
    std::string_view screenName_;
    engine::Weak<ui::Button> btn_close;
};

}  // namespace zephyl
