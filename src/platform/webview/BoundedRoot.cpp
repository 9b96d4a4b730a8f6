#include "platform/webview/BoundedRoot.h"

namespace zephyl::webview {

BoundedRoot::BoundedRoot(const std::shared_ptr<litehtml::document>& document,
                         const LayoutLimits& limits)
    : litehtml::html_tag(document), limits_(limits) {}

void BoundedRoot::init() {
    HoldTableSpans(shared_from_this());
    bound_ = BoundLayoutWork(shared_from_this(), limits_);
    // A document over the budget is refused: its tables need no grids.
    if (bound_.fits) litehtml::html_tag::init();
}

}  // namespace zephyl::webview
