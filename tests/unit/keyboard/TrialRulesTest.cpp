/*
 * Checks the rules behind the keyboard trial without starting the app: building the chat request,
 * reading its answer, deciding whether the tour is wanted, laying out each tour step and finding
 * the style of a button. The rules are plain functions, so most tests walk a table of inputs and
 * expected results. Only the style test needs a small tree of elements.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>

#include "platform/engine/Element.h"
#include "platform/json/Json.h"
#include "platform/ui/Text.h"
#include "screens/keyboard/TrialRules.h"

namespace zephyl {
namespace {

// The whole text is compared, so order and types count: prompt_id is a number, and an empty
// content is sent as "" rather than left out.
TEST(TrialRulesTest, TheChatCompletionBodyHasItsFourMembersInOrder) {
    EXPECT_EQ(json::Serialize(ChatCompletionBody("撒娇", "在吗")),
              R"({"category":"DouBao","prompt_id":1,"lang_style":"撒娇","content":"在吗"})");
    EXPECT_EQ(json::Serialize(ChatCompletionBody("情场高手", "")),
              R"({"category":"DouBao","prompt_id":1,"lang_style":"情场高手","content":""})");
}

// Failed means the text parsed but holds no usable reply; Unreadable means it did not parse. The
// screen ends the tour on the first and stays as it was on the second. The code has to be the
// number 0, so "0" as text fails, while a first reply of 7 is accepted as "7".
TEST(TrialRulesTest, AnAnswerGivesItsFirstReplyFailsOrCannotBeRead) {
    using K = ChatAnswer::Kind;
    struct Case {
        const char* answer;
        K kind;
        const char* reply;
    };
    const Case cases[] = {
        {R"({"code":0,"data":{"content":["第一条","第二条"]}})", K::Reply, "第一条"},
        {R"({"code":0,"msg":"ok","data":{"content":[7]}})", K::Reply, "7"},
        {R"({"code":2001,"data":{"content":["x"]}})", K::Failed, ""},
        {R"({"code":"0","data":{"content":["x"]}})", K::Failed, ""},
        {R"({"data":{"content":["x"]}})", K::Failed, ""},
        {R"({"code":0})", K::Failed, ""},
        {R"({"code":0,"data":{}})", K::Failed, ""},
        {R"({"code":0,"data":{"content":[]}})", K::Failed, ""},
        {R"({"code":0,"data":{"content":"x"}})", K::Failed, ""},
        {R"([1,2])", K::Failed, ""},
        {"not json", K::Unreadable, ""},
        {"", K::Unreadable, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        const ChatAnswer read = ReadChatAnswer(c.answer);
        EXPECT_EQ(read.kind, c.kind);
        EXPECT_EQ(read.reply, c.reply);
    }
}

// The comparison is exact: " 1" is not trimmed and "true" does not count, so both still want the
// tour, as does a missing value.
TEST(TrialRulesTest, TheTourIsDoneOnlyWithTheStoredOneAndShowsTheHeartbeat) {
    EXPECT_FALSE(TourWanted("1"));
    for (const std::optional<std::string>& other :
         {std::optional<std::string>(), std::optional<std::string>("0"),
          std::optional<std::string>("true"), std::optional<std::string>(" 1")})
        EXPECT_TRUE(TourWanted(other)) << other.value_or("nothing stored");
    EXPECT_EQ(TourHeartbeatText(std::nullopt), "0%");
    EXPECT_EQ(TourHeartbeatText("55"), "55%");
}

// A layout written as one letter a view, in the order of TourView: S shown, H hidden, - kept.
std::string Letters(const TourLayout& layout) {
    std::string letters;
    // Absence is tested before the value is read, because a view that is kept has no value to
    // read, while a stored false means hidden.
    for (const std::optional<bool>& view : layout) letters += !view ? '-' : *view ? 'S' : 'H';
    return letters;
}

// The user's sex matters at step 1 only, and a sex that is neither 0 nor 1, or is missing, hides
// both variants. The button variant is picked there while get is still hidden; step 2 shows get
// and keeps that choice.
TEST(TrialRulesTest, EachStepShowsHidesAndKeepsItsViews) {
    struct Case {
        std::int32_t step;
        std::optional<std::int32_t> gender;
        // top copy paste bottom bottom_boy bottom_girl get getboy getgirl send end
        const char* layout;
    };
    // The string pieces follow the groups of views: four, two, three and two letters. For step 1
    // and sex 0, "HS" hides bottom_boy and shows bottom_girl, and "HHS" leaves only getgirl shown.
    const Case cases[] = {
        {0, 1,
         "SSHH"
         "--"
         "H--"
         "H-"},
        {1, 1,
         "-HSS"
         "SH"
         "HSH"
         "H-"},
        {1, 0,
         "-HSS"
         "HS"
         "HHS"
         "H-"},
        {1, 2,
         "-HSS"
         "HH"
         "HHH"
         "H-"},
        {1, std::nullopt,
         "-HSS"
         "HH"
         "HHH"
         "H-"},
        {2, 0,
         "-HHS"
         "--"
         "S--"
         "H-"},
        {3, 1,
         "-HH-"
         "--"
         "H--"
         "S-"},
        {4, 0,
         "-HH-"
         "--"
         "H--"
         "HS"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("step " + std::to_string(c.step) + " gender " +
                     (c.gender ? std::to_string(*c.gender) : "none"));
        const std::optional<TourLayout> layout = TourStepLayout(c.step, c.gender);
        // Stops the test here, since the next line dereferences the layout.
        ASSERT_TRUE(layout);
        EXPECT_EQ(Letters(*layout), c.layout);
    }
    for (std::int32_t other : {-1, 5, 100}) EXPECT_FALSE(TourStepLayout(other, 1)) << other;
}

// The search goes from the button to icon, then shine, which has no text, then glyph, and ends
// there before label is reached. A text on the button itself wins over its children, and a tree
// without a text throws.
TEST(TrialRulesTest, AStyleIsTheFirstTextOnTheButtonOrBelowItDepthFirst) {
    engine::Element button("style");
    engine::Element& icon = button.CreateChild("icon");
    icon.CreateChild("shine");
    icon.CreateChild("glyph").AddComponent<ui::Text>().SetText("幽默");
    button.CreateChild("label").AddComponent<ui::Text>().SetText("not this one");
    EXPECT_EQ(StyleOf(button), "幽默");

    engine::Element labelled("labelled");
    labelled.AddComponent<ui::Text>().SetText("温柔");
    labelled.CreateChild("label").AddComponent<ui::Text>().SetText("not this one");
    EXPECT_EQ(StyleOf(labelled), "温柔");

    engine::Element bare("bare");
    bare.CreateChild("icon");
    EXPECT_THROW(StyleOf(bare), std::logic_error);
}

}  // namespace
}  // namespace zephyl
