/*
 * Checks, by a table of contents and expected results, which viewport contents ViewportWidth reads
 * as a width and which give none.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string_view>

#include "platform/webview/Viewport.h"

namespace zephyl::webview {
namespace {

TEST(ViewportTest, AWidthOfItsOwnIsReadAsAMobileBrowserReadsIt) {
    struct Case {
        std::string_view content;
        std::optional<int> width;
    };
    // A fraction is dropped, so 375.5 gives 375. `px` may follow the number, `em` may not. 50 and
    // 20000 are numbers too, but outside the accepted range.
    const Case cases[] = {
        {"width=device-width, initial-scale=1", std::nullopt},
        {"width=750", 750},
        {" initial-scale=1.0 ; WIDTH = 640 ", 640},
        {"width=750px,user-scalable=no", 750},
        {"width=375.5", 375},
        {"initial-scale=2", std::nullopt},
        {"width=50", std::nullopt},
        {"width=20000", std::nullopt},
        {"width=abc", std::nullopt},
        {"width=nan", std::nullopt},
        {"width=inf", std::nullopt},
        {"width=-750", std::nullopt},
        {"width=750em", std::nullopt},
        {"", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(ViewportWidth(c.content), c.width) << c.content;
}

}  // namespace
}  // namespace zephyl::webview
