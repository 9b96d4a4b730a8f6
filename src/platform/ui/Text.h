#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/ui/Alignment.h"
#include "platform/ui/Graphic.h"
#include "platform/ui/RichText.h"
#include "platform/ui/TextShaper.h"

namespace zephyl::ui {

// A text in one font size and alignment. With rich text on (the default),
// colour tags in the string are parsed into runs; GetText() always answers
// the string exactly as it was set, tags included.
class Text : public Graphic {
public:
    static constexpr std::string_view kTypeName = "Text";

    const std::string& GetText() const { return text_; }
    void SetText(std::string text);
    int GetFontSize() const { return fontSize_; }
    void SetFontSize(int size);
    Alignment GetAlignment() const { return alignment_; }
    void SetAlignment(Alignment alignment);
    bool IsRichText() const { return richText_; }
    void SetRichText(bool rich);
    // What a text too long for its rect does: runs on past it ("Overflow", the default), or
    // keeps the lines that fit and ends the last in "…" ("Ellipsis"), for texts that come from
    // outside (a server's titles and names) and must stay in their boxes.
    enum class Overflow { Overflow, Ellipsis };
    Overflow GetOverflow() const { return overflow_; }
    void SetOverflow(Overflow overflow);

    // The height of the lines the text lays out to at its element's width, from
    // the top of the first to the bottom of the last; none without a text shaper.
    std::optional<float> PreferredHeight() const;
    // Where a caret stands between the characters of the text as it is drawn: the stops
    // numbered `first` to `last` (see TextShaper::CaretStops); none without a text shaper.
    std::vector<TextShaper::CaretStop> CaretStops(std::size_t first, std::size_t last) const;

    // The string as drawn: colour runs with the tags taken out (one run in the
    // text's colour when rich text is off).
    const std::vector<TextRun>& Runs() const;
    std::string PlainText() const;

    void Describe(engine::PropertyIO& io) override;

protected:
    // A long text's mesh holds the lines near the part of it that can be seen, and is built
    // again when the text moves (scrolled in a field or a list) past them.
    void PopulateMesh(VertexBuffer& buffer) override;
    bool ShowsBeyondMesh() const override;

private:
    // The part of the text's own space that shows on the screen; none when it cannot be told.
    std::optional<engine::Rect> SeenPart() const;
    // What the shaper is asked about the text, its layout kept in `layout_` (or, with `keep`
    // false, not kept).
    TextShaper::Request RequestFor(bool ellipsis, std::optional<engine::Rect> visible,
                                   bool keep = true) const;

    std::string text_;
    int fontSize_ = 40;
    Alignment alignment_ = Alignment::UpperLeft;
    bool richText_ = true;
    Overflow overflow_ = Overflow::Overflow;
    mutable std::vector<TextRun> runs_;
    mutable bool runsValid_ = false;
    mutable engine::Color runsColor_{};
    mutable std::uint64_t runsRevision_ = 0;  // counts the runs made
    // The shaper's layout of the text, kept for the next mesh or caret request.
    mutable std::unique_ptr<TextShaper::Memo> layout_;
    // The part of the text's space whose lines the mesh holds, when it does not hold them all,
    // and the part that showed when it was built.
    std::optional<engine::Rect> meshedPart_;
    std::optional<engine::Rect> seenWhenMeshed_;
};

}  // namespace zephyl::ui
