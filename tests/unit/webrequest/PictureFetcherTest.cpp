#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "RunLoopUntil.h"
#include "platform/engine/Engine.h"
#include "platform/engine/EngineLog.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/PictureBudget.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/WebDocument.h"
#include "platform/webrequest/PictureFetcher.h"

namespace zephyl::webrequest {
namespace {

std::string Png() {
    const std::vector<std::uint8_t> rgba(2 * 2 * 4, 0x80);
    return image::EncodePng(2, 2, rgba.data(), 2 * 4);
}

// A document of many pictures asks for them all at once; a few are fetched at a time, in order,
// and each is answered on the main loop, a failure with nothing and why; one no longer wanted is
// dropped.
TEST(PictureFetcherTest, AFewAtATimeInOrderEachAnswered) {
    engine::Engine engine;
    testing_support::FakeHttpClient client;
    std::vector<std::string> answered;
    bool fifthWanted = true;
    ui::PictureBudget budget;
    {
        PictureFetcher fetcher(engine, client, budget);
        for (int i = 0; i < 7; ++i) {
            const std::string address = "https://127.0.0.1/" + std::to_string(i) + ".png";
            fetcher.Fetch(
                address,
                [&answered, address](const ui::WebPictureLoad& load) {
                    answered.push_back(address +
                                       (load.picture ? " shown" : " missing: " + load.error));
                },
                [&fifthWanted, i] { return i != 5 || fifthWanted; });
        }
        fifthWanted = false;
        EXPECT_EQ(client.Requests().size(), 0u) << "nothing is sent before the next frame";
        engine.Step(0.016f);
        ASSERT_EQ(client.Requests().size(), PictureFetcher::kAtOnce);
        EXPECT_EQ(fetcher.Waiting(), 3u);
        client.Answer(1, 404, "");
        client.Answer(0, 200, Png());
        ASSERT_TRUE(testing_support::RunLoopUntil([&] { engine.Step(0.016f); },
                                                  [&] { return answered.size() == 2; }));
        // In the order they end: the decode of the picture may take a frame or more.
        std::sort(answered.begin(), answered.end());
        EXPECT_EQ(answered[0], "https://127.0.0.1/0.png shown");
        EXPECT_EQ(answered[1], "https://127.0.0.1/1.png missing: HTTP 404");
        engine.Step(0.016f);
        // The fifth is no longer wanted: the sixth and seventh take its place.
        ASSERT_EQ(client.Requests().size(), 6u);
        EXPECT_EQ(client.Requests()[4].request.url, "https://127.0.0.1/4.png");
        EXPECT_EQ(client.Requests()[5].request.url, "https://127.0.0.1/6.png");
        EXPECT_EQ(fetcher.Waiting(), 0u);
        // Going away drops what is still on its way.
    }
    client.Answer(2, 200, Png());
    engine.Step(0.016f);
    EXPECT_EQ(answered.size(), 2u);
}

}  // namespace
}  // namespace zephyl::webrequest
