#include <gtest/gtest.h>

#include <string>

#include "AccountPaths.h"
#include "AccountService.h"
#include "ChatService.h"
#include "DevServerFixture.h"
#include "LoopbackServer.h"
#include "ReplyGenerator.h"

namespace zephyl::devserver {
namespace {

using json::Json;

// Content is taken as any JSON value, so that tests can also send a number or leave it out.
Json ChatBody(const char* style, Json content) {
    return Json{{"category", "DouBao"},
                {"prompt_id", 1},
                {"lang_style", style},
                {"content", std::move(content)}};
}

class ChatCompletionTest : public DevServerFixture {
protected:
    // A signed-in app with its AES key, as the app is when it opens the keyboard trial.
    void StartSignedIn(std::string chatService = "") {
        // An empty address keeps the built-in reply generator. A test that names a service must
        // know its address by now, as it is passed at the start.
        StartServer(false, std::move(chatService));
        app_ = NewApp();
        ASSERT_EQ(app_->Post(kDeviceLogin, LoginBody("device-1")).Code(), 0);
        ASSERT_FALSE(app_->DesKey().empty());
    }
    // What the development endpoint lists for a device: status and the parsed array.
    std::pair<int, Json> ChatsOf(const std::string& device) {
        // Any status but 200 gives a null value in place of the array, so an unknown device can be
        // checked by its status alone.
        const auto [status, text] = app_->Get("/dev/chat-completions?device=" + device);
        return {status, status == 200 ? Json::parse(text) : Json()};
    }

    std::unique_ptr<AppLikeClient> app_;
};

TEST_F(ChatCompletionTest, TheRepliesComeBackPlainInTheCommonShapeAndTheBodyIsLogged) {
    StartSignedIn();
    const Json body = ChatBody("撒娇", "今天加班好累啊，想你了");
    const Exchange exchange = app_->PostPlain(kChatCompletion, body);
    ASSERT_EQ(exchange.status, 200);
    // Plain although the caller holds a key: the app reads the answer raw.
    ASSERT_TRUE(exchange.answer.is_object()) << "not plain JSON";
    EXPECT_EQ(exchange.Code(), kAnswerOk);
    // The expected replies are composed here a second time, so the comparison relies on the same
    // style and text giving the same replies.
    EXPECT_EQ(exchange.answer["data"]["content"],
              Json(ComposeReplies("撒娇", "今天加班好累啊，想你了")));

    // The log wraps each request as an object with a "body" member and holds exactly this one.
    EXPECT_EQ(ChatsOf("device-1"), std::make_pair(200, Json::array({Json{{"body", body}}})));
    EXPECT_EQ(ChatsOf("device-unknown").first, 404);
}

TEST_F(ChatCompletionTest, WhatTheEndpointRefuses) {
    StartSignedIn();
    struct Case {
        const char* what;
        Json content;
        std::int32_t code;
    };
    const Case cases[] = {
        {"an empty content", "", kChatEmptyContent},
        {"a content that is not a text", 42, kChatEmptyContent},
        {"no content at all", nullptr, kChatEmptyContent},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Json body = ChatBody("撒娇", c.content);
        // Null stands for a missing member here: it is removed, so the request has no "content" at
        // all.
        if (c.content.is_null()) body.erase("content");
        const Exchange exchange = app_->PostPlain(kChatCompletion, body);
        EXPECT_EQ(exchange.status, 200);
        EXPECT_EQ(exchange.Code(), c.code);
        EXPECT_FALSE(json::Member(exchange.answer["data"], "content"));
    }
    // None of the refused bodies was logged.
    EXPECT_EQ(ChatsOf("device-1").second, Json::array());

    // Without a known credential there is nobody to answer.
    app_->authorization = "Bearer unknown";
    // The credential is replaced after the log was checked, since the calls from here on are no
    // longer made as device-1.
    EXPECT_EQ(app_->PostPlain(kChatCompletion, ChatBody("撒娇", "你好")).Code(),
              kAnswerUnknownCredential);
    // The envelope is for the account calls: an encrypted body or one that is no JSON object is
    // a bad request.
    EXPECT_EQ(app_->Post(kChatCompletion, ChatBody("撒娇", "你好")).status, 400);
    // Valid JSON but an array, and sent without any credential. It is still a 400, so the shape of
    // the body is judged before the caller.
    EXPECT_EQ(app_->PostRaw(kChatCompletion, "[1]", {}).status, 400);
}

TEST_F(ChatCompletionTest, ARefusalAskedForAtTheDevelopmentEndpointFailsTheNextCompletionOnly) {
    StartSignedIn();
    EXPECT_EQ(app_->PostRaw("/dev/chat-refusals?device=device-unknown", "", {}).status, 404);
    // The 204 makes PostRaw return before decrypting, so the empty body does no harm although a
    // key is held.
    ASSERT_EQ(app_->PostRaw("/dev/chat-refusals?device=device-1", "", {}).status, 204);
    const Exchange refused = app_->PostPlain(kChatCompletion, ChatBody("撒娇", "在吗"));
    EXPECT_EQ(refused.Code(), kChatRefusedOnRequest);
    EXPECT_FALSE(json::Member(refused.answer["data"], "content"));
    // The same request succeeds now: one refusal was asked for and the call before used it up.
    EXPECT_EQ(app_->PostPlain(kChatCompletion, ChatBody("撒娇", "在吗")).Code(), kAnswerOk);
    // Both arrived.
    EXPECT_EQ(ChatsOf("device-1").second.size(), 2u);
}

TEST_F(ChatCompletionTest, AReplyAskedForAtTheDevelopmentEndpointAnswersTheNextCompletionOnly) {
    StartSignedIn();
    const std::string reply(3000, 'x');
    const std::string body = json::Serialize(Json{{"content", reply}});
    EXPECT_EQ(app_->PostRaw("/dev/chat-replies?device=device-unknown", body, {}).status, 404);
    EXPECT_EQ(app_->PostRaw("/dev/chat-replies?device=device-1", "{}", {}).status, 400);
    ASSERT_EQ(app_->PostRaw("/dev/chat-replies?device=device-1", body, {}).status, 204);
    const Exchange answered = app_->PostPlain(kChatCompletion, ChatBody("撒娇", "在吗"));
    ASSERT_EQ(answered.Code(), kAnswerOk);
    EXPECT_EQ(answered.answer["data"]["content"], Json::array({reply}));
    const Exchange next = app_->PostPlain(kChatCompletion, ChatBody("撒娇", "在吗"));
    ASSERT_EQ(next.Code(), kAnswerOk);
    EXPECT_NE(next.answer["data"]["content"], Json::array({reply}));
}

TEST_F(ChatCompletionTest, AChatServiceNamedAtStartAnswersInsteadOfTheReplyGenerator) {
    testing_support::LoopbackServer model;
    std::string received;
    model.Routes().Post("/v1/reply", [&received](const httplib::Request& req,
                                                 httplib::Response& res) {
        received = req.body;
        res.set_content(R"({"code":0,"msg":"from the model","data":{"content":["模型的回复"]}})",
                        "application/json");
    });
    // Has to run before signing in, because the development server is started with this address.
    model.Start();
    StartSignedIn(model.BaseUrl() + "/v1/reply");

    const Json body = ChatBody("情场高手", "在吗");
    const Exchange exchange = app_->PostPlain(kChatCompletion, body);
    // Compared as text, so the service's own message and the order of the members must come
    // through unchanged.
    EXPECT_EQ(json::Serialize(exchange.answer),
              R"({"code":0,"msg":"from the model","data":{"content":["模型的回复"]}})");
    // The service gets the app's body exactly as it was sent.
    EXPECT_EQ(received, json::Serialize(body));
    // Refused bodies never reach it.
    received.clear();
    EXPECT_EQ(app_->PostPlain(kChatCompletion, ChatBody("情场高手", "")).Code(), kChatEmptyContent);
    // Still empty after the clear above, so the development server refused the empty content by
    // itself.
    EXPECT_EQ(received, "");
}

TEST_F(ChatCompletionTest, AChatServiceThatDoesNotAnswerIsAFailureOfItsOwn) {
    // Nothing listens on this port, so the connection fails. Signing in still works, as only
    // completions go to the service.
    StartSignedIn("http://127.0.0.1:" + std::to_string(testing_support::UnusedLoopbackPort()));
    EXPECT_EQ(app_->PostPlain(kChatCompletion, ChatBody("撒娇", "在吗")).Code(),
              kChatServiceFailed);
}

}  // namespace
}  // namespace zephyl::devserver
