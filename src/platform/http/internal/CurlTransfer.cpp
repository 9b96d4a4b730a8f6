#include "platform/http/internal/CurlTransfer.h"

#include <algorithm>
#include <stdexcept>
#include <string_view>
#include <utility>

#include "platform/http/AddressParts.h"
#include "platform/http/internal/LibCurl.h"

namespace zephyl::http::internal {
namespace {

std::string_view Trim(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    return text;
}

template <typename Value>
void Set(CURL* easy, CURLoption option, Value value) {
    if (Curl().easy_setopt(easy, option, value) != CURLE_OK)
        throw std::runtime_error("http: libcurl refused a transfer option");
}

}  // namespace

CurlTransfer::CurlTransfer(Request request, HttpClient::Completion completion)
    : request_(std::move(request)), completion_(std::move(completion)) {}

CurlTransfer::~CurlTransfer() {
    if (easy_ != nullptr) Curl().easy_cleanup(easy_);
    Curl().slist_free_all(headerList_);
}

std::unique_ptr<CurlTransfer> CurlTransfer::Create(Request request,
                                                   HttpClient::Completion completion,
                                                   const CurlHttpClientOptions& options) {
    std::unique_ptr<CurlTransfer> transfer(
        new CurlTransfer(std::move(request), std::move(completion)));
    transfer->Configure(options);
    return transfer;
}

void CurlTransfer::Configure(const CurlHttpClientOptions& options) {
    easy_ = Curl().easy_init();
    if (easy_ == nullptr) throw std::runtime_error("http: libcurl cannot make a transfer");

    bool expectGiven = false;
    for (const Header& header : request_.headers) {
        expectGiven = expectGiven || SameHeaderName(header.name, "Expect");
        // "Name:" alone would tell libcurl to leave the header out; "Name;" sends it
        // with an empty value (a stored empty credential still goes out).
        const std::string line =
            header.value.empty() ? header.name + ";" : header.name + ": " + header.value;
        curl_slist* grown = Curl().slist_append(headerList_, line.c_str());
        if (grown == nullptr) throw std::runtime_error("http: out of memory for request headers");
        headerList_ = grown;
    }
    // Without this libcurl holds larger POST bodies back until the server answers "100
    // Continue", one needless round trip per request.
    if (!expectGiven) {
        curl_slist* grown = Curl().slist_append(headerList_, "Expect:");
        if (grown == nullptr) throw std::runtime_error("http: out of memory for request headers");
        headerList_ = grown;
    }

    Set(easy_, CURLOPT_PRIVATE, this);
    Set(easy_, CURLOPT_URL, request_.url.c_str());
    Set(easy_, CURLOPT_PROTOCOLS_STR, "http,https");
    Set(easy_, CURLOPT_NOSIGNAL, 1L);
    Set(easy_, CURLOPT_HTTPHEADER, headerList_);
    Set(easy_, CURLOPT_ERRORBUFFER, errorText_);
    Set(easy_, CURLOPT_WRITEFUNCTION, &CurlTransfer::OnBody);
    Set(easy_, CURLOPT_WRITEDATA, this);
    Set(easy_, CURLOPT_HEADERFUNCTION, &CurlTransfer::OnHeader);
    Set(easy_, CURLOPT_HEADERDATA, this);
    Set(easy_, CURLOPT_CONNECTTIMEOUT, static_cast<long>(request_.connectTimeoutSeconds));
    // Below one byte a second for the whole window: in practice, no byte at all for that long.
    Set(easy_, CURLOPT_LOW_SPEED_LIMIT, 1L);
    Set(easy_, CURLOPT_LOW_SPEED_TIME, options.stallSeconds);
    Set(easy_, CURLOPT_TIMEOUT, options.deadlineSeconds);
    maxAnswerBytes_ = options.maxAnswerBytes;
    // A proxy named in the environment must not see what goes to a server on this machine, at
    // any of its loopback addresses; an empty proxy is none, whatever the environment says.
    if (HasLoopbackHost(request_.url)) Set(easy_, CURLOPT_PROXY, "");
    Set(easy_, CURLOPT_SSL_VERIFYPEER, 1L);
    Set(easy_, CURLOPT_SSL_VERIFYHOST, 2L);
    // With OpenSSL libcurl trusts CAINFO and CAPATH together; CAPATH keeps its built-in default,
    // the system's certificate directory, so the extra file adds to the system's trust instead of
    // replacing it.
    if (!options.caFile.empty()) Set(easy_, CURLOPT_CAINFO, options.caFile.c_str());

    if (request_.method == Request::Method::Post) {
        // The body is request_.body, which lives as long as the handle; no copy is made.
        Set(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(request_.body.size()));
        Set(easy_, CURLOPT_POSTFIELDS, request_.body.data());
    } else {
        Set(easy_, CURLOPT_HTTPGET, 1L);
    }
}

size_t CurlTransfer::OnBody(char* data, size_t size, size_t count, void* self) {
    auto& transfer = *static_cast<CurlTransfer*>(self);
    std::string& body = transfer.response_.body;
    // Taking fewer bytes than offered makes libcurl end the transfer with a write error.
    if (size * count > transfer.maxAnswerBytes_ - std::min(body.size(), transfer.maxAnswerBytes_))
        return 0;
    body.append(data, size * count);
    return size * count;
}

size_t CurlTransfer::OnHeader(char* data, size_t size, size_t count, void* self) {
    Response& response = static_cast<CurlTransfer*>(self)->response_;
    const std::string_view line(data, size * count);
    // Every status line starts a new answer ("100 Continue", then the real one): only the
    // headers of the last count.
    if (line.starts_with("HTTP/")) {
        response.headers.clear();
        return line.size();
    }
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && colon > 0)
        response.headers.push_back(
            {std::string(Trim(line.substr(0, colon))), std::string(Trim(line.substr(colon + 1)))});
    return line.size();
}

FinishedTransfer CurlTransfer::Finish(CURLcode result) {
    if (result == CURLE_OK) {
        response_.state = Response::State::Completed;
        Curl().easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &response_.status);
    } else {
        response_.state = Response::State::TransportFailed;
        response_.error = errorText_[0] != '\0' ? errorText_ : Curl().easy_strerror(result);
        // Whatever arrived before the failure is not an answer.
        response_.headers.clear();
        response_.body.clear();
    }
    return {std::move(response_), std::move(completion_)};
}

}  // namespace zephyl::http::internal
