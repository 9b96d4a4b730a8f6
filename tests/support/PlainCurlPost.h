#pragma once

#include <string>
#include <utility>
#include <vector>

struct curl_slist;

namespace zephyl::testing_support {

// One POST made again and again with a plain libcurl easy handle on the calling thread, keeping
// its connection: the yardstick the benchmarks hold the app's clients against.
class PlainCurlPost {
public:
    PlainCurlPost(const std::string& url, const std::vector<std::string>& headers,
                  std::string body);
    ~PlainCurlPost();
    PlainCurlPost(const PlainCurlPost&) = delete;
    PlainCurlPost& operator=(const PlainCurlPost&) = delete;

    // Makes the request once; false when it failed. The answer's body is in Answer().
    bool Perform();
    const std::string& Answer() const { return answer_; }

private:
    void* easy_;  // a CURL easy handle
    curl_slist* headers_ = nullptr;
    std::string url_;
    std::string body_;
    std::string answer_;
};

}  // namespace zephyl::testing_support
