#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/engine/Weak.h"
#include "platform/ui/InputSystem.h"
#include "platform/ui/PointerEvents.h"
#include "platform/ui/Selectable.h"
#include "platform/ui/Signal.h"
#include "platform/ui/TextBuffer.h"
#include "platform/ui/TextEditing.h"
#include "platform/ui/TextFilter.h"

namespace zephyl::engine {
class Element;
}

namespace zephyl::ui {

class InputFieldOverlay;
class Text;

// A text entry. A press focuses it (as does ActivateInputField, which puts the caret
// at the end) and places the caret at the character boundary nearest the pointer; a drag
// selects, a double click selects a word (a run of Chinese characters counts as one), a triple
// click everything. While focused it takes typed text and an input method's composition at the
// caret, the caret keys (with Shift they select), Backspace and Delete (a selection first), and
// copy, cut and paste through the device's clipboard; a selection made with the pointer or the
// keys also becomes the primary selection that X desktops paste with the middle button. A press
// elsewhere ends the editing; Enter submits (onSubmit, where a screen does its main action, such
// as asking for a code) and keeps the focus, so what is typed next still arrives.
//
// Each character typed, each deletion and each paste is one change. What is typed or pasted
// passes the content type and the character limit (in characters, so a Chinese character is
// never split); text set from code passes neither. A composition is shown, underlined, in
// place of the selection without being part of the text: the input method's commit enters it.
//
// The text is shown in `textComponent` (without tag parsing); the `placeholder` element shows
// while nothing is. A text that wraps to more lines than the field holds is moved up inside the
// field (which clips it with a RectMask) so that the caret's line stays in view while editing;
// text set from code shows from its first line. While focused the field draws, behind its children
// on an element of its own made at the first focus, the selection, the composition's underline, the
// caret (shown and hidden by turns every half second while the app is in the foreground, steady
// otherwise, so an idle field costs two redraws a second) and a focus line along its bottom edge.
// Headless, without a font library, nothing can be measured: the caret then stays where the keys
// put it.
class InputField : public Selectable, public DragHandler {
public:
    static constexpr std::string_view kTypeName = "InputField";

    using ContentType = TextContentType;

    // Called with the new text after every change, typed or set from code.
    Signal<const std::string&> onValueChanged;
    // Called with the text when editing ends (the focus lost).
    Signal<const std::string&> onEndEdit;
    // Called with the text on Enter; the field keeps the focus.
    Signal<const std::string&> onSubmit;

    const std::string& GetText() const { return text_.Str(); }
    // Replaces the text as one change (callbacks included); the caret goes to the end.
    void SetText(std::string text) { Set(std::move(text), true); }
    void SetTextWithoutNotify(std::string text) { Set(std::move(text), false); }
    // Characters (not bytes); 0 is no limit.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit) { characterLimit_ = limit; }
    ContentType GetContentType() const { return contentType_; }
    void SetContentType(ContentType type) { contentType_ = type; }
    void SetTextComponent(Text* text);
    void SetPlaceholder(engine::Element* placeholder);
    engine::Element* Placeholder() const { return placeholder_.Get(); }

    TextSelection Selection() const { return selection_; }
    std::string SelectedText() const;
    // Ends clamped to the text; without notifying anyone.
    void Select(TextSelection selection);
    const std::string& Composition() const { return composition_; }

    bool IsFocused() const;
    void ActivateInputField();
    void DeactivateInputField();

    // Entry points of the input system for the focused field.
    // Each accepted character of `utf8` is one change; a composition ends with it.
    void InsertText(std::string_view utf8);
    void SetComposition(std::string utf8, int cursor);
    void PressKey(Key key, bool shift);
    void DeleteBackward() { PressKey(Key::Backspace, false); }
    // The middle button: focus, the caret under the point, the primary selection pasted.
    void PastePrimarySelectionAt(engine::Vec2 screenPoint);
    // The input system moved the focus to (true) or away from (false) this field.
    void HandleFocusChange(bool focused);
    // The caret's rect on the screen (the field's own rect while it cannot be measured).
    engine::Rect CaretScreenRect() const;

    void OnDrag(const PointerEvent& event) override;
    void OnEndDrag(const PointerEvent& event) override;
    // A selection follows the pointer from its first movement.
    bool UsesDragThreshold() const override { return false; }
    void Describe(engine::PropertyIO& io) override;

protected:
    // Focuses the field and places the caret (or selects a word or everything).
    void OnPress(const PointerEvent& event) override;
    void OnCreate() override;
    void OnEnable() override { ShowText(); }
    void OnDisable() override;
    void OnLateFrame(float dt) override;

private:
    void Set(std::string text, bool notify);
    // Puts `accepted` in place of the selection as one change.
    void Replace(std::string_view accepted);
    // What the clipboard holds, filtered, in place of the selection.
    void Paste(const std::string& text);
    void Copy();
    void DeleteAround(bool backward);
    void MoveCaret(CaretStep step, bool extend);
    void PublishSelection();
    void EditedHere();
    void ShowText();
    std::string ShownText() const;
    // The caret stops `first` to `last` of the shown text (both cut to its last stop), in the
    // text element's space, and the height of a line; none while nothing can measure them.
    std::vector<engine::Vec2> StopPoints(std::size_t first, std::size_t last,
                                         float& lineHeight) const;
    // The character boundary nearest a screen point, and the character under it.
    std::optional<std::size_t> BoundaryAt(engine::Vec2 screenPoint, bool characterUnder) const;
    void UpdateOverlay();
    // Moves the shown text (a child of the field) up by `scroll` units from where it is stored.
    void ScrollTextTo(float scroll);
    void KeepCaretInView();

    TextBuffer text_;
    TextSelection selection_;
    std::string composition_;
    std::size_t compositionCursor_ = 0;
    int characterLimit_ = 0;
    ContentType contentType_ = ContentType::Standard;
    engine::Weak<Text> textComponent_;
    engine::Weak<engine::Element> placeholder_;
    engine::Color caretColor_{50, 50, 50, 255};
    engine::Color selectionColor_{100, 150, 255, 96};
    engine::Color focusColor_{66, 133, 244, 255};
    float caretWidth_ = 4;
    engine::Weak<InputFieldOverlay> overlay_;
    float blinkTime_ = 0;
    float scroll_ = 0;  // how far the shown text stands above its stored place
};

}  // namespace zephyl::ui
