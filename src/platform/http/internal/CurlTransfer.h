#pragma once

#include <curl/curl.h>

#include <memory>

#include "platform/http/CurlHttpClient.h"
#include "platform/http/HttpClient.h"

namespace zephyl::http::internal {

// A finished request: its answer and the completion still to be called on the main loop.
struct FinishedTransfer {
    Response response;
    HttpClient::Completion completion;
};

// One request on its libcurl easy handle: the handle, the buffers libcurl points at, and the
// answer as it arrives. It stays at one address while libcurl runs it (libcurl holds pointers
// into it), which is why it is only ever handled through a unique_ptr.
class CurlTransfer {
public:
    // Throws std::runtime_error when libcurl cannot make or set up the handle.
    static std::unique_ptr<CurlTransfer> Create(Request request, HttpClient::Completion completion,
                                                const CurlHttpClientOptions& options);
    ~CurlTransfer();
    CurlTransfer(const CurlTransfer&) = delete;
    CurlTransfer& operator=(const CurlTransfer&) = delete;

    CURL* Handle() const { return easy_; }

    // Called once libcurl reports the transfer done with `result`.
    FinishedTransfer Finish(CURLcode result);

private:
    CurlTransfer(Request request, HttpClient::Completion completion);
    void Configure(const CurlHttpClientOptions& options);

    static size_t OnBody(char* data, size_t size, size_t count, void* self);
    static size_t OnHeader(char* data, size_t size, size_t count, void* self);

    Request request_;
    HttpClient::Completion completion_;
    Response response_;
    std::size_t maxAnswerBytes_ = 0;
    CURL* easy_ = nullptr;
    curl_slist* headerList_ = nullptr;
    char errorText_[CURL_ERROR_SIZE] = {};
};

}  // namespace zephyl::http::internal
