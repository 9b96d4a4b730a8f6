#include "platform/webview/HtmlEngine.h"

#include <stdexcept>

#include "platform/render/FontLibrary.h"
#include "platform/webview/HtmlDocument.h"
#include "platform/webview/NestingDepth.h"
#include "platform/webview/WordBreaks.h"

namespace zephyl::webview {

HtmlEngine::HtmlEngine(std::shared_ptr<render::FontLibrary> fonts, LayoutLimits limits)
    : shared_(std::make_shared<Shared>(std::move(fonts), limits)) {}

HtmlEngine::~HtmlEngine() = default;

std::unique_ptr<ui::WebDocument> HtmlEngine::Parse(const std::string& html) {
    if (TagNestingDepth(html) > kMaxNesting || ParsedNestingDepth(html) > kMaxNesting)
        throw std::invalid_argument("the document nests deeper than " +
                                    std::to_string(kMaxNesting) + " elements; it is not shown");
    return std::make_unique<HtmlDocument>(shared_, KeepClosingPunctuationInside(html));
}

}  // namespace zephyl::webview
