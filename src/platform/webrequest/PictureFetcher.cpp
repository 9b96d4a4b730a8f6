/*
 * Runs queued picture downloads, a few at a time. Fetch only queues, so an answer never comes from
 * within that call; Poll, run in the Pump stage, first answers the finished jobs and then fills
 * the free places from the queue.
 */
#include "platform/webrequest/PictureFetcher.h"

#include <optional>
#include <utility>

#include "platform/engine/Engine.h"
#include "platform/webrequest/TextureRequest.h"

namespace zephyl::webrequest {

PictureFetcher::PictureFetcher(engine::Engine& engine, http::HttpClient& client,
                               ui::PictureBudget& budget)
    : engine_(engine), client_(client), budget_(budget) {
    stage_ = engine_.AddStage(engine::Engine::Stage::Pump, [this](float) { Poll(); });
}

// The stage's callback holds `this`, so it must go when the fetcher does.
PictureFetcher::~PictureFetcher() { engine_.RemoveStage(stage_); }

void PictureFetcher::Fetch(const std::string& address, Done done, Wanted wanted) {
    waiting_.push_back({address, std::move(done), std::move(wanted), nullptr});
}

void PictureFetcher::Poll() {
    for (std::size_t i = 0; i < running_.size();) {
        if (!running_[i].request->IsDone()) {
            ++i;
            continue;
        }
        Job job = std::move(running_[i]);
        // The next job slides into place i, so i stays put. The moved-out job keeps its request
        // alive until the answer is given.
        running_.erase(running_.begin() + static_cast<std::ptrdiff_t>(i));
        if (!job.wanted()) continue;
        const TextureRequest& request = *job.request;
        ui::WebPictureLoad load{request.GetTexture(), request.Error(),
                                request.GetResult() == TextureRequest::Result::NoRoom,
                                request.RoomNeeded()};
        if (const std::optional<image::ImageSize> size = request.StatedSize()) {
            load.width = size->width;
            load.height = size->height;
        }
        engine_.Contain("a web view's picture", [&] { job.done(std::move(load)); });
        engine_.MarkChanged();
    }
    while (running_.size() < kAtOnce && !waiting_.empty()) {
        Job job = std::move(waiting_.front());
        waiting_.pop_front();
        // An unwanted job takes up no place: with three running and the first in the queue
        // unwanted, the second can still start now.
        if (!job.wanted()) continue;
        job.request = std::make_unique<TextureRequest>(client_, budget_, job.address);
        running_.push_back(std::move(job));
    }
}

}  // namespace zephyl::webrequest
