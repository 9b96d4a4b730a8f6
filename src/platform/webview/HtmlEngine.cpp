#include "platform/webview/HtmlEngine.h"

#include "platform/render/FontLibrary.h"
#include "platform/webview/HtmlDocument.h"

namespace zephyl::webview {

HtmlEngine::HtmlEngine(std::unique_ptr<render::FontLibrary> fonts)
    : shared_(std::make_shared<Shared>(std::move(fonts))) {}

HtmlEngine::~HtmlEngine() = default;

std::unique_ptr<ui::WebDocument> HtmlEngine::Parse(const std::string& html) {
    return std::make_unique<HtmlDocument>(shared_, html);
}

}  // namespace zephyl::webview
