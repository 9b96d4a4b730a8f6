#include "platform/ui/InputField.h"

#include "platform/engine/Element.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace zephyl::ui {

namespace {
bool IsDigit(char ch) { return ch >= '0' && ch <= '9'; }
bool IsAsciiLetter(char ch) { return (ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z'); }
}  // namespace

void InputField::Set(std::string text, bool notify) {
    if (text_ == text) return;
    text_ = std::move(text);
    ShowText();
    if (notify) onValueChanged.Raise(*this, "onValueChanged", text_);
}

bool InputField::Accepts(std::string_view ch) const {
    if (characterLimit_ > 0 && CharacterCount(text_) >= static_cast<std::size_t>(characterLimit_))
        return false;
    if (ch == "\n" || ch == "\r") return false;
    const char c = ch.size() == 1 ? ch[0] : '\0';
    switch (contentType_) {
        case ContentType::Standard:
            return true;
        case ContentType::Alphanumeric:
            return IsDigit(c) || IsAsciiLetter(c);
        case ContentType::IntegerNumber:
            return IsDigit(c) || (c == '-' && text_.empty());
        case ContentType::DecimalNumber:
            return IsDigit(c) || (c == '-' && text_.empty()) ||
                   (c == '.' && text_.find('.') == std::string::npos);
    }
    return false;
}

void InputField::InsertText(std::string_view utf8) {
    for (std::size_t pos = 0; pos < utf8.size();) {
        const std::size_t length = CharacterLength(utf8, pos);
        const std::string_view ch = utf8.substr(pos, length);
        pos += length;
        if (AcceptsInput() && Accepts(ch)) SetText(text_ + std::string(ch));
    }
}

void InputField::DeleteBackward() {
    if (AcceptsInput() && !text_.empty()) SetText(text_.substr(0, LastCharacterStart(text_)));
}

void InputField::Submit() { DeactivateInputField(); }

bool InputField::IsFocused() const {
    return GetElement().GetEngine() && UiSystem::Of(*this).Input().Focused() == this;
}

void InputField::ActivateInputField() {
    if (AcceptsInput()) UiSystem::Of(*this).Input().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (IsFocused()) UiSystem::Of(*this).Input().SetFocus(nullptr);
}

void InputField::HandleFocusChange(bool focused) {
    GetElement().MarkChanged();
    if (!focused) onEndEdit.Raise(*this, "onEndEdit", text_);
}

void InputField::OnPointerClick(const PointerEvent&) { ActivateInputField(); }

void InputField::ShowText() {
    if (Text* text = textComponent_.Get()) text->SetText(text_);
    if (engine::Element* placeholder = placeholder_.Get()) placeholder->SetActive(text_.empty());
}

void InputField::SetTextComponent(Text* text) {
    textComponent_ = text;
    // Typed characters are shown as they are, never read as colour tags.
    if (text) text->SetRichText(false);
    ShowText();
}

void InputField::SetPlaceholder(engine::Element* placeholder) {
    placeholder_ = placeholder;
    ShowText();
}

void InputField::OnCreate() { SetTextComponent(textComponent_.Get()); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Describe(engine::PropertyIO& io) {
    static constexpr std::array<std::string_view, 4> kTypes = {"Standard", "IntegerNumber",
                                                               "DecimalNumber", "Alphanumeric"};
    Selectable::Describe(io);
    io.Field("text", text_);
    io.Field("characterLimit", characterLimit_);
    EnumField(io, "contentType", contentType_, kTypes);
    io.Ref("textComponent", textComponent_);
    io.Ref("placeholder", placeholder_);
}

}  // namespace zephyl::ui
