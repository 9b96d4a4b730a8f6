/*
 * Drives a picture download through a fake HTTP client: a test builds a request, plays the server
 * by answering it by index, then runs the loop until the request says it is done and checks
 * result, error, texture and budget. The pictures are encoded on the spot, so their size and
 * pixels are known exactly. Client and budget are declared before the request that uses them and
 * so outlive it. Refused addresses and redirects are checked without running the loop, as both
 * take effect inside the constructor or the answer itself.
 */
#include <gtest/gtest.h>

#include <vector>

#include "FakeHttpClient.h"
#include "RunLoopUntil.h"
#include "TestPictures.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/PictureBudget.h"
#include "platform/ui/Sprite.h"
#include "platform/webrequest/TextureRequest.h"

namespace zephyl::webrequest {
namespace {

using Result = TextureRequest::Result;
using testing_support::FakeHttpClient;

// A loopback host matters to the redirect cases: relative locations resolve against this scheme,
// host and port, and a hop from here to another host and back counts as coming from outside.
constexpr const char* kCover = "https://127.0.0.1:8443/covers/1.png";

// A PNG whose every pixel tells its own place: red is x, green is y.
std::string PngOf(int width, int height) {
    // The cast comes first so that the whole product is worked out in size_t rather than int.
    std::vector<std::uint8_t> rgba(static_cast<std::size_t>(width) * height * 4);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
            // The cast keeps the low 8 bits, so places repeat every 256 pixels: x = 256 gives red
            // 0 again. Pixel checks need a picture smaller than that.
            p[0] = static_cast<std::uint8_t>(x);
            p[1] = static_cast<std::uint8_t>(y);
            p[2] = 200;
            p[3] = 255;
        }
    return image::EncodePng(width, height, rgba.data(), width * 4);
}

// False means the loop gave up before the request was done, so callers assert it before they read
// the result.
bool WaitDone(const TextureRequest& request) {
    return testing_support::RunLoopUntil([] {}, [&] { return request.IsDone(); });
}

TEST(TextureRequestTest, DecodesTheAnsweredPictureOffTheMainLoop) {
    FakeHttpClient client;
    ui::PictureBudget budget;
    TextureRequest request(client, budget, kCover);

    // Straight to the address: none of the server pipeline's headers and no time-out of its own.
    ASSERT_EQ(client.Requests().size(), 1u);
    const http::Request& sent = client.Last();
    EXPECT_EQ(sent.method, http::Request::Method::Get);
    EXPECT_EQ(sent.url, kCover);
    EXPECT_TRUE(sent.headers.empty());
    EXPECT_EQ(sent.connectTimeoutSeconds, 0);
    EXPECT_FALSE(request.IsDone());
    EXPECT_EQ(request.GetResult(), Result::InProgress);
    EXPECT_EQ(request.GetTexture(), nullptr);

    // The index counts the requests the client has received, from 0.
    client.Answer(0, 200, PngOf(5, 3));
    ASSERT_TRUE(WaitDone(request));
    ASSERT_EQ(request.GetResult(), Result::Success);
    EXPECT_EQ(request.Error(), "");
    const std::shared_ptr<const ui::Texture> texture = request.GetTexture();
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(texture->width, 5);
    EXPECT_EQ(texture->height, 3);
    ASSERT_EQ(texture->Rgba().size(), 5u * 3u * 4u);
    // The last pixel, x = 4 and y = 2 in rows of 5: (2 * 5 + 4) * 4 = 56, the start of the final 4
    // of 60 bytes. Swapped sides or a wrong row length would show up here.
    const std::uint8_t* last = &texture->Rgba()[(2 * 5 + 4) * 4];
    EXPECT_EQ(last[0], 4);
    EXPECT_EQ(last[1], 2);
    EXPECT_EQ(last[2], 200);
    EXPECT_EQ(last[3], 255);
}

TEST(TextureRequestTest, AnswersThatGiveNoPictureFailWithOneLine) {
    std::string truncated = PngOf(64, 64);
    // A PNG states its size at the front, so the half that is left still passes the format and
    // size checks and fails in the decoding.
    truncated.resize(truncated.size() / 2);
    std::string oversized = PngOf(2, 2);
    // Still a valid small PNG at its front, with one byte too many after it, so the byte limit
    // alone can be what fails it.
    oversized.resize(TextureRequest::kMaxAnswerBytes + 1, '\0');
    // The error is a part of the expected message, not the whole; the bodies holding "secret" are
    // there to show that a server's text never reaches it.
    const struct {
        const char* name;
        long status;  // 0: the transfer fails
        std::string body;
        Result result;
        std::string error;
    } cases[] = {
        {"not found", 404, "<html>secret page</html>", Result::ProtocolError, "HTTP 404"},
        {"server error", 500, "", Result::ProtocolError, "HTTP 500"},
        {"transport", 0, "", Result::ConnectionError, "connection refused"},
        {"not a picture", 200, "secret page", Result::ProtocolError, "not a PNG, JPEG or WebP"},
        {"bytes over the limit", 200, oversized, Result::ProtocolError, "over the limit of 8 MiB"},
        {"too wide", 200, PngOf(4097, 1), Result::ProtocolError, "4097x1 pixels"},
        {"too tall", 200, PngOf(1, 4097), Result::ProtocolError, "1x4097 pixels"},
        {"stated huge", 200, testing_support::PngStating(23000, 23000), Result::ProtocolError,
         "23000x23000 pixels is over the limit of 4096x4096"},
        {"damaged", 200, truncated, Result::ProtocolError, "damaged"},
        {"unpacks past its size", 200, testing_support::PngUnpackingTo(64u << 20),
         Result::ProtocolError, "damaged"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        FakeHttpClient client;
        ui::PictureBudget budget;
        TextureRequest request(client, budget, kCover);
        if (c.status == 0)
            client.FailTransport(0);
        else
            client.Answer(0, c.status, c.body);
        ASSERT_TRUE(WaitDone(request));
        EXPECT_EQ(request.GetResult(), c.result);
        EXPECT_NE(request.Error().find(c.error), std::string::npos) << request.Error();
        EXPECT_EQ(request.Error().find("secret"), std::string::npos) << "a body was copied";
        EXPECT_EQ(request.Error().find('\n'), std::string::npos);
        EXPECT_EQ(request.GetTexture(), nullptr);
        // Checked while the request is still alive: a failure has to give back whatever it took
        // from the budget, without waiting for the destructor.
        EXPECT_EQ(budget.Used(), 0u);
    }
}

TEST(TextureRequestTest, PicturesAtTheSideLimitAreKept) {
    FakeHttpClient client;
    ui::PictureBudget budget;
    TextureRequest request(client, budget, kCover);
    client.Answer(0, 200, PngOf(image::kMaxSide, 1));
    ASSERT_TRUE(WaitDone(request));
    ASSERT_EQ(request.GetResult(), Result::Success) << request.Error();
    EXPECT_EQ(request.GetTexture()->width, image::kMaxSide);
}

// The picture's pixels count in the budget while they are referenced; one the budget has no
// room for ends apart from the failures, its stated size known, worth asking for again.
TEST(TextureRequestTest, PixelsCountInTheBudgetAndNoRoomIsToldApart) {
    FakeHttpClient client;
    // Room to decode one 64 × 64 picture, and little more.
    ui::PictureBudget budget(image::DecodingBytes(PngOf(64, 64), {64, 64}) + 1000);
    // Held by pointer so that the request can be destroyed while its texture lives on.
    auto first = std::make_unique<TextureRequest>(client, budget, kCover);
    client.Answer(0, 200, PngOf(64, 64));
    ASSERT_TRUE(WaitDone(*first));
    ASSERT_EQ(first->GetResult(), Result::Success);
    std::shared_ptr<const ui::Texture> kept = first->GetTexture();
    first.reset();
    // 16384 bytes, the pixels alone: what the decoding needed beyond them has been given back, and
    // the texture, not the request, holds the rest.
    EXPECT_EQ(budget.Used(), 64u * 64 * 4);

    // Not square, so that the size told is seen to be the header's, sides in their order.
    TextureRequest second(client, budget, kCover);
    // The kept texture leaves too little: these pixels alone take 64 * 48 * 4 = 12288 bytes, and
    // decoding needs its working room as well.
    client.Answer(1, 200, PngOf(64, 48));
    ASSERT_TRUE(WaitDone(second));
    EXPECT_EQ(second.GetResult(), Result::NoRoom);
    EXPECT_NE(second.Error().find("no room in the picture budget"), std::string::npos);
    ASSERT_TRUE(second.StatedSize());
    EXPECT_EQ(second.StatedSize()->width, 64);
    EXPECT_EQ(second.StatedSize()->height, 48);

    kept.reset();
    EXPECT_EQ(budget.Used(), 0u);
}

TEST(TextureRequestTest, AddressesOutsideTheRuleFailAtOnceWithoutASend) {
    for (const char* url : {"http://covers.example.test/1.png", "ftp://127.0.0.1/1.png",
                            "https://user@covers.example.test/1.png",
                            "http://127.0.0.1:1@covers.example.test/1.png", "covers/1.png", ""}) {
        SCOPED_TRACE(url);
        FakeHttpClient client;
        ui::PictureBudget budget;
        TextureRequest request(client, budget, url);
        EXPECT_TRUE(request.IsDone());
        EXPECT_EQ(request.GetResult(), Result::ConnectionError);
        EXPECT_NE(request.Error().find("refused"), std::string::npos) << request.Error();
        EXPECT_TRUE(client.Requests().empty());
    }
    for (const char* url : {"https://covers.example.test/1.png", "http://127.0.0.1:8080/1.png",
                            "http://localhost/1.png", "http://[::1]:8080/1.png"}) {
        SCOPED_TRACE(url);
        FakeHttpClient client;
        ui::PictureBudget budget;
        TextureRequest request(client, budget, url);
        EXPECT_FALSE(request.IsDone());
        EXPECT_EQ(client.Requests().size(), 1u);
    }
}

// A picture behind redirects is fetched from where they lead, each hop held to the address rule,
// five hops at most.
TEST(TextureRequestTest, RedirectsAreFollowedUpToFiveHopsEachHeldToTheRule) {
    {
        FakeHttpClient client;
        ui::PictureBudget budget;
        TextureRequest request(client, budget, kCover);
        client.Answer(0, 302, "", {{"Location", "/pictures/moved.png"}});
        // The header name is in lower case here and capitalised above, as HTTP header names ignore
        // case.
        client.Answer(1, 301, "", {{"location", "https://cdn.example.com/p.png"}});
        ASSERT_EQ(client.Requests().size(), 3u);
        EXPECT_EQ(client.Requests()[1].request.url, "https://127.0.0.1:8443/pictures/moved.png");
        EXPECT_EQ(client.Requests()[2].request.url, "https://cdn.example.com/p.png");
        client.Answer(2, 200, PngOf(2, 2));
        ASSERT_TRUE(WaitDone(request));
        EXPECT_EQ(request.GetResult(), Result::Success);
    }
    struct Case {
        std::vector<std::string> locations;  // one redirect each, then a picture
        Result result;
        std::string error;
    };
    // Five redirects use up the hops and the sixth request gets the picture; a sixth redirect is
    // not followed and ends as a plain HTTP 302. An empty location stands for a redirect without
    // the header. In the last case the loopback address would pass the rule by itself, and is
    // refused because another host led there.
    const Case cases[] = {
        {{"/1", "/2", "/3", "/4", "/5"}, Result::Success, ""},
        {{"/1", "/2", "/3", "/4", "/5", "/6"}, Result::ProtocolError, "HTTP 302"},
        {{"http://example.com/p.png"},
         Result::ConnectionError,
         "redirect: texture address refused: only https://, or http:// to a loopback host"},
        {{"https://user@example.com/p.png"},
         Result::ConnectionError,
         "redirect: texture address refused: a name or password before the host"},
        {{""}, Result::ProtocolError, "HTTP 302"},
        {{"https://cdn.example.com/p.png", "http://127.0.0.1:8080/admin.png"},
         Result::ConnectionError,
         "redirect: from another host to this machine refused"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.locations.size());
        FakeHttpClient client;
        ui::PictureBudget budget;
        TextureRequest request(client, budget, kCover);
        // Counts the redirects answered, which is also the index of the next request to answer.
        std::size_t sent = 0;
        for (const std::string& location : c.locations) {
            if (request.IsDone()) break;
            client.Answer(sent++, 302, "",
                          location.empty() ? std::vector<http::Header>{}
                                           : std::vector<http::Header>{{"Location", location}});
        }
        // A request beyond those answered means the last redirect was followed: after five there
        // are 6 requests, so index 5 gets the picture.
        if (!request.IsDone() && client.Requests().size() > sent)
            client.Answer(sent, 200, PngOf(2, 2));
        ASSERT_TRUE(WaitDone(request));
        EXPECT_EQ(request.GetResult(), c.result);
        EXPECT_EQ(request.Error(), c.error);
    }
}

TEST(TextureRequestTest, ACompletionAfterDestructionIsDropped) {
    FakeHttpClient client;
    ui::PictureBudget budget;
    std::make_unique<TextureRequest>(client, budget, kCover).reset();
    client.Answer(0, 200, PngOf(4, 4));  // nothing left to call: must not touch the request
    EXPECT_EQ(client.InFlight(), 0u);
}

TEST(TextureRequestTest, DestroyingDuringTheDecodeWaitsForIt) {
    FakeHttpClient client;
    ui::PictureBudget budget;
    // Unpacks to 2048 * 2048 * 4 bytes, 16 MiB, to keep the decoder busy long enough for the
    // destructor to overlap it.
    const std::string big = PngOf(2048, 2048);
    for (int i = 0; i < 3; ++i) {
        auto request = std::make_unique<TextureRequest>(client, budget, kCover);
        // The client is shared by the rounds, so the newest request is the last one: index 0, 1,
        // then 2.
        client.Answer(client.Requests().size() - 1, 200, big);
        request.reset();  // the decoder is most likely still at work here
    }
}

}  // namespace
}  // namespace zephyl::webrequest
