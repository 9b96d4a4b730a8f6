#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "platform/engine/Geometry.h"
#include "platform/ui/Texture.h"

namespace zephyl::ui {

class PictureBudget;

// How many units of the app's 1080-unit canvas a CSS pixel takes: a phone of 1080 device pixels
// at 2.75 device pixels a CSS pixel, 393 CSS pixels wide, as phones of that width are.
inline constexpr float kPhoneUnitsPerCssPixel = 2.75f;

// Bold text is drawn twice, the second time this far to the right (the one font has no bold
// face); its words are that much wider.
inline float SyntheticBoldOffset(int fontSize) { return fontSize < 24 ? 1.0f : fontSize / 24.0f; }

// What a laid-out document paints, in painting order. Rects and font sizes are in the view's
// units (the document's CSS pixels scaled to the view) from the document's top-left corner,
// y downwards, as HTML engines count them.
struct WebBox {
    engine::Rect rect;
    engine::Color color;
};
// A long article paints some hundred thousand of these: the members are ordered, and the text's
// length and the font size kept narrow, so that the item takes 40 bytes.
struct WebWords {
    engine::Rect rect;  // the words' line box: the glyphs hang from its top
    engine::Color color;
    // The words of a line laid out one after another are one item: each glyph is placed after
    // the one before with this added (that of one before a word joiner, U+2060, carried over to
    // the glyph after it), so that it lands where the layout put it. Before the text, where it
    // takes no room of its own.
    float letterSpacing = 0;
    // The text, kept by the document with its painting: it holds until the document is laid out
    // again. Read and written through Text and SetText.
    const char* textData = nullptr;
    std::uint32_t textLength = 0;
    std::int16_t fontSize = 0;  // documents draw at 512 units at the most
    bool bold = false;
    bool italic = false;

    std::string_view Text() const { return {textData, textLength}; }
    void SetText(std::string_view text) {
        if (text.size() > std::numeric_limits<std::uint32_t>::max())
            throw std::length_error("painted words of more than 4 GiB");
        textData = text.data();
        textLength = static_cast<std::uint32_t>(text.size());
    }
};
struct WebMarker {
    enum class Shape { Disc, Circle, Square };
    engine::Rect rect;
    engine::Color color;
    Shape shape = Shape::Disc;
};
struct WebPicture {
    engine::Rect rect;  // where the whole picture goes
    engine::Rect clip;  // the part of it that shows
    // Which of the document's pictures it is; its pixels are the document's
    // (WebDocument::PicturePixels).
    std::uint32_t picture = 0;
};
// What follows is drawn only inside `rect` (a box with `overflow: hidden` and what it holds),
// or, without one, anywhere in the view again.
struct WebClip {
    std::optional<engine::Rect> rect;
};
using WebPaintItem = std::variant<WebBox, WebWords, WebMarker, WebPicture, WebClip>;
static_assert(sizeof(WebPaintItem) <= 48, "a long article paints a hundred thousand items");

// What loading one picture gave: its pixels, or none and one line saying why.
struct WebPictureLoad {
    std::shared_ptr<const Texture> picture;
    std::string error;
    // It may be had, but the picture budget has no room for it now: worth loading again once
    // the budget could make `roomNeeded`.
    bool noRoom = false;
    std::size_t roomNeeded = 0;
    // The size its header states, when it was read that far (0 when not).
    int width = 0;
    int height = 0;
};

// One HTML document, parsed once and laid out for a width. The web view owns it.
class WebDocument {
public:
    virtual ~WebDocument() = default;
    // Lays the document out for a view `width` units wide in which one CSS pixel is
    // `unitsPerCssPixel` units, as a phone's browser lays a page out at its width in CSS pixels
    // (a `<meta name="viewport">` width of the document's own instead, scaled to the view);
    // records what it paints and answers its height, in units.
    virtual float Layout(float width, float unitsPerCssPixel) = 0;
    virtual const std::vector<WebPaintItem>& Paint() const = 0;
    // The text the layout shows (nothing hidden, nothing of a script or of the head), each block
    // on a line of its own, white space collapsed. It may be made when first asked for after a
    // layout (as long as the document's text, and read by flows alone), and kept until the next;
    // VisibleTextMade tells whether it has been, so that it costs nothing to read.
    virtual const std::string& VisibleText() = 0;
    virtual bool VisibleTextMade() const = 0;
    // The pictures the document shows, numbered as its WebPicture items number them. Each is
    // either fetched by its address (https, or http to a loopback host) or carried in the
    // document itself (`data:`; its address empty), and decoded by DecodePicture.
    virtual std::size_t PictureCount() const = 0;
    virtual const std::string& PictureAddress(std::size_t picture) const = 0;
    // Whether the layout knows the picture's size, with or without its pixels.
    virtual bool PictureSized(std::size_t picture) const = 0;
    // Decodes a picture the document carries, within `budget`.
    virtual WebPictureLoad DecodePicture(std::size_t picture, PictureBudget& budget) = 0;
    // Gives a picture its pixels, or its size alone when it came without them; answers whether
    // the document must be laid out again (its size was not known). Taking its pixels back
    // (`TakeBackPicture`) keeps its size: its placeholder stands in its place.
    virtual bool SetPicture(std::size_t picture, const WebPictureLoad& load) = 0;
    virtual void TakeBackPicture(std::size_t picture) = 0;
    // A picture's pixels; none while it is still to come, has been taken back, or cannot be
    // had: a placeholder box takes its place.
    virtual std::shared_ptr<const Texture> PicturePixels(std::size_t picture) const = 0;
};

// Fetches the pictures documents name by address (the desktop installs one,
// UiSystem::SetWebPictures); without one they stay placeholders.
class WebPictureSource {
public:
    using Done = std::function<void(WebPictureLoad load)>;
    using Wanted = std::function<bool()>;
    virtual ~WebPictureSource() = default;
    // Calls `done` on the main loop, in a later frame, with what loading the picture gave. A
    // fetch no longer `wanted` (its document replaced) is dropped without an answer, before or
    // after its transfer.
    virtual void Fetch(const std::string& address, Done done, Wanted wanted) = 0;
};

// Makes documents from HTML text; never loads anything by address itself (a web view hands the
// pictures it names to a WebPictureSource). The desktop installs one
// into the UI (UiSystem::SetWebEngine); a build without it has web views that stay blank.
class WebEngine {
public:
    // A document's parse, laid aside to be run on another thread: it holds what it needs, so it
    // may run after the engine is gone.
    using Parsing = std::function<std::unique_ptr<WebDocument>()>;

    virtual ~WebEngine() = default;
    virtual std::unique_ptr<WebDocument> Parse(const std::string& html) = 0;
    // The HTML is shared, not copied: a document may keep it to lay itself out again.
    virtual Parsing ParseLater(std::shared_ptr<const std::string> html) = 0;
};

}  // namespace zephyl::ui
