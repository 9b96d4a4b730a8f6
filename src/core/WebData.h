#pragma once

#include <cstdint>
#include <optional>
#include <string>

namespace zephyl {

// The record of one HTTP exchange: made by the request call, filled by its completion and
// delivered to the listeners of HTTPEVENT_RECEIVE, who recognise their answers by `url`.
class WebData {
public:
    // Takes the next sequence number of the run.
    WebData();

    std::string url;
    // The answer, decrypted when the envelope applies; the raw text when it does not or when
    // decrypting failed.
    std::string receivedData;
    // A POST's JSON body as built by the caller, before any encryption; none for a GET.
    std::optional<std::string> sendData;
    // Set only on a failed exchange whose caller asked for its delivery: the HTTP status as text,
    // or "transport". Other failed exchanges are not delivered at all.
    std::optional<std::string> errCode;
    bool is_encrypt = false;
    bool is_rsa = false;
    // Why decoding the answer failed, when it did.
    std::optional<std::string> errMessage;
    std::int32_t webNumber;

    // The next sequence number; the first exchange of a run is number 1.
    static std::int32_t webSendIndex;
};

}  // namespace zephyl
