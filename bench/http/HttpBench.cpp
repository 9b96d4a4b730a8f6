// One POST round trip on loopback through CurlHttpClient (request queued to the transfer thread,
// completion pumped back on this thread) beside the same request made with a plain libcurl easy
// handle on this thread. Both keep their connection between iterations, so the difference is
// the client's own cost: the hand-over to and from the transfer thread. Compare the two times.
// (The encrypted round trip through HttpManager, as a ratio to plain libcurl, is in bench/net.)
#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <thread>

#include "LoopbackServer.h"
#include "PlainCurlPost.h"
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

void BM_PlainLibcurlEasyPost(benchmark::State& state) {
    zephyl::testing_support::PlainCurlPost post(
        EchoServer().BaseUrl() + "/echo", {"Content-Type: application/json", "X-Hlmci: 1"}, kBody);
    for (auto _ : state) {
        if (!post.Perform()) state.SkipWithError("round trip failed");
        benchmark::DoNotOptimize(post.Answer().data());
    }
}
BENCHMARK(BM_PlainLibcurlEasyPost)->UseRealTime();

}  // namespace
