// One POST round trip on loopback through CurlHttpClient (request queued to the transfer thread,
// completion pumped back on this thread) beside the same request made with a plain libcurl easy
// handle on this thread. Both keep their connection between iterations, so the difference is
// the client's own cost: the hand-over to and from the transfer thread. Compare the two times.
//
// FIXME: the encrypted round trip through HttpManager with a key installed, and its ratio to plain
// libcurl, belongs here once HttpManager is merged.
#include <benchmark/benchmark.h>
#include <curl/curl.h>

#include <optional>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "platform/http/CurlHttpClient.h"

namespace {

using zephyl::http::CurlHttpClient;
using zephyl::http::Request;
using zephyl::http::Response;

// A body the size of an AES-encrypted account call.
const std::string kBody(256, 'A');

zephyl::testing_support::LoopbackServer& EchoServer() {
    static zephyl::testing_support::LoopbackServer* server = [] {
        auto* s = new zephyl::testing_support::LoopbackServer();
        s->Routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.body, "text/plain");
        });
        s->Start();
        return s;
    }();
    return *server;
}

void BM_CurlHttpClientPost(benchmark::State& state) {
    CurlHttpClient client;
    Request request;
    request.method = Request::Method::Post;
    request.url = EchoServer().BaseUrl() + "/echo";
    request.headers = {{"Content-Type", "application/json"}, {"X-Hlmci", "1"}};
    request.body = kBody;
    for (auto _ : state) {
        std::optional<Response> answer;
        client.Send(request, [&](Response response) { answer = std::move(response); });
        while (!answer) {
            client.Pump();
            std::this_thread::yield();
        }
        if (answer->status != 200) state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(answer->body.data());
    }
}
BENCHMARK(BM_CurlHttpClientPost)->UseRealTime();

size_t Collect(char* data, size_t size, size_t count, void* body) {
    static_cast<std::string*>(body)->append(data, size * count);
    return size * count;
}

void BM_PlainLibcurlEasyPost(benchmark::State& state) {
    CURL* easy = curl_easy_init();
    const std::string url = EchoServer().BaseUrl() + "/echo";
    curl_slist* headers = curl_slist_append(nullptr, "Content-Type: application/json");
    headers = curl_slist_append(headers, "X-Hlmci: 1");
    headers = curl_slist_append(headers, "Expect:");
    std::string body;
    curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
    curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(kBody.size()));
    curl_easy_setopt(easy, CURLOPT_POSTFIELDS, kBody.data());
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &Collect);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &body);
    for (auto _ : state) {
        body.clear();
        if (curl_easy_perform(easy) != CURLE_OK) state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(body.data());
    }
    curl_slist_free_all(headers);
    curl_easy_cleanup(easy);
}
BENCHMARK(BM_PlainLibcurlEasyPost)->UseRealTime();

}  // namespace
