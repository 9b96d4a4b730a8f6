/*
 * Downloads one picture and decodes it on a thread of its own. The constructor refuses the address
 * or calls Send; OnAnswer then either follows a redirect, which leads back to Send, or checks the
 * answer and passes the body to Decode. Success and failure alike end in Finish, which sets done_
 * once outcome_ is complete; until then the getters give neutral values, as the decoder may still
 * be writing.
 */
#include "platform/webrequest/TextureRequest.h"

#include <optional>
#include <string_view>
#include <utility>

#include "platform/http/AddressParts.h"
#include "platform/http/HttpClient.h"
#include "platform/image/ImageCodec.h"
#include "platform/ui/DecodeRoom.h"
#include "platform/ui/PictureBudget.h"
#include "platform/ui/Sprite.h"

namespace zephyl::webrequest {

namespace {

// The problem with fetching `url`, or nothing when it may be fetched.
std::optional<std::string> RefusalOf(const std::string& url) {
    const std::optional<http::AddressParts> parts = http::ReadAddress(url);
    if (!parts) return "texture address refused: not an address with a valid host";
    // A name before the host makes the text look like one host while the request goes to
    // another.
    if (parts->userInfo) return "texture address refused: a name or password before the host";
    if (!parts->SecureOrLoopback())
        return "texture address refused: only https://, or http:// to a loopback host";
    return std::nullopt;
}

// Error() returns a reference, so the empty text must outlive the call.
const std::string kNoError;

}  // namespace

TextureRequest::TextureRequest(http::HttpClient& client, ui::PictureBudget& budget, std::string url)
    : client_(client), budget_(budget), self_(std::make_shared<TextureRequest*>(this)) {
    if (std::optional<std::string> refusal = RefusalOf(url)) {
        Finish(Result::ConnectionError, std::move(*refusal));
        return;
    }
    Send(std::move(url));
}

void TextureRequest::Send(std::string url) {
    // Kept for Redirect, which resolves a Location against the address that gave it.
    url_ = url;
    http::Request request;
    request.method = http::Request::Method::Get;
    request.url = std::move(url);
    // Zero leaves the connection phase to the client's own limits.
    request.connectTimeoutSeconds = 0;
    client_.Send(std::move(request),
                 [self = std::weak_ptr<TextureRequest*>(self_)](http::Response response) {
                     // The shared pointer owns only a cell holding `this`, so locking it does not
                     // keep the request itself alive; completion and destruction must therefore
                     // stay on the same loop.
                     if (const std::shared_ptr<TextureRequest*> alive = self.lock())
                         (*alive)->OnAnswer(std::move(response));
                 });
}

TextureRequest::~TextureRequest() = default;

// Acquire pairs with the release store in Finish: a caller that sees true also sees what the
// decoder wrote to outcome_.
bool TextureRequest::IsDone() const { return done_.load(std::memory_order_acquire); }

TextureRequest::Result TextureRequest::GetResult() const {
    return IsDone() ? outcome_.result : Result::InProgress;
}

const std::string& TextureRequest::Error() const { return IsDone() ? outcome_.error : kNoError; }

std::shared_ptr<const ui::Texture> TextureRequest::GetTexture() const {
    return IsDone() ? outcome_.texture : nullptr;
}

std::optional<image::ImageSize> TextureRequest::StatedSize() const {
    return IsDone() ? outcome_.size : std::nullopt;
}

std::size_t TextureRequest::RoomNeeded() const { return IsDone() ? outcome_.roomNeeded : 0; }

void TextureRequest::OnAnswer(http::Response response) {
    if (response.state != http::Response::State::Completed) {
        Finish(Result::ConnectionError, "texture download failed: " + response.error);
        return;
    }
    // Comes before the status check, which would fail any 3xx. A redirect that cannot be followed
    // returns false and ends there as, say, "HTTP 302".
    if (Redirect(response)) return;
    if (response.status < 200 || response.status > 299) {
        Finish(Result::ProtocolError, "HTTP " + std::to_string(response.status));
        return;
    }
    if (response.body.size() > kMaxAnswerBytes) {
        Finish(Result::ProtocolError, "texture answer of " + std::to_string(response.body.size()) +
                                          " bytes is over the limit of " +
                                          std::to_string(kMaxAnswerBytes >> 20) + " MiB");
        return;
    }
    Decode(std::move(response.body));
}

void TextureRequest::Decode(std::string body) {
    ui::DecodeRoom decode = ui::ReserveDecodeRoom(body, budget_);
    // Stored before the room check, so that a NoRoom outcome can still tell how much room is
    // needed.
    outcome_.size = decode.size;
    outcome_.roomNeeded = decode.needed;
    if (!decode.room) {
        Finish(decode.noRoom ? Result::NoRoom : Result::ProtocolError,
               "texture refused: " + decode.problem);
        return;
    }
    // From here until done_ is set, outcome_ belongs to the thread. The room set aside moves in
    // with the body, so it stays held after this method returns.
    decoder_ =
        std::jthread([this, body = std::move(body), room = std::move(*decode.room)]() mutable {
            std::shared_ptr<const ui::Texture> texture = ui::DecodeInRoom(body, std::move(room));
            if (!texture) {
                Finish(Result::ProtocolError, "texture answer is a damaged picture");
                return;
            }
            outcome_.texture = std::move(texture);
            Finish(Result::Success, "");
        });
}

// True means the answer is dealt with, either sent on or finished as refused, so the caller must
// stop there.
bool TextureRequest::Redirect(const http::Response& response) {
    const long status = response.status;
    if (status != 301 && status != 302 && status != 303 && status != 307 && status != 308)
        return false;
    const http::Header* location = nullptr;
    // With several Location headers the last one wins.
    for (const http::Header& header : response.headers)
        if (http::SameHeaderName(header.name, "Location")) location = &header;
    // Five hops are followed, redirects_ going from 0 to 5; a sixth redirect returns false.
    if (!location || redirects_ >= kMaxRedirects) return false;
    const std::optional<std::string> next = http::ResolveAddress(url_, location->value);
    if (!next) return false;
    if (std::optional<std::string> refusal = RefusalOf(*next)) {
        Finish(Result::ConnectionError, "redirect: " + *refusal);
        return true;
    }
    // A host elsewhere may not send the request on to this machine, where services listen that
    // were never meant to be reached from a page.
    const std::optional<http::AddressParts> from = http::ReadAddress(url_);
    const std::optional<http::AddressParts> to = http::ReadAddress(*next);
    // RefusalOf lets loopback addresses through, so this needs a test of its own; loopback to
    // loopback is still followed.
    if (from && to && !http::IsLoopbackHost(from->host) && http::IsLoopbackHost(to->host)) {
        Finish(Result::ConnectionError, "redirect: from another host to this machine refused");
        return true;
    }
    ++redirects_;
    Send(*next);
    return true;
}

void TextureRequest::Finish(Result result, std::string error) {
    outcome_.result = result;
    outcome_.error = std::move(error);
    // Must stay last: from this store on, the main loop may read outcome_ while the decoder thread
    // is still ending.
    done_.store(true, std::memory_order_release);
}

}  // namespace zephyl::webrequest
