#pragma once

// litehtml's headers stay inside this module: only its sources see this one.
#include <litehtml.h>

#include <memory>

#include "platform/webview/HtmlEngine.h"
#include "platform/webview/LayoutWork.h"

namespace zephyl::webview {

// The root element of a document (its <html>): as litehtml initialises it, the document parsed
// and styled, it holds the spans of the document's cells and bounds its layout work, before the
// tables' grids are built.
class BoundedRoot final : public litehtml::html_tag {
public:
    BoundedRoot(const std::shared_ptr<litehtml::document>& document, const LayoutLimits& limits);

    void init() override;
    const LayoutBound& Bound() const { return bound_; }

private:
    LayoutLimits limits_;
    LayoutBound bound_;
};

}  // namespace zephyl::webview
