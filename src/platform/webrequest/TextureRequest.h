#pragma once

#include <atomic>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "platform/image/ImageCodec.h"
#include "platform/ui/Texture.h"

namespace zephyl::http {
class HttpClient;
struct Response;
}  // namespace zephyl::http

namespace zephyl::ui {
class PictureBudget;
}  // namespace zephyl::ui

namespace zephyl::webrequest {

// A GET of a picture by its address, sent at construction through the app's HTTP client;
// the answer is decoded off the main loop, its pixels counted in a picture budget. Destroying it
// disposes of the request: a completion or decode that finishes later is dropped safely.
//
// The request goes to the address as it is: no header of the app's server pipeline, no
// encryption, and no time-out of its own (the client's limits apply). Only https addresses are
// fetched, or plain http to a loopback host, never with a name or password before the host.
// Redirects are followed up to kMaxRedirects hops, each new address held to the same rule, and
// never from another host to this machine.
//
// What counts as which failure:
//   ConnectionError  the address is refused (at once, nothing is sent), or the transfer failed;
//   ProtocolError    an HTTP status outside 2xx (a redirect too many or without a usable
//                    Location among them), or an answer that is not a usable picture (over
//                    8 MiB, not a PNG, JPEG or WebP, over 4096 × 4096 pixels, too large to
//                    decode within the whole budget, or damaged);
//   NoRoom           a usable picture for which the budget has no room now, even after
//                    releasing what it can: worth asking for again once the budget could make
//                    RoomNeeded().
//
// Everything but the decoding belongs to the main loop. Destroying a request while its picture
// is decoded waits for that decode to end, which the size limits keep short.
class TextureRequest {
public:
    enum class Result { InProgress, Success, ConnectionError, ProtocolError, NoRoom };

    static constexpr std::size_t kMaxAnswerBytes = 8u << 20;
    static constexpr int kMaxRedirects = 5;

    // `budget` must outlive the request.
    TextureRequest(http::HttpClient& client, ui::PictureBudget& budget, std::string url);
    ~TextureRequest();
    TextureRequest(const TextureRequest&) = delete;
    TextureRequest& operator=(const TextureRequest&) = delete;

    bool IsDone() const;  // polled once per frame by a routine
    Result GetResult() const;
    const std::string& Error() const;  // one line for the engine's error log; never a body
    std::shared_ptr<const ui::Texture> GetTexture() const;  // set on Success
    // The size the picture's header states, once the answer has been read that far, and the
    // room decoding it takes.
    std::optional<image::ImageSize> StatedSize() const;
    std::size_t RoomNeeded() const;

private:
    // What the request ends with. Written once, by the main loop or the decoder, before `done_`
    // is set; read only after `done_` is seen.
    struct Outcome {
        Result result = Result::InProgress;
        std::string error;
        std::shared_ptr<const ui::Texture> texture;
        std::optional<image::ImageSize> size;
        std::size_t roomNeeded = 0;
    };

    void Send(std::string url);
    void OnAnswer(http::Response response);
    // Sends the request on to a redirect's Location; false when the answer is no redirect.
    bool Redirect(const http::Response& response);
    // Checks the picture in `body`, sets room aside for it and decodes it off the main loop.
    void Decode(std::string body);
    void Finish(Result result, std::string error);

    http::HttpClient& client_;
    ui::PictureBudget& budget_;
    std::string url_;
    int redirects_ = 0;
    Outcome outcome_;
    std::atomic<bool> done_{false};
    // Tells the completion whether this request still exists; the client may call it later.
    std::shared_ptr<TextureRequest*> self_;
    // Declared last, so it is joined before anything it writes is destroyed.
    std::jthread decoder_;
};

}  // namespace zephyl::webrequest
