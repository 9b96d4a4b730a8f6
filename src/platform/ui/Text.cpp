#include "platform/ui/Text.h"

#include <cstdint>

#include "platform/engine/PropertyIO.h"
#include "platform/ui/EnumField.h"
#include "platform/ui/TextShaper.h"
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

const std::vector<TextRun>& Text::Runs() const {
    if (!runsValid_ || runsColor_ != GetColor()) {
        runsColor_ = GetColor();
        if (richText_) {
            runs_ = ParseRichText(text_, runsColor_);
        } else {
            runs_.clear();
            if (!text_.empty()) runs_.push_back({text_, runsColor_});
        }
        runsValid_ = true;
    }
    return runs_;
}

std::string Text::PlainText() const {
    std::string plain;
    for (const TextRun& run : Runs()) plain += run.text;
    return plain;
}

void Text::PopulateMesh(VertexBuffer& buffer) {
    TextShaper* shaper = UiSystem::Of(*this).Shaper();
    if (!shaper || text_.empty()) return;
    const bool ellipsis = overflow_ == Overflow::Ellipsis;
    shaper->Shape(
        {Runs(), fontSize_, alignment_, GetElement().LocalRect(), ellipsis, std::nullopt, &layout_},
        buffer);
}

std::optional<float> Text::PreferredHeight() const {
    TextShaper* shaper = UiSystem::Of(*this).Shaper();
    if (!shaper) return std::nullopt;
    // Every line counts, also those an ellipsis leaves out: that text keeps its own layout.
    const TextShaper::Request request{Runs(),
                                      fontSize_,
                                      alignment_,
                                      GetElement().LocalRect(),
                                      false,
                                      std::nullopt,
                                      overflow_ == Overflow::Ellipsis ? nullptr : &layout_};
    const std::vector<TextShaper::CaretStop> first = shaper->CaretStops(request, 0, 0);
    const std::vector<TextShaper::CaretStop> last = shaper->CaretStops(request, SIZE_MAX, SIZE_MAX);
    if (first.empty() || last.empty()) return 0.0f;
    return first.front().bottom.y + first.front().height - last.front().bottom.y;
}

std::vector<TextShaper::CaretStop> Text::CaretStops(std::size_t first, std::size_t last) const {
    TextShaper* shaper = GetElement().GetEngine() ? UiSystem::Of(*this).Shaper() : nullptr;
    if (!shaper) return {};
    return shaper->CaretStops({Runs(), fontSize_, alignment_, GetElement().LocalRect(),
                               overflow_ == Overflow::Ellipsis, std::nullopt, &layout_},
                              first, last);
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
    runsValid_ = false;
}

}  // namespace zephyl::ui
