/*
 * Calls from C++ into a running Java test class through JniHost::Call, which takes a method name
 * and texts and gives back a text or nothing. Java keeps a record of its latest call, which
 * LastCall reads back, so a test sees both the answer and what arrived. Two kinds of failure are
 * kept apart: trouble in Java, such as an exception or a missing method, becomes no answer and a
 * warning, while a wrong use by the C++ caller throws.
 */
#include <gtest/gtest.h>

#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TestJavaVm.h"
#include "bridge/jni/JniHost.h"
#include "platform/engine/EngineLog.h"

namespace zephyl::jni {
namespace {

using Args = std::vector<std::string>;

class JniHostTest : public ::testing::Test {
protected:
    std::optional<std::string> Call(std::string_view method, const Args& args = {}) {
        return host.Call(method, args);
    }
    // Gives the call before this one, as the method name and its arguments joined by "|"; asking
    // does not replace the record.
    std::string LastCall() { return Call("lastCall").value_or("<none>"); }

    JavaVM& vm = testing_support::TestJavaVm();  // before the host, which needs it
    // Declared before the log, whose callback writes here, and the log before the host that uses
    // it. Lines of other levels are dropped.
    std::vector<std::string> warnings;
    engine::EngineLog log{[this](engine::EngineLog::Level level, std::string_view line) {
        if (level == engine::EngineLog::Level::Warning) warnings.emplace_back(line);
    }};
    JniHost host{log};
};

TEST_F(JniHostTest, EveryHostMethodIsCalledByNameWithItsArgumentsAndAnswersItsText) {
    struct Case {
        const char* method;
        Args args;
        // Empty when the method gives no text back, which is no failure: the table must end
        // without a warning.
        std::optional<std::string> answer;
        std::string seenByJava;
    };
    // The rows share one Java host, and getTextToClipboard expects the text that
    // copyTextToClipboard sent just before it, so keep these two in order.
    const Case cases[] = {
        {"saveData",
         {R"({"key":"Authorization","value":"Bearer t"})"},
         std::nullopt,
         R"(saveData|{"key":"Authorization","value":"Bearer t"})"},
        {"getPhoneInfo", {}, std::nullopt, "getPhoneInfo"},
        {"openLoginAuth", {}, std::nullopt, "openLoginAuth"},
        {"agreePrivateInfo", {}, std::nullopt, "agreePrivateInfo"},
        {"getAndroidId", {}, "java-android-id", "getAndroidId"},
        {"isKeyboardEnabled", {}, "1", "isKeyboardEnabled"},
        {"isKeyboardSelected", {}, "0", "isKeyboardSelected"},
        {"enableKeyBoard", {}, std::nullopt, "enableKeyBoard"},
        {"selectKeyBoard", {}, std::nullopt, "selectKeyBoard"},
        {"copyTextToClipboard", {"想你了"}, std::nullopt, "copyTextToClipboard|想你了"},
        {"getTextToClipboard", {}, "想你了", "getTextToClipboard"},
        {"wechatPayApp",
         {R"({"prepayid":"wx1"})"},
         std::nullopt,
         R"(wechatPayApp|{"prepayid":"wx1"})"},
        {"alipayV2", {"app_id=1&sign=x"}, std::nullopt, "alipayV2|app_id=1&sign=x"},
        {"alipayMiniApp",
         {R"({"trade_no":"7"})"},
         std::nullopt,
         R"(alipayMiniApp|{"trade_no":"7"})"},
        {"join", {"first", "second"}, "first+second", "join|first|second"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method);
        EXPECT_EQ(Call(c.method, c.args), c.answer);
        EXPECT_EQ(LastCall(), c.seenByJava);
    }
    EXPECT_TRUE(warnings.empty());
}

TEST_F(JniHostTest, TextsCrossAsUtf16SoEmojiNulAndBrokenBytesSurvive) {
    struct Case {
        std::string sent;
        std::string answered;  // the length in UTF-16 units, ":", the text as Java had it
    };
    // Each broken byte becomes a U+FFFD of its own: the three bytes of the encoded surrogate count
    // 3, the two of the cut-off character 2. The NUL row states its lengths, since a plain literal
    // would end at the NUL; its answer is five bytes, "3", ":", "a", NUL and "b".
    const Case cases[] = {
        {"", "0:"},
        {"中文😘", "4:中文😘"},  // the emoji is a surrogate pair
        {std::string("a\0b", 3), std::string("3:a\0b", 5)},
        {"ok\xff", "3:ok\xEF\xBF\xBD"},                              // a stray byte becomes U+FFFD
        {"\xED\xA0\x80", "3:\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD"},  // an encoded surrogate
        {"\xE4\xB8", "2:\xEF\xBF\xBD\xEF\xBF\xBD"},                  // a cut-off character
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answered);
        EXPECT_EQ(Call("describe", {c.sent}), c.answered);
    }
    // The way back from Java. The literal is split because "b" is a hex digit and would otherwise
    // be read as part of the escape before it.
    EXPECT_EQ(Call("brokenText"),
              "a\xEF\xBF\xBD"
              "b😘");
}

TEST_F(JniHostTest, AFailingOrMissingMethodIsNoAnswerWithOneWarningAndTheNextCallWorks) {
    EXPECT_EQ(Call("failing"), std::nullopt);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("failing"), std::string::npos);
    // The warning names the method and the exception's class, enough to find the cause without its
    // text, which might hold a user's data.
    EXPECT_NE(warnings[0].find("java.lang.IllegalStateException"), std::string::npos);
    EXPECT_EQ(warnings[0].find("not ready"), std::string::npos) << "the message stays in Java";

    EXPECT_EQ(Call("noSuchMethod"), std::nullopt);
    EXPECT_EQ(Call("describe"), std::nullopt);  // no such signature
    // One for the exception, one for the unknown name and one for describe without its argument.
    EXPECT_EQ(warnings.size(), 3u);

    // Works only if the earlier exceptions were cleared, as JNI allows hardly any call while one
    // is pending.
    EXPECT_EQ(Call("getAndroidId"), "java-android-id");
    EXPECT_THROW(Call("join", {"1", "2", "3"}), std::invalid_argument);
}

TEST_F(JniHostTest, AMethodOfTheContractIsHeldToItsArgumentCountBeforeJavaSeesIt) {
    EXPECT_EQ(Call("getAndroidId"), "java-android-id");
    EXPECT_THROW(Call("getAndroidId", {"unexpected"}), std::invalid_argument);
    EXPECT_THROW(Call("saveData"), std::invalid_argument);
    // Still the first call of this test: the two refused ones did not reach Java, and they threw
    // instead of warning.
    EXPECT_EQ(LastCall(), "getAndroidId");
    EXPECT_TRUE(warnings.empty());
}

TEST_F(JniHostTest, AThreadOfOurOwnIsAttachedForItsCallsAndDetachedWhenItEnds) {
    std::optional<std::string> answer;
    std::optional<std::string> attachedDuring;
    // A new C++ thread is unknown to the VM until its first Call attaches it. It counts itself by
    // name while attached; after the join the count is 0, so its end detached it. The join also
    // makes the two results readable without a lock.
    std::thread caller([&] {
        answer = Call("getAndroidId");
        attachedDuring = Call("threadsNamed", {"zephyl-native"});
    });
    caller.join();
    EXPECT_EQ(answer, "java-android-id");
    EXPECT_EQ(attachedDuring, "1");
    EXPECT_EQ(Call("threadsNamed", {"zephyl-native"}), "0");
}

TEST(JniHostLifetimeTest, OneHostAtATime) {
    testing_support::TestJavaVm();
    engine::EngineLog log;
    JniHost first(log);
    // The first is still in scope here; the refusal comes from the constructor, so no second
    // object exists.
    EXPECT_THROW(JniHost second(log), std::logic_error);
}

}  // namespace
}  // namespace zephyl::jni
