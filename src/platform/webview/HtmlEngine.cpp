/*
 * Turns HTML text into laid-out-ready documents, either at once or through a closure run later.
 * Both routes end in the same nesting check and HtmlDocument construction, and differ in which
 * Shared state the document holds on to.
 */
#include "platform/webview/HtmlEngine.h"

#include <stdexcept>

#include "platform/render/FontLibrary.h"
#include "platform/webview/HtmlDocument.h"
#include "platform/webview/NestingDepth.h"

namespace zephyl::webview {

// limits_ and openForThreads_ are kept because the second Shared is built only at the first
// ParseLater.
HtmlEngine::HtmlEngine(std::shared_ptr<render::FontLibrary> fonts, LayoutLimits limits,
                       OpenFonts openForThreads)
    : shared_(std::make_shared<Shared>(std::move(fonts), limits)),
      limits_(limits),
      openForThreads_(std::move(openForThreads)) {}

HtmlEngine::~HtmlEngine() = default;

namespace {
std::unique_ptr<ui::WebDocument> ParseWith(const std::shared_ptr<HtmlEngine::Shared>& shared,
                                           std::shared_ptr<const std::string> html) {
    // Either depth alone refuses the document: 256 passes, 257 throws, before litehtml sees the
    // HTML.
    if (TagNestingDepth(*html) > HtmlEngine::kMaxNesting ||
        ParsedNestingDepth(*html) > HtmlEngine::kMaxNesting)
        throw std::invalid_argument("the document nests deeper than " +
                                    std::to_string(HtmlEngine::kMaxNesting) +
                                    " elements; it is not shown");
    return std::make_unique<HtmlDocument>(shared, std::move(html));
}
}  // namespace

std::unique_ptr<ui::WebDocument> HtmlEngine::Parse(const std::string& html) {
    return ParseWith(shared_, std::make_shared<const std::string>(html));
}

// Sets offLoop_ without a lock, so calls must not overlap.
ui::WebEngine::Parsing HtmlEngine::ParseLater(std::shared_ptr<const std::string> html) {
    // The fonts for work on other threads are opened for each piece of it: most documents are
    // short and parsed on the loop, and the face's tables take megabytes.
    if (!offLoop_)
        offLoop_ =
            openForThreads_ ? std::make_shared<Shared>(nullptr, limits_, openForThreads_) : shared_;
    // Captures no `this`, so it may run after the engine is gone; a refusal throws when it runs,
    // not here.
    return [shared = offLoop_, html = std::move(html)] { return ParseWith(shared, html); };
}

}  // namespace zephyl::webview
