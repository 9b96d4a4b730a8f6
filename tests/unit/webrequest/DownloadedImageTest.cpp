#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "FakeHttpClient.h"
#include "ResidentSet.h"
#include "RunLoopUntil.h"
#include "TestPictures.h"
#include "platform/engine/Element.h"
#include "platform/engine/Engine.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/Image.h"
#include "platform/ui/UiSystem.h"
#include "platform/webrequest/DownloadedImage.h"
#include "platform/webrequest/PictureFetcher.h"

namespace zephyl::webrequest {
namespace {

constexpr engine::Color kPlaceholder{200, 180, 160, 255};

// Images showing covers of the largest size allowed, 4096 × 4096, answered by a fake server.
class DownloadedImageTest : public ::testing::Test {
protected:
    DownloadedImageTest() { ui::UiSystem::Of(engine).SetWebPictures(&pictures); }

    void ShowCovers(int count) {
        for (int i = 0; i < count; ++i) {
            engine::Element& item = root.CreateChild("cover" + std::to_string(i));
            item.AddComponent<ui::Image>().SetColor(kPlaceholder);
            covers.push_back(&item.AddComponent<DownloadedImage>());
            covers.back()->Show(Address(i));
        }
        engine.Step(0.016f);
    }
    static std::string Address(int i) {
        return "https://127.0.0.1/covers/" + std::to_string(i) + ".webp";
    }
    const std::shared_ptr<const ui::Sprite>& SpriteOf(int i) const {
        return covers[i]->GetElement().GetComponent<ui::Image>()->GetSprite();
    }
    int Shown() const {
        int shown = 0;
        for (std::size_t i = 0; i < covers.size(); ++i)
            shown += SpriteOf(static_cast<int>(i)) ? 1 : 0;
        return shown;
    }
    std::size_t Asked(int i) const {
        std::size_t asked = 0;
        for (const auto& sent : client.Requests()) asked += sent.request.url == Address(i);
        return asked;
    }
    // Answers every request with the cover until none is left and no download is under way.
    void AnswerUntilQuiet() {
        const auto unanswered = [&] {
            for (const auto& sent : client.Requests())
                if (!sent.completed) return true;
            return false;
        };
        const auto downloading = [&] {
            for (const DownloadedImage* cover : covers)
                if (cover->Downloading() && cover->IsActive()) return true;
            return false;
        };
        engine.Step(0.016f);  // where a change of activity takes effect
        for (int round = 0; round < 50 && (unanswered() || downloading()); ++round) {
            for (std::size_t i = 0; i < client.Requests().size(); ++i)
                if (!client.Requests()[i].completed) client.Answer(i, 200, Cover());
            ASSERT_TRUE(testing_support::RunLoopUntil(
                [&] { engine.Step(0.016f); }, [&] { return !downloading() || unanswered(); }));
            engine.Step(0.016f);
        }
        ASSERT_FALSE(unanswered() || downloading());
    }
    static const std::string& Cover() {
        static const std::string webp =
            testing_support::SolidWebP(image::kMaxSide, image::kMaxSide, 0x884422FF);
        return webp;
    }

    engine::Engine engine;
    ui::PictureBudget& budget = ui::UiSystem::Of(engine).Pictures();
    engine::Element& root = engine.CreateRoot("root");
    testing_support::FakeHttpClient client;
    PictureFetcher pictures{engine, client, budget};
    std::vector<DownloadedImage*> covers;
};

// Sixty covers of 4096 × 4096 shown at once: as many come as the budget holds, the rest keep
// their placeholder; the budget is never overdrawn and the process stays within 1 GiB.
TEST_F(DownloadedImageTest, SixtyLargestCoversStayWithinTheBudget) {
    Cover();
    const std::size_t idle = testing_support::ResidentBytes();
    testing_support::ResetPeakResidentSet();
    ShowCovers(60);
    AnswerUntilQuiet();
    EXPECT_GE(Shown(), 1);
    EXPECT_LE(static_cast<std::size_t>(Shown()) * image::kMaxSide * image::kMaxSide * 4,
              budget.Limit());
    for (int i = 0; i < 60; ++i) {
        const ui::Image& image = *covers[i]->GetElement().GetComponent<ui::Image>();
        EXPECT_EQ(image.GetColor() == kPlaceholder, !SpriteOf(i)) << i;
    }
    EXPECT_LE(budget.Peak(), budget.Limit());
    if (testing_support::kResidentSetBoundsMemory) {
        EXPECT_LT(testing_support::PeakResidentBytes() - idle, std::size_t{1} << 30);
    }
}

// A cover whose image is inactive is released when another needs its room, its image back to
// the placeholder, and downloaded again once the image is active again.
TEST_F(DownloadedImageTest, ACoverNotShownIsReleasedAndDownloadedAgainWhenShown) {
    ShowCovers(3);
    AnswerUntilQuiet();
    ASSERT_EQ(Shown(), 2) << "two of the largest fit the budget at once";
    const int waiting = !SpriteOf(0) ? 0 : !SpriteOf(1) ? 1 : 2;
    const int first = waiting == 0 ? 1 : 0;
    const int second = 3 - waiting - first;

    covers[first]->GetElement().SetActive(false);
    AnswerUntilQuiet();
    EXPECT_TRUE(SpriteOf(waiting));
    EXPECT_FALSE(SpriteOf(first));
    EXPECT_EQ(covers[first]->GetElement().GetComponent<ui::Image>()->GetColor(), kPlaceholder);

    const std::size_t asked = Asked(first);
    covers[first]->GetElement().SetActive(true);
    covers[second]->GetElement().SetActive(false);
    AnswerUntilQuiet();
    EXPECT_GT(Asked(first), asked);
    EXPECT_TRUE(SpriteOf(first));
    EXPECT_FALSE(SpriteOf(second));
    EXPECT_LE(budget.Peak(), budget.Limit());
}

// Once the renderer has uploaded a cover, the pixels are its alone, still counted in the budget;
// a renderer that has no upload of it asks for them, and the cover is downloaded again.
TEST_F(DownloadedImageTest, ACoverDrawnIsTheRenderersAloneAndDownloadedAgainForANewRenderer) {
    ShowCovers(1);
    AnswerUntilQuiet();
    ASSERT_TRUE(SpriteOf(0));
    std::weak_ptr<const ui::Texture> drawn = SpriteOf(0)->texture;
    const std::size_t bytes = drawn.lock()->Bytes();
    drawn.lock()->Uploaded();  // as the renderer does once it has them
    EXPECT_FALSE(drawn.lock()->HasPixels());
    EXPECT_EQ(budget.Used(), bytes);
    engine.Step(0.016f);
    EXPECT_EQ(SpriteOf(0)->texture, drawn.lock()) << "drawn from its upload, as it is";
    EXPECT_EQ(Asked(0), 1u);

    drawn.lock()->AskForPixels();
    engine.Step(0.016f);
    EXPECT_FALSE(SpriteOf(0));
    EXPECT_EQ(covers[0]->GetElement().GetComponent<ui::Image>()->GetColor(), kPlaceholder);
    AnswerUntilQuiet();
    EXPECT_EQ(Asked(0), 2u);
    ASSERT_TRUE(SpriteOf(0));
    EXPECT_TRUE(SpriteOf(0)->texture->HasPixels());
    EXPECT_TRUE(drawn.expired());
    EXPECT_EQ(budget.Used(), bytes);
}

}  // namespace
}  // namespace zephyl::webrequest
