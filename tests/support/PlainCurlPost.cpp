/*
 * Configures one easy handle in the constructor, so that each Perform just runs it again. The url,
 * body, headers and answer are members because the handle uses them during every transfer.
 */
#include "PlainCurlPost.h"

#include <curl/curl.h>

namespace zephyl::testing_support {

namespace {

size_t Collect(char* data, size_t size, size_t count, void* answer) {
    static_cast<std::string*>(answer)->append(data, size * count);
    // Any other count would make libcurl abort the transfer.
    return size * count;
}

}  // namespace

PlainCurlPost::PlainCurlPost(const std::string& url, const std::vector<std::string>& headers,
                             std::string body)
    : easy_(curl_easy_init()), url_(url), body_(std::move(body)) {
    for (const std::string& header : headers)
        headers_ = curl_slist_append(headers_, header.c_str());
    // No "Expect: 100-continue" round: the app's client does not wait for one either.
    headers_ = curl_slist_append(headers_, "Expect:");
    curl_easy_setopt(easy_, CURLOPT_URL, url_.c_str());
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
    // libcurl does not copy the body, and without an explicit size it would stop at the first zero
    // byte.
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(body_.size()));
    curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, body_.data());
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, &answer_);
}

PlainCurlPost::~PlainCurlPost() {
    curl_slist_free_all(headers_);
    curl_easy_cleanup(easy_);
}

bool PlainCurlPost::Perform() {
    // Collect appends, so a second answer would otherwise follow the first. An HTTP error status
    // still counts as success below.
    answer_.clear();
    return curl_easy_perform(easy_) == CURLE_OK;
}

}  // namespace zephyl::testing_support
