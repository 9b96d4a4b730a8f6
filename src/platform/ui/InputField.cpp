#include "platform/ui/InputField.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/InputFieldOverlay.h"
#include "platform/ui/Text.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"
#include "platform/ui/Utf8.h"

namespace zephyl::ui {

namespace {

// The caret shows for the first half of each second and hides for the second.
constexpr float kBlinkPeriod = 1.0f;

using Shape = InputFieldOverlay::Shape;

// The rect from the stop `from` to the stop `to` on one line, `height` high.
engine::Rect Span(engine::Vec2 from, engine::Vec2 to, float height) {
    // The smaller x and the absolute distance make the order of the stops irrelevant: from 30 to
    // 20 gives x 20 and width 10.
    return {std::min(from.x, to.x), from.y, std::abs(to.x - from.x), height};
}

}  // namespace

void InputField::Set(std::string text, bool notify) {
    composition_.clear();
    if (text_.Str() == text) {
        ShowText();
        return;
    }
    text_.Assign(std::move(text));
    selection_ = {text_.Length(), text_.Length()};
    if (!IsFocused()) ScrollTextTo(0);
    ShowText();
    if (notify) onValueChanged.Raise(*this, "onValueChanged", text_.Str());
}

std::string InputField::SelectedText() const {
    return std::string(text_.Slice(selection_.Start(), selection_.End()));
}

void InputField::Select(TextSelection selection) {
    selection_ = ClampSelection(selection, text_.Length());
    EditedHere();
}

void InputField::Replace(std::string_view accepted) {
    const bool changed = text_.Replace(selection_.Start(), selection_.End(), accepted);
    const std::size_t caret = selection_.Start() + CharacterCount(accepted);
    selection_ = {caret, caret};
    EditedHere();
    ShowText();
    if (changed) onValueChanged.Raise(*this, "onValueChanged", text_.Str());
}

void InputField::InsertText(std::string_view utf8) {
    composition_.clear();
    bool shown = false;  // each change shows itself
    for (std::size_t pos = 0; pos < utf8.size() && AcceptsInput();) {
        const std::size_t length = CharacterLength(utf8, pos);
        const std::string accepted = AcceptedText(
            utf8.substr(pos, length), text_.Slice(0, selection_.Start()),
            text_.Slice(selection_.End(), text_.Length()), contentType_, characterLimit_);
        pos += length;
        if (!accepted.empty()) {
            Replace(accepted);
            shown = true;
        }
    }
    // The composition is gone from the text shown even when nothing of its commit fits.
    if (!shown) ShowText();
}

void InputField::Paste(const std::string& text) {
    const std::string accepted =
        AcceptedText(text, text_.Slice(0, selection_.Start()),
                     text_.Slice(selection_.End(), text_.Length()), contentType_, characterLimit_);
    if (!accepted.empty()) Replace(accepted);
}

void InputField::Copy() {
    // Without a selection the clipboard keeps what it holds.
    if (!selection_.Empty()) GetEngine().Services().GetClipboard().SetText(SelectedText());
}

void InputField::PublishSelection() {
    if (!selection_.Empty())
        GetEngine().Services().GetClipboard().SetPrimarySelection(SelectedText());
}

void InputField::DeleteAround(bool backward) {
    if (selection_.Empty()) {
        const std::size_t caret = selection_.caret;
        if (backward ? caret == 0 : caret >= text_.Length()) return;
        selection_ = backward ? TextSelection{caret - 1, caret} : TextSelection{caret, caret + 1};
    }
    Replace("");
}

void InputField::MoveCaret(CaretStep step, bool extend) {
    selection_ = StepCaret(selection_, step, text_.Length(), extend);
    if (extend) PublishSelection();
    EditedHere();
}

void InputField::SetComposition(std::string utf8, int cursor) {
    if (!AcceptsInput()) return;
    const auto length = static_cast<int>(CharacterCount(utf8));
    composition_ = std::move(utf8);
    // Clamped while still signed, since a negative cursor would turn into a huge index after the
    // cast. The bound is in characters, which keeps the caret within the composition when it is
    // added to the selection's start.
    compositionCursor_ = static_cast<std::size_t>(std::clamp(cursor, 0, length));
    EditedHere();
    ShowText();
}

void InputField::PressKey(Key key, bool shift) {
    // While an input method composes, the keys are its own.
    if (!AcceptsInput() || !composition_.empty()) return;
    engine::Clipboard& clipboard = GetEngine().Services().GetClipboard();
    switch (key) {
        case Key::Backspace:
            return DeleteAround(true);
        case Key::Delete:
            return DeleteAround(false);
        case Key::Enter:
            return onSubmit.Raise(*this, "onSubmit", text_.Str());
        case Key::Left:
            return MoveCaret(CaretStep::Left, shift);
        case Key::Right:
            return MoveCaret(CaretStep::Right, shift);
        case Key::Home:
            return MoveCaret(CaretStep::Home, shift);
        case Key::End:
            return MoveCaret(CaretStep::End, shift);
        case Key::SelectAll:
            selection_ = {0, text_.Length()};
            PublishSelection();
            return EditedHere();
        case Key::Copy:
            return Copy();
        case Key::Cut:
            Copy();
            if (!selection_.Empty()) Replace("");
            return;
        case Key::Paste:
            return Paste(clipboard.Text());
        // A space arrives as text; Tab and the vertical arrows move between controls, not in a
        // line.
        case Key::Space:
        case Key::Tab:
        case Key::Up:
        case Key::Down:
            return;
    }
}

void InputField::PastePrimarySelectionAt(engine::Vec2 screenPoint) {
    ActivateInputField();
    // Activation does nothing on a field that takes no input, so the focus has to be checked
    // afterwards.
    if (!IsFocused() || !composition_.empty()) return;
    // Collapsing the selection here makes the paste an insertion at the pointer. When the point
    // cannot be measured, the paste goes to the current selection, which is the end of the text on
    // a field that has just gained the focus.
    if (const auto at = BoundaryAt(screenPoint, false)) selection_ = {*at, *at};
    Paste(GetEngine().Services().GetClipboard().PrimarySelection());
}

bool InputField::IsFocused() const {
    // A field outside the tree has no engine to ask and counts as unfocused.
    return GetElement().GetEngine() && UiSystem::Of(*this).Input().Focused() == this;
}

void InputField::ActivateInputField() {
    if (AcceptsInput()) UiSystem::Of(*this).Input().SetFocus(this);
}

void InputField::DeactivateInputField() {
    if (IsFocused()) UiSystem::Of(*this).Input().SetFocus(nullptr);
}

void InputField::HandleFocusChange(bool focused) {
    if (focused) {
        if (!overlay_) {
            engine::Element& element = GetElement().CreateChild("input caret");
            element.SetTransient(true);
            // Behind the text and the placeholder, so a selection never veils what it selects.
            element.SetAsFirstSibling();
            element.SetAnchors({0, 0}, {1, 1});
            element.SetSizeDelta({0, 0});
            overlay_ = &element.AddComponent<InputFieldOverlay>();
        }
        selection_ = {text_.Length(), text_.Length()};
        EditedHere();
    } else {
        composition_.clear();
        ShowText();
    }
    UpdateOverlay();
    GetElement().MarkChanged();
    if (!focused) onEndEdit.Raise(*this, "onEndEdit", text_.Str());
}

void InputField::OnPress(const PointerEvent& event) {
    ActivateInputField();
    if (!IsFocused() || !composition_.empty()) return;
    if (event.clickCount >= 3) {
        selection_ = {0, text_.Length()};
    } else if (event.clickCount == 2) {
        if (const auto at = BoundaryAt(event.position, true)) selection_ = WordAt(text_.Str(), *at);
    } else if (const auto at = BoundaryAt(event.position, false)) {
        selection_ = {*at, *at};
    }
    if (event.clickCount >= 2) PublishSelection();
    EditedHere();
}

void InputField::OnDrag(const PointerEvent& event) {
    if (!IsFocused() || !composition_.empty()) return;
    if (const auto at = BoundaryAt(event.position, false)) {
        // Only the caret end follows the pointer; the other end stays where the press put it. The
        // primary selection is published once, when the drag ends.
        selection_.caret = *at;
        EditedHere();
    }
}

void InputField::OnEndDrag(const PointerEvent&) { PublishSelection(); }

void InputField::EditedHere() {
    // The caret shows at once after every edit and move, as desktops do.
    blinkTime_ = 0;
    UpdateOverlay();
}

std::string InputField::ShownText() const {
    if (composition_.empty()) return text_.Str();
    std::string shown(text_.Slice(0, selection_.Start()));
    shown += composition_;
    shown += text_.Slice(selection_.End(), text_.Length());
    return shown;
}

void InputField::ShowText() {
    // Most calls come with nothing new to show: a long text is compared, not copied.
    Text* text = textComponent_.Get();
    if (text && !(composition_.empty() && text->GetText() == text_.Str()))
        text->SetText(ShownText());
    if (engine::Element* placeholder = placeholder_.Get())
        placeholder->SetActive(composition_.empty() && text_.Str().empty());
}

std::vector<engine::Vec2> InputField::StopPoints(std::size_t first, std::size_t last,
                                                 float& lineHeight) const {
    const Text* text = textComponent_.Get();
    if (!text) return {};
    const std::vector<TextShaper::CaretStop> stops = text->CaretStops(first, last);
    lineHeight = stops.empty() ? 0 : stops.front().height;
    std::vector<engine::Vec2> points;
    points.reserve(stops.size());
    for (const TextShaper::CaretStop& stop : stops) points.push_back(stop.bottom);
    return points;
}

std::optional<std::size_t> InputField::BoundaryAt(engine::Vec2 screenPoint,
                                                  bool characterUnder) const {
    float lineHeight = 0;
    const std::vector<engine::Vec2> stops = StopPoints(0, SIZE_MAX, lineHeight);
    const Text* text = textComponent_.Get();
    if (stops.empty() || !text) return std::nullopt;
    const std::optional<engine::Vec2> local = ScreenToLocal(text->GetElement(), screenPoint);
    if (!local) return std::nullopt;
    // The nearest line first, then the nearest boundary on it.
    auto lineDistance = [&](engine::Vec2 stop) {
        return std::abs(local->y - (stop.y + lineHeight / 2));
    };
    std::size_t best = 0;
    for (std::size_t i = 1; i < stops.size(); ++i) {
        const float dy = lineDistance(stops[i]) - lineDistance(stops[best]);
        if (dy < -0.5f ||
            (dy <= 0.5f && std::abs(local->x - stops[i].x) < std::abs(local->x - stops[best].x)))
            best = i;
    }
    if (characterUnder) {
        const bool leftOfBoundary =
            best > 0 && local->x < stops[best].x && stops[best - 1].y == stops[best].y;
        if (leftOfBoundary || best + 1 == stops.size()) best = best > 0 ? best - 1 : 0;
    }
    // During a composition the stops count the shown text; a press then leaves the caret alone.
    return std::min(best, text_.Length());
}

engine::Rect InputField::CaretScreenRect() const {
    float lineHeight = 0;
    const std::size_t caret =
        composition_.empty() ? selection_.caret : selection_.Start() + compositionCursor_;
    const std::vector<engine::Vec2> stops = StopPoints(caret, caret, lineHeight);
    if (stops.empty()) return WorldBounds(GetElement());
    const engine::Vec2 at = stops.front();
    return BoundsOf(CornersOf({at.x - caretWidth_ / 2, at.y, caretWidth_, lineHeight},
                              WorldTransform(textComponent_->GetElement())));
}

void InputField::UpdateOverlay() {
    InputFieldOverlay* overlay = overlay_.Get();
    if (!overlay) return;
    std::vector<Shape> shapes;
    if (IsFocused()) {
        const engine::Element& space = overlay->GetElement();
        const engine::Rect field = space.LocalRect();
        // A selection or a composition from `start` to `end`, and the caret on one of their
        // stops: those are all the stops the overlay needs.
        const std::size_t start = selection_.Start();
        const bool composing = !composition_.empty();
        const std::size_t end = composing ? start + CharacterCount(composition_) : selection_.End();
        const std::size_t caret = composing ? start + compositionCursor_ : selection_.caret;
        float lineHeight = 0;
        std::vector<engine::Vec2> stops = StopPoints(start, std::max(end, caret), lineHeight);
        if (!stops.empty()) {
            // From the text's space into the overlay's, which may be scaled differently.
            const std::optional<Affine2D> toOverlay = WorldTransform(space).Inverse();
            if (!toOverlay) return;
            const Affine2D map = *toOverlay * WorldTransform(textComponent_->GetElement());
            lineHeight *= std::abs(map.d);
            for (engine::Vec2& stop : stops) stop = map.Apply(stop);
        }
        // Stop i is stops[i - start].
        auto spans = [&](float height, engine::Color color) {
            for (std::size_t i = 0; i < end - start && i + 1 < stops.size(); ++i)
                if (stops[i].y == stops[i + 1].y)
                    shapes.push_back({Span(stops[i], stops[i + 1], height), color});
        };
        if (composing)
            spans(caretWidth_ / 2, caretColor_);
        else if (!selection_.Empty())
            spans(lineHeight, selectionColor_);
        const bool caretShown = std::fmod(blinkTime_, kBlinkPeriod) < kBlinkPeriod / 2;
        if (caretShown && caret - start < stops.size()) {
            const engine::Vec2 at = stops[caret - start];
            shapes.push_back(
                {{at.x - caretWidth_ / 2, at.y, caretWidth_, lineHeight}, caretColor_});
        }
        shapes.push_back({{field.x, field.y, field.width, caretWidth_}, focusColor_});
    }
    overlay->SetShapes(std::move(shapes));
}

void InputField::ScrollTextTo(float scroll) {
    Text* text = textComponent_.Get();
    if (!text || text->GetElement().Parent() != &GetElement() || scroll == scroll_) return;
    engine::Element& shown = text->GetElement();
    shown.SetAnchoredPosition(shown.Rect().anchoredPosition + engine::Vec2{0, scroll - scroll_});
    scroll_ = scroll;
}

void InputField::KeepCaretInView() {
    const Text* text = textComponent_.Get();
    if (!text || text->GetElement().Parent() != &GetElement()) return;
    // While an input method composes, its cursor is the caret the overlay draws.
    const std::size_t caret =
        composition_.empty() ? selection_.caret : selection_.Start() + compositionCursor_;
    float lineHeight = 0;
    const std::vector<engine::Vec2> stops = StopPoints(caret, caret, lineHeight);
    if (stops.empty()) return;
    // The text's own space is the field's moved by the text's position (neither is turned).
    const float bottom = stops.front().y + text->GetElement().LocalPosition().y;
    const engine::Rect field = GetElement().LocalRect();
    // The last line keeps clear of the focus line along the bottom edge, by as much as a line
    // centred in the field would.
    const float floor = field.y + std::clamp((field.height - lineHeight) / 2, 0.0f, lineHeight / 4);
    float scroll = scroll_;
    if (bottom < floor) scroll += floor - bottom;
    if (bottom + lineHeight > field.y + field.height)
        scroll -= bottom + lineHeight - (field.y + field.height);
    ScrollTextTo(std::max(scroll, 0.0f));
}

void InputField::OnLateFrame(float dt) {
    if (!IsFocused()) return;
    // In the background (a window without the focus) the caret stands still.
    if (GetEngine().ApplicationPaused())
        blinkTime_ = 0;
    else
        blinkTime_ += dt;
    KeepCaretInView();
    UpdateOverlay();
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

// Describe hands the reference over directly, without the setter. Running the setter here turns
// tag parsing off for a stored component and shows the stored text.
void InputField::OnCreate() { SetTextComponent(textComponent_.Get()); }

void InputField::OnDisable() {
    // The focus goes before the base class is disabled, so the keys stop coming here; a focused
    // field raises onEndEdit from within this call.
    DeactivateInputField();
    Selectable::OnDisable();
}

void InputField::Describe(engine::PropertyIO& io) {
    static constexpr std::array<std::string_view, 4> kTypes = {"Standard", "IntegerNumber",
                                                               "DecimalNumber", "Alphanumeric"};
    Selectable::Describe(io);
    std::string text = text_.Str();
    io.Field("text", text);
    if (text != text_.Str()) text_.Assign(std::move(text));
    io.Field("characterLimit", characterLimit_);
    EnumField(io, "contentType", contentType_, kTypes);
    io.Ref("textComponent", textComponent_);
    io.Ref("placeholder", placeholder_);
    io.Field("caretColor", caretColor_);
    io.Field("selectionColor", selectionColor_);
    io.Field("focusColor", focusColor_);
    io.Field("caretWidth", caretWidth_);
}

}  // namespace zephyl::ui
