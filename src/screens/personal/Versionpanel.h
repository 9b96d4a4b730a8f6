#pragma once

#include <string_view>

#include "platform/engine/Weak.h"
#include "screenmanager/ScreenNames.h"
#include "screens/personal/PersonalSubScreen.h"

namespace zephyl {

namespace ui {
class Text;
}

// The version screen: the product's name and "当前版本" with the version the build was made as
// (the project's version, which the platform services report).
class Versionpanel final : public PersonalSubScreen {
public:
    static constexpr std::string_view kTypeName = ScreenName::Versionpanel;

    Versionpanel() : PersonalSubScreen(kTypeName) {}

    void Describe(engine::PropertyIO& io) override;

protected:
    void OnFirstShow() override;

private:
    engine::Weak<ui::Text> title_text;
    engine::Weak<ui::Text> version_text;
};

}  // namespace zephyl
