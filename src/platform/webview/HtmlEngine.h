#pragma once

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

#include "platform/ui/WebDocument.h"

namespace zephyl::render {
class FontLibrary;
}

namespace zephyl::webview {

// How much work laying a document out may take. Tables and other boxes that lay their content
// out more than once (floats, inline blocks, boxes placed absolutely) multiply the work with
// their nesting: they nest as such at most `maxBoxNesting` deep, and less where the work would
// be over `workSteps` (steps of about ten nanoseconds, see LayoutWork.h: the budget is half a
// second or so, an article of 1 MiB takes 29 million); deeper ones are laid out as plain blocks.
// A document over the budget even with every such box laid out plainly is refused
// (std::invalid_argument).
//
// A document over `stretchesAbove` bytes whose blocks allow it is laid out a stretch of blocks
// of about `stretchBytes` at a time, each as a document of its own that goes once its painting
// is recorded (see BlockStretches.h), so that litehtml never holds more than a stretch: the
// budget then bounds each stretch.
struct LayoutLimits {
    std::size_t maxBoxNesting = 8;
    std::size_t workSteps = 50'000'000;
    std::size_t stretchesAbove = 64 * 1024;
    std::size_t stretchBytes = 32 * 1024;
};

// The desktop's web engine: litehtml parses a document and lays it out, measuring text with the
// face the renderer draws (so the glyphs land where the layout put them), and records its
// painting for the web view. Pictures come from `data:` addresses or, by address, from the web
// view's picture source (placeholders until they come); nothing else is fetched (no style
// sheet, font or frame), no script is run, a tapped link opens nothing.
//
// Documents share the engine's fonts and style and keep them alive, so a document may outlive
// the engine that made it. Documents from ParseLater may be made, laid out and destroyed on any
// thread, one at a time (each holds its fonts' lock meanwhile).
class HtmlEngine final : public ui::WebEngine {
public:
    // Documents start from this font size (CSS pixels, as a phone's browser) and the user-agent
    // style.
    static constexpr int kBaseFontSize = 16;
    // Deeper documents are refused (std::invalid_argument): litehtml would exhaust the stack.
    static constexpr std::size_t kMaxNesting = 256;

    using OpenFonts = std::function<std::shared_ptr<render::FontLibrary>()>;
    // Documents parsed on the loop measure with `fonts`, those parsed for another thread
    // (ParseLater) with fonts `openForThreads` opens for each piece of work on them (a parse, a
    // layout, their text made) and lets go of after it, so that the UI may go on drawing with
    // `fonts` meanwhile; without it, with `fonts` too, which must then be the engine's alone.
    explicit HtmlEngine(std::shared_ptr<render::FontLibrary> fonts, LayoutLimits limits = {},
                        OpenFonts openForThreads = {});
    ~HtmlEngine() override;

    std::unique_ptr<ui::WebDocument> Parse(const std::string& html) override;
    Parsing ParseLater(std::shared_ptr<const std::string> html) override;

    struct Shared;

private:
    std::shared_ptr<Shared> shared_;
    LayoutLimits limits_;
    OpenFonts openForThreads_;
    std::shared_ptr<Shared> offLoop_;
};

}  // namespace zephyl::webview
