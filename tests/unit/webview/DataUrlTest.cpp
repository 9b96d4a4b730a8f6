/*
 * Compares addresses with the bytes they decode to, where nullopt stands for an address that is
 * refused.
 */
#include <gtest/gtest.h>

#include "platform/webview/DataUrl.h"

namespace zephyl::webview {
namespace {

TEST(DataUrlTest, DecodesBase64AndPercentEncodedPayloadsOnly) {
    struct Case {
        const char* url;
        std::optional<std::string> bytes;
    };
    // The "%3D" in the third case has to become '=' before the Base64 step. The refused ones have
    // a '%' without two hex digits, a character outside the Base64 alphabet, no comma before a
    // payload, or no data scheme.
    const Case cases[] = {
        {"data:image/png;base64,aGk=", "hi"},
        {"DATA:text/plain;BASE64,aG\n k=", "hi"},  // wrapped over lines in an attribute
        {"data:image/png;base64,aGk%3D", "hi"},
        {"data:,a%20b", "a b"},
        {"data:text/plain,100%", std::nullopt},
        {"data:image/png;base64,a!==", std::nullopt},
        {"data:image/png;base64", std::nullopt},
        {"https://example.com/a.png", std::nullopt},
        {"/local/a.png", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(DecodeDataUrl(c.url), c.bytes) << c.url;
}

}  // namespace
}  // namespace zephyl::webview
