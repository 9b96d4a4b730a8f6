#include <gtest/gtest.h>

#include "UiFixture.h"
#include "platform/ui/WebView.h"

namespace zephyl::ui {
namespace {

class WebViewTest : public testing_support::UiFixture {};

// Without an HTML engine (a build without the desktop) the view is laid out blank.
TEST_F(WebViewTest, InitialisedOnceLaidOutThenLoadsHtmlAsGiven) {
    WebView& web = Box(canvas, "web", {800, 1200}).AddComponent<WebView>();
    EXPECT_FALSE(web.IsInitialized());
    EXPECT_THROW(web.LoadHtml("<p>early</p>"), std::logic_error);
    Step();
    ASSERT_TRUE(web.IsInitialized());
    web.LoadHtml("<p>第一篇</p><script>x</script>");
    EXPECT_EQ(web.Html(), "<p>第一篇</p><script>x</script>");
    EXPECT_EQ(web.LoadCount(), 1u);
    Step();
    EXPECT_EQ(web.VisibleText(), "");
    EXPECT_TRUE(web.Layers().empty());
}

}  // namespace
}  // namespace zephyl::ui
