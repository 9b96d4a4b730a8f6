#include <gtest/gtest.h>

#include <string>

#include "platform/crypto/Base64.h"
#include "platform/crypto/CryptoError.h"

namespace zephyl::crypto {
namespace {

Bytes BytesOf(std::string_view text) { return Bytes(text.begin(), text.end()); }

// The test vectors of RFC 4648.
TEST(Base64Test, EncodesAndDecodesTheRfc4648Vectors) {
    const std::pair<const char*, const char*> vectors[] = {
        {"", ""},
        {"f", "Zg=="},
        {"fo", "Zm8="},
        {"foo", "Zm9v"},
        {"foob", "Zm9vYg=="},
        {"fooba", "Zm9vYmE="},
        {"foobar", "Zm9vYmFy"},
    };
    for (const auto& [plain, encoded] : vectors) {
        SCOPED_TRACE(encoded);
        EXPECT_EQ(Base64Encode(BytesOf(plain)), encoded);
        EXPECT_EQ(Base64Decode(encoded), BytesOf(plain));
    }
}

TEST(Base64Test, RoundTripsEveryByteValueOnOneLine) {
    Bytes all(256 * 3);
    for (std::size_t i = 0; i < all.size(); ++i) {
        all[i] = static_cast<std::uint8_t>(i);
    }
    const std::string text = Base64Encode(all);
    EXPECT_EQ(text.find_first_of("\r\n"), std::string::npos);
    EXPECT_EQ(Base64Decode(text), all);
}

TEST(Base64Test, RefusesAnythingButCanonicalText) {
    for (const char* text : {
             "Zg",        // missing padding
             "Zg=",       // short padding
             "Z===",      // too much padding
             "====",      // padding only
             "Zm=v",      // padding inside a group
             "Zg==Zg==",  // padding before the end
             "Zh==",      // unused bits set: not what any encoder writes
             " Zm9v",     // white space around or inside
             "Zm9v\n",    //
             "Zm9vYmFy\r\n",
             "Zm 9",
             "Zm9-",  // URL-safe alphabet
             "Zm9_",
             "Zm9!",
         }) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Base64Decode(text), Base64FormatError);
    }
}

TEST(Base64Test, AnswersWrappedInLinesOrEndingInANewlineAreReadAsAStandardDecoderWould) {
    const Bytes foobar{'f', 'o', 'o', 'b', 'a', 'r'};
    EXPECT_EQ(Base64DecodeSkippingWhiteSpace("Zm9vYmFy\n"), foobar);
    EXPECT_EQ(Base64DecodeSkippingWhiteSpace("Zm9v\r\nYmFy\r\n"), foobar);
    EXPECT_EQ(Base64DecodeSkippingWhiteSpace(" Zm9v\tYmFy "), foobar);
    // A 76-character line break inside a long text.
    const Bytes long_(100, 'x');
    std::string wrapped = Base64Encode(long_);
    wrapped.insert(76, "\n");
    EXPECT_EQ(Base64DecodeSkippingWhiteSpace(wrapped), long_);
    for (const char* text : {"Zm9-", "Zg", "Zm 9", "Zh==", "Zg==Zg=="}) {
        SCOPED_TRACE(text);
        EXPECT_THROW(Base64DecodeSkippingWhiteSpace(text), Base64FormatError);
    }
}

}  // namespace
}  // namespace zephyl::crypto
