/*
 * Checks that ComposeReplies depends on nothing but style and message. One shared table of
 * messages, each picked for a different feature, is run through the styles that KnownStyles lists.
 * The tests go from repeatability, through the number and variety of replies, to how one style
 * varies with the message and what an unlisted style gets. Some tests pick messages by index, so
 * the order of the table matters.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "ReplyGenerator.h"

namespace zephyl::devserver {
namespace {

using Replies = std::vector<std::string>;

// Messages with each of the features the replies are keyed on.
const char* const kMessages[] = {
    "早上好呀",                      // greeting
    "今天加班好累啊，想你了",        // missing outweighs tired
    "哼，你昨天说好要给我打电话的",  // upset
    "在干嘛呢？怎么不回我消息",      // question
    "晚饭吃了吗😋",                   // daily, with an emoji
    "嗯",                            // short
    "今天路过那家我们第一次见面的咖啡店，店员居然还记得我们点过什么，突然好怀念那天",  // long
};

TEST(ReplyGeneratorTest, TheSameStyleAndMessageAlwaysGiveTheSameReplies) {
    for (std::string_view style : KnownStyles())
        for (const char* message : kMessages)
            EXPECT_EQ(ComposeReplies(style, message), ComposeReplies(style, message))
                << style << " / " << message;
}

TEST(ReplyGeneratorTest, EveryStyleAnswersTwoOrThreeDifferentRepliesInItsOwnVoice) {
    // Asserted rather than expected, because the next two lines index the list and would read past
    // its end if it were shorter.
    ASSERT_GE(KnownStyles().size(), 4u);
    EXPECT_EQ(KnownStyles()[0], "情场高手");
    EXPECT_EQ(KnownStyles()[1], "撒娇");
    std::set<std::string> firstReplies;
    for (std::string_view style : KnownStyles()) {
        for (const char* message : kMessages) {
            SCOPED_TRACE(std::string(style) + " / " + message);
            const Replies replies = ComposeReplies(style, message);
            // The one-character message gets two replies and the other six get three. The text is
            // repeated here, so it has to change together with its table entry.
            EXPECT_EQ(replies.size(), std::string_view(message) == "嗯" ? 2u : 3u);
            // A set drops duplicates, so equal sizes mean that no reply occurs twice within one
            // answer.
            EXPECT_EQ(std::set<std::string>(replies.begin(), replies.end()).size(), replies.size());
            for (const std::string& reply : replies) EXPECT_FALSE(reply.empty());
        }
        // Just the first reply to the upset message is collected; later replies are not compared
        // between styles.
        firstReplies.insert(ComposeReplies(style, kMessages[2])[0]);
    }
    // No two styles say the same thing to the same message.
    EXPECT_EQ(firstReplies.size(), KnownStyles().size());
}

TEST(ReplyGeneratorTest, TheRepliesFollowTheMessagesFeatures) {
    const std::string_view style = "温柔";
    // Every message above is answered differently from every other.
    std::set<Replies> answers;
    for (const char* message : kMessages) answers.insert(ComposeReplies(style, message));
    EXPECT_EQ(answers.size(), std::size(kMessages));

    const Replies withEmoji = ComposeReplies(style, kMessages[4]);
    for (const std::string& reply : withEmoji) EXPECT_TRUE(reply.ends_with("[拥抱]")) << reply;
    const Replies forLong = ComposeReplies(style, kMessages[6]);
    EXPECT_TRUE(forLong[0].starts_with("谢谢你说了这么多，")) << forLong[0];
    EXPECT_FALSE(forLong[1].starts_with("谢谢你说了这么多，")) << forLong[1];
}

TEST(ReplyGeneratorTest, AnUnknownStyleIsAnsweredInTheNeutralVoice) {
    for (const char* style : {"", "霸道总裁", "DouBao"}) {
        SCOPED_TRACE(style);
        const Replies replies = ComposeReplies(style, kMessages[0]);
        ASSERT_EQ(replies.size(), 3u);
        // Whole lists are compared, so the neutral voice may share a single reply with a listed
        // style but not its full answer.
        for (std::string_view known : KnownStyles())
            EXPECT_NE(replies, ComposeReplies(known, kMessages[0]));
    }
}

}  // namespace
}  // namespace zephyl::devserver
