#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/engine/Weak.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

class Text;

// A one-line text entry. A tap focuses it (as does ActivateInputField); while
// focused it takes typed characters at the end and backspace, and Enter or a
// press elsewhere ends the editing. Each character typed or deleted is one
// change. The text is shown in `textComponent` (without tag parsing); the
// `placeholder` element shows while the text is empty.
class InputField : public Selectable, public ClickHandler {
public:
    static constexpr std::string_view kTypeName = "InputField";

    // What typed characters are accepted; text set from code is not filtered.
    enum class ContentType {
        Standard,       // anything but line breaks
        IntegerNumber,  // digits, a minus sign first
        DecimalNumber,  // digits, one decimal point, a minus sign first
        Alphanumeric,   // ASCII letters and digits
    };

    // Called with the new text after every change, typed or set from code.
    Signal<const std::string&> onValueChanged;
    // Called with the text when editing ends (focus lost or Enter).
    Signal<const std::string&> onEndEdit;

    const std::string& GetText() const { return text_; }
    // Replaces the text as one change (callbacks included).
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // Characters (not bytes); 0 is no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    void SetTextComponent(Text* text);
    void SetPlaceholder(engine::Element* placeholder);

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Entry points of the input system for the focused field: each accepted
    // character of `utf8` is one change.
    void InsertText(std::string_view utf8);
    void DeleteBackward();
    void Submit();
    // The input system moved the focus to (true) or away from (false) this field.
    void HandleFocusChange(bool focused);

    void OnPointerClick(const PointerEvent& event) override;
    void Describe(engine::PropertyIO& io) override;

protected:
    void OnCreate() override;
    void OnEnable() override { ShowText(); }
    void OnDisable() override;

private:
    void Set(std::string text, bool notify);
    bool Accepts(std::string_view character) const;
    void ShowText();

    std::string text_;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    engine::Weak<Text> textComponent_;
    engine::Weak<engine::Element> placeholder_;
};

}  // namespace zephyl::ui
