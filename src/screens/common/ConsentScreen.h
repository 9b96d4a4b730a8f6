#pragma once

#include "platform/engine/Component.h"
#include "platform/engine/Weak.h"

namespace zephyl {

namespace ui {
class Button;
class Text;
}  // namespace ui

// A screen that asks the user to accept a legal text (part of its stored view): the app's name
// as title, an agree and a decline button. What the two answers do is the subclass's.
class ConsentScreen : public engine::Component {
public:
    void Describe(engine::PropertyIO& io) override;

protected:
    ConsentScreen() = default;

    void OnFirstShow() override;

    virtual void OnAgree() = 0;
    virtual void OnDecline() = 0;

private:
    engine::Weak<ui::Button> btn_agree;
    engine::Weak<ui::Button> btn_esc;
    engine::Weak<ui::Text> title_text;
};

}  // namespace zephyl
