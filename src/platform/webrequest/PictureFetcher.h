#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/ui/WebDocument.h"

namespace zephyl::engine {
class Engine;
}
namespace zephyl::http {
class HttpClient;
}
namespace zephyl::ui {
class PictureBudget;
}

namespace zephyl::webrequest {

class TextureRequest;

// The pictures web views name by address and the covers of downloaded images, fetched as
// TextureRequests (with their address rule,
// redirects and limits, their pixels counted in `budget`), at most kAtOnce at a time, the rest
// waiting in order; one no longer wanted is dropped (not started, or its answer not given). Polled
// in the engine's Pump stage; each answer is given on the main loop. Destroying it drops what is
// waiting or on its way.
class PictureFetcher final : public ui::WebPictureSource {
public:
    static constexpr std::size_t kAtOnce = 4;

    // `client` and `budget` must outlive it.
    PictureFetcher(engine::Engine& engine, http::HttpClient& client, ui::PictureBudget& budget);
    ~PictureFetcher() override;
    PictureFetcher(const PictureFetcher&) = delete;
    PictureFetcher& operator=(const PictureFetcher&) = delete;

    void Fetch(const std::string& address, Done done, Wanted wanted) override;

    std::size_t Running() const { return running_.size(); }
    std::size_t Waiting() const { return waiting_.size(); }

private:
    struct Job {
        std::string address;
        Done done;
        Wanted wanted;
        std::unique_ptr<TextureRequest> request;
    };
    void Poll();

    engine::Engine& engine_;
    http::HttpClient& client_;
    ui::PictureBudget& budget_;
    std::uint64_t stage_ = 0;
    std::deque<Job> waiting_;
    std::vector<Job> running_;
};

}  // namespace zephyl::webrequest
