/*
 * Fixes the rules of the JSON helpers, mostly as tables of a text and the result expected from it.
 * Parse turns text into a value or nothing, Serialize and TextOf turn values back into text, and
 * ReadInt32, ReadInt64 and Member look into a value and give nothing when it has the wrong kind.
 * None of the readers converts: a number in quotes is no number. The edges of the integer ranges
 * and of the nesting limit are tested on both sides.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <string>

#include "platform/json/Json.h"

namespace zephyl::json {
namespace {

// For texts that should parse. On a failure it marks the test as failed and goes on with a null
// value, since an ASSERT cannot be used in a function that returns something.
Json ParseOrFail(const std::string& text) {
    std::optional<Json> value = Parse(text);
    EXPECT_TRUE(value.has_value()) << text;
    return value.value_or(Json{});
}

TEST(JsonSerializeTest, NullTopLevelIsEmptyTextButNestedNullsStay) {
    // A null value alone gives no text at all, not "null", while inside an object or array it is
    // written out.
    EXPECT_EQ(Serialize(Json{}), "");
    EXPECT_EQ(Serialize(Json(nullptr)), "");
    EXPECT_EQ(Serialize(Json::object()), "{}");
    EXPECT_EQ(Serialize(Json::array()), "[]");
    EXPECT_EQ(Serialize(Json(0)), "0");
    EXPECT_EQ(Serialize(Json("")), "\"\"");
    EXPECT_EQ(Serialize(ParseOrFail(R"({ "a" : null, "b" : [ null ] })")),
              R"({"a":null,"b":[null]})");
}

TEST(JsonSerializeTest, KeepsNonAsciiTextAndReplacesInvalidUtf8) {
    Json value;
    value["key"] = "心动值";
    // 0xFF occurs nowhere in valid UTF-8; it comes out as the three bytes of U+FFFD and the rest
    // of the text is kept.
    value["broken"] = std::string("a\xff");
    EXPECT_EQ(Serialize(value), "{\"key\":\"心动值\",\"broken\":\"a\xEF\xBF\xBD\"}");
}

TEST(JsonObjectTest, KeepsInsertionOrderAndReplacesInPlace) {
    Json value;
    value["z"] = 1;
    value["a"] = 2;
    value["m"] = 3;
    // Assigning to a known key changes the value and keeps its place, so "a" stays second instead
    // of moving behind "m".
    value["a"] = "again";
    EXPECT_EQ(Serialize(value), R"({"z":1,"a":"again","m":3})");

    Json parsed = ParseOrFail(R"({"z":1,"a":2})");
    parsed["z"] = false;
    EXPECT_EQ(Serialize(parsed), R"({"z":false,"a":2})");
}

TEST(JsonReadInt32Test, CutsIntegersToTheirLow32Bits) {
    struct Case {
        const char* text;
        std::optional<int32_t> expected;
    };
    // The upper bits are dropped and the rest read as signed: 4294967297 is 2^32 + 1 and gives 1,
    // 2147483648 has just the sign bit set and gives INT32_MIN, and -2147483649 wraps to
    // 2147483647. 1.0 and 1e2 are whole in value but written as fractions or with an exponent, so
    // they give nothing.
    const Case cases[] = {
        {"0", 0},
        {"-1", -1},
        {"2147483647", 2147483647},
        {"2147483648", INT32_MIN},
        {"4294967295", -1},
        {"4294967297", 1},
        {"-2147483648", INT32_MIN},
        {"-2147483649", 2147483647},
        {"18446744073709551615", -1},
        {"-9223372036854775808", 0},
        {"1.0", std::nullopt},
        {"1e2", std::nullopt},
        {"\"5\"", std::nullopt},
        {"true", std::nullopt},
        {"null", std::nullopt},
        {"[1]", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadInt32(ParseOrFail(c.text)), c.expected) << c.text;
    }
    // Built in C++ instead of parsed, from an unsigned and a signed type; -4294967295 is 1 - 2^32,
    // so its low bits are 1.
    EXPECT_EQ(ReadInt32(Json(uint64_t{4294967297})), 1);
    EXPECT_EQ(ReadInt32(Json(int64_t{-4294967295})), 1);
}

TEST(JsonReadInt64Test, ReadsIntegersOf64SignedBitsWhole) {
    struct Case {
        const char* text;
        std::optional<int64_t> expected;
    };
    // Unlike ReadInt32 this does not wrap: 9223372036854775808, one above INT64_MAX, gives
    // nothing, not INT64_MIN.
    const Case cases[] = {
        {"4102444800", 4102444800},
        {"-1", -1},
        {"9223372036854775807", INT64_MAX},
        {"-9223372036854775808", INT64_MIN},
        {"9223372036854775808", std::nullopt},
        {"18446744073709551615", std::nullopt},
        {"4102444800.0", std::nullopt},
        {"\"4102444800\"", std::nullopt},
        {"null", std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ReadInt64(ParseOrFail(c.text)), c.expected) << c.text;
    }
}

TEST(JsonTextOfTest, GivesTheTextOfEachKindOfValue) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // A string gives its content without quotes or escapes, arrays and objects give compact JSON.
    // Null and the empty string both give "", so a caller cannot tell them apart by the text.
    const Case cases[] = {
        {R"("abc")", "abc"},
        {R"("")", ""},
        {R"("say \"hi\"")", R"(say "hi")"},
        {R"("中文")", "中文"},
        {"42", "42"},
        {"-7", "-7"},
        {"1.5", "1.5"},
        {"true", "true"},
        {"false", "false"},
        {"null", ""},
        {R"({ "a" : [1, "x"] })", R"({"a":[1,"x"]})"},
        {"[ ]", "[]"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(TextOf(ParseOrFail(c.text)), c.expected) << c.text;
    }
    EXPECT_EQ(TextOf(Json{}), "");
}

TEST(JsonMemberTest, FindsMembersOfObjectsOnly) {
    Json value = ParseOrFail(R"({"code":0,"data":{"name":"x"},"none":null})");
    ASSERT_NE(Member(value, "data"), nullptr);
    EXPECT_EQ(TextOf(*Member(*Member(value, "data"), "name")), "x");
    // A member that is there but null gives a pointer to a null value; a missing one gives a null
    // pointer. Callers have to check both.
    ASSERT_NE(Member(value, "none"), nullptr);
    EXPECT_TRUE(Member(value, "none")->is_null());
    EXPECT_EQ(Member(value, "missing"), nullptr);
    // The value searched is a temporary, so a pointer into it would not outlive the statement;
    // these lines just compare with nullptr.
    EXPECT_EQ(Member(ParseOrFail(R"(["code"])"), "code"), nullptr);
    EXPECT_EQ(Member(ParseOrFail(R"("code")"), "code"), nullptr);
    EXPECT_EQ(Member(Json{}, "code"), nullptr);
}

TEST(JsonParseTest, RejectsMalformedTextWithoutThrowing) {
    // One value with nothing but white space around it is accepted. Trailing commas, single
    // quotes, bare names, leading zeros, comments, a second value and invalid UTF-8 are each
    // refused.
    const char* malformed[] = {
        "",      "   ", "{",        R"({"a":})", "[1,]",    "{} x",    "'a'",
        "{a:1}", "nan", "\"\xff\"", "01",        "// c\n1", "[1] [2]", "\"unterminated",
    };
    for (const char* text : malformed) {
        EXPECT_EQ(Parse(text), std::nullopt) << text;
    }
    EXPECT_EQ(Serialize(ParseOrFail(" \n{\"a\":1}\t")), R"({"a":1})");
}

TEST(JsonParseTest, ATextNestedTooDeepIsRefusedWithoutExhaustingTheStack) {
    // nested(2, '[', ']') gives "[[]]".
    const auto nested = [](int depth, char open, char close) {
        return std::string(static_cast<std::size_t>(depth), open) +
               std::string(static_cast<std::size_t>(depth), close);
    };
    // As deep as the limit allows, in arrays and in objects.
    EXPECT_TRUE(Parse(nested(kMaxNesting, '[', ']')));
    // Objects need a name at every level, so they are built from the inside: two rounds give
    // {"a":{"a":1}}. The 1 in the middle adds no level.
    std::string objects = "1";
    for (int i = 0; i < kMaxNesting; ++i) objects = "{\"a\":" + objects + "}";
    EXPECT_TRUE(Parse(objects));
    // One more, and a hostile answer's 100,000 levels, give nothing.
    EXPECT_FALSE(Parse(nested(kMaxNesting + 1, '[', ']')));
    EXPECT_FALSE(Parse(nested(100000, '[', ']')));
    // The depth counts below a member too, not just from the start of the text.
    EXPECT_FALSE(Parse("{\"data\":" + nested(100000, '[', ']') + "}"));
    // Brackets in a string are text, after an escaped quote too.
    const std::string brackets = nested(kMaxNesting + 1, '[', ']');
    EXPECT_TRUE(Parse("[\"" + brackets + "\"]"));
    // The text is {"a\"[":"\\[[...]]"}. A count of levels that took the escaped quote for the end
    // of the name, or misread the escaped backslash, would count brackets that are text.
    EXPECT_TRUE(Parse("{\"a\\\"[\":\"\\\\" + brackets + "\"}"));
}

}  // namespace
}  // namespace zephyl::json
