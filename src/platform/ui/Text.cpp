/*
 * Draws and measures a string by splitting it into coloured runs and passing them to the UI
 * system's TextShaper. Setters mark what they make stale, and Runs rebuilds the list when it is
 * next asked for. RequestFor builds the request shared by meshing, height measurement and caret
 * stops. A mesh may hold just the lines near the visible part; meshedPart_ remembers that part,
 * and ShowsBeyondMesh tells when the text has moved past it.
 */
#include "platform/ui/Text.h"

#include <cstdint>

#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/TextShaper.h"
#include "platform/ui/Transforms.h"
#include "platform/ui/UiSystem.h"

namespace zephyl::ui {

void Text::SetText(std::string text) {
    if (text_ == text) return;
    text_ = std::move(text);
    runsValid_ = false;
    SetVerticesDirty();
}

void Text::SetFontSize(int size) {
    if (fontSize_ == size) return;
    fontSize_ = size;
    // Size and alignment are not part of the runs, so these setters leave the runs valid and only
    // ask for a new mesh.
    SetVerticesDirty();
}

void Text::SetAlignment(Alignment alignment) {
    if (alignment_ == alignment) return;
    alignment_ = alignment;
    SetVerticesDirty();
}

void Text::SetRichText(bool rich) {
    if (richText_ == rich) return;
    richText_ = rich;
    runsValid_ = false;
    SetVerticesDirty();
}

// The colour is compared here because it is kept by the base class and baked into each run. The
// list is rebuilt in place, so a reference from an earlier call sees the new contents; the
// revision number is what tells a rebuilt list from an unchanged one.
const std::vector<TextRun>& Text::Runs() const {
    if (!runsValid_ || runsColor_ != GetColor()) {
        runsColor_ = GetColor();
        if (richText_) {
            runs_ = ParseRichText(text_, runsColor_);
        } else if (text_.empty()) {
            runs_.clear();
        } else {
            // Into the run's own storage: a field's long text is copied, not allocated, per edit.
            runs_.resize(1);
            runs_.front().text = text_;
            runs_.front().color = runsColor_;
        }
        runsValid_ = true;
        ++runsRevision_;
    }
    return runs_;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : Runs()) plain += run.text;
    return plain;
}

// Takes the screen, cut down to the element's clip if it has one, back into local space. For a
// rotated text the result is the box around the turned corners, so it can be larger than what
// shows. A transform without an inverse, such as a scale of zero, gives no answer.
std::optional<engine::Rect> Text::SeenPart() const {
    UiSystem& ui = UiSystem::Of(*this);
    const engine::Vec2 size = ui.GetEngine().Services().ScreenSize();
    engine::Rect seen{0, 0, size.x, size.y};
    if (const std::optional<engine::Rect> clip = ui.Drawing().ClipOf(GetElement()))
        seen = Intersect(seen, *clip);
    const std::optional<Affine2D> toLocal = WorldTransform(GetElement()).Inverse();
    if (!toLocal) return std::nullopt;
    return BoundsOf(CornersOf(seen, *toLocal));
}

void Text::PopulateMesh(VertexBuffer& buffer) {
    // Cleared before the early return, so a text without a mesh does not keep the limits of an
    // earlier one.
    meshedPart_.reset();
    TextShaper* shaper = UiSystem::Of(*this).Shaper();
    if (!shaper || text_.empty()) return;
    // A text that moved since its last mesh (scrolled in a list, raised in a field) may well move
    // on: a quarter of what shows more either way keeps it from being meshed every frame.
    const std::optional<engine::Rect> seen = SeenPart();
    std::optional<engine::Rect> meshed = seen;
    // A seen part at y 100 with height 400 becomes y 0 with height 600, which is 100 more at each
    // end. The first mesh has no earlier part to compare with and takes no margin.
    if (seen && seenWhenMeshed_ && seen->y != seenWhenMeshed_->y)
        meshed =
            engine::Rect{seen->x, seen->y - seen->height / 4, seen->width, seen->height * 1.5f};
    seenWhenMeshed_ = seen;
    const TextShaper::Coverage coverage =
        shaper->Shape(RequestFor(overflow_ == Overflow::Ellipsis, meshed), buffer);
    // With full coverage meshedPart_ stays empty, and moving the text then never calls for a new
    // mesh on this account.
    if (coverage == TextShaper::Coverage::VisibleLines) meshedPart_ = meshed;
}

// After a mesh covering 0 to 600, a seen part of 150 to 550 is still inside, while 250 to 650
// reaches past the top and answers true.
bool Text::ShowsBeyondMesh() const {
    if (!meshedPart_) return false;
    const std::optional<engine::Rect> seen = SeenPart();
    // Lines are left out by their height alone.
    return seen && seen->height > 0 &&
           (seen->y < meshedPart_->y ||
            seen->y + seen->height > meshedPart_->y + meshedPart_->height);
}

// Measures from the top of the first line to the bottom of the last, with y pointing up. A first
// line with bottom -20 and height 20 and a last line with bottom -60 give 60. No shaper means no
// answer, while a text without caret stops has height 0.
std::optional<float> Text::PreferredHeight() const {
    TextShaper* shaper = UiSystem::Of(*this).Shaper();
    if (!shaper) return std::nullopt;
    // Every line counts, also those an ellipsis leaves out: that text keeps its own layout.
    const TextShaper::Request request =
        RequestFor(false, std::nullopt, overflow_ != Overflow::Ellipsis);
    const std::vector<TextShaper::CaretStop> first = shaper->CaretStops(request, 0, 0);
    const std::vector<TextShaper::CaretStop> last = shaper->CaretStops(request, SIZE_MAX, SIZE_MAX);
    if (first.empty() || last.empty()) return 0.0f;
    return first.front().bottom.y + first.front().height - last.front().bottom.y;
}

std::vector<TextShaper::CaretStop> Text::CaretStops(std::size_t first, std::size_t last) const {
    // The engine is checked first, so an element outside an engine gets an empty list without the
    // UI system being looked up.
    TextShaper* shaper = GetElement().GetEngine() ? UiSystem::Of(*this).Shaper() : nullptr;
    if (!shaper) return {};
    return shaper->CaretStops(RequestFor(overflow_ == Overflow::Ellipsis, std::nullopt), first,
                              last);
}

TextShaper::Request Text::RequestFor(bool ellipsis, std::optional<engine::Rect> visible,
                                     bool keep) const {
    // Runs must be called before runsRevision_ is read, since a rebuild raises the number.
    const std::vector<TextRun>& runs = Runs();
    return {runs,
            fontSize_,
            alignment_,
            GetElement().LocalRect(),
            ellipsis,
            visible,
            keep ? &layout_ : nullptr,
            runsRevision_};
}

void Text::SetOverflow(Overflow overflow) {
    if (overflow_ == overflow) return;
    overflow_ = overflow;
    SetVerticesDirty();
}

void Text::Describe(engine::PropertyIO& io) {
    Graphic::Describe(io);
    io.Field("text", text_);
    io.Field("fontSize", fontSize_);
    EnumField(io, "alignment", alignment_, kAlignmentNames);
    io.Field("richText", richText_);
    static constexpr std::array<std::string_view, 2> kOverflowNames{"Overflow", "Ellipsis"};
    EnumField(io, "overflow", overflow_, kOverflowNames);
    // The fields above are handed out directly and bypass the setters, so the runs can no longer
    // be relied on.
    runsValid_ = false;
}

}  // namespace zephyl::ui
