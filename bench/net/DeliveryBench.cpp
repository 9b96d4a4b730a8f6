// What one frame costs the app's spine when much arrives at once, each beside the same work done
// bare: 1,000 finished exchanges (AES answers) delivered by HttpManager as HTTPEVENT_RECEIVE in
// one frame, against decrypting the same answers with OpenSSL and handing each to a function;
// and an event raised on the bus to 10 listeners, against 10 std::function calls.
#include <benchmark/benchmark.h>
#include <openssl/evp.h>

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "DeliveredExchanges.h"
#include "SpineFixture.h"
#include "net/Const.h"
#include "net/DESEncrypt.h"
#include "net/HttpManager.h"
#include "platform/engine/Engine.h"
#include "platform/json/Json.h"

namespace zephyl {
namespace {

constexpr int kExchanges = 1000;
// Must be at least 16 characters: AesText copies exactly 16 bytes and the floor hands the pointer
// to AES-128, which reads 16.
constexpr const char* kKey = "0123456789abcdef";
constexpr const char* kAnswer = R"({"code":0,"data":{"intimacy":"42"}})";
constexpr const char* kUrl = "http://127.0.0.1:9/account/api/v1/user/update";

std::string AesText(const std::string& text) {
    return DESEncrypt::AESEncrypt(crypto::Bytes(text.begin(), text.end()),
                                  crypto::Bytes(kKey, kKey + 16));
}

// The spine over an HTTP client the benchmark answers, with the AES key installed.
class Spine final : public testing_support::SpineFixture {
public:
    Spine() {
        StartApp();
        Step();
        Const::desKey = kKey;
        deliveries.Subscribe();
    }
    // GoogleTest leaves TestBody pure virtual; the empty override lets a benchmark create the
    // fixture as an ordinary object.
    void TestBody() override {}
    using SpineFixture::Engine;
    using SpineFixture::http;

    testing_support::DeliveredExchanges deliveries;
};

void BM_DeliverThousandExchanges(benchmark::State& state) {
    Spine spine;
    const json::Json body = *json::Parse(R"({"intimacy":"42"})");
    const std::string answer = AesText(kAnswer);
    // Index of the next request to answer. It is not reset between iterations: one that stops at
    // 1,000 is followed by one that starts there, so Requests() has to keep its earlier entries.
    std::size_t answered = 0;
    // The answers complete in the frame's pump, as the real client's completions do.
    bool answerNow = false;
    spine.Engine().AddStage(engine::Engine::Stage::Pump, [&](float) {
        if (!answerNow) return;
        // The size is read again on every pass, so a request sent while another is being answered
        // is answered in the same pump.
        for (; answered < spine.http.Requests().size(); ++answered)
            spine.http.Answer(answered, 200, answer);
        answerNow = false;
    });
    for (auto _ : state) {
        // Posting, with its encryption of the bodies, comes before the clock starts; only the step
        // that answers and delivers is timed.
        for (int i = 0; i < kExchanges; ++i) HttpManager::instance->HttpPostJson(kUrl, body, true);
        spine.deliveries.got.clear();
        answerNow = true;
        const auto start = std::chrono::steady_clock::now();
        spine.Engine().Step(1.0f / 60);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        // The list was emptied before the step, so the count is this frame's alone; a delivery put
        // off to a later frame ends the run with an error instead of a flattering time.
        if (spine.deliveries.got.size() != kExchanges)
            state.SkipWithError("not every exchange was delivered in the frame");
    }
}
// Manual time makes the library report the value given to SetIterationTime. The fixed count bounds
// the requests posted at 30,000, however short the timed part is.
BENCHMARK(BM_DeliverThousandExchanges)->UseManualTime()->Iterations(30);

void BM_DeliverThousandExchanges_Floor(benchmark::State& state) {
    const std::string answer = AesText(kAnswer);
    std::vector<std::string> bodies;
    const std::function<void(const std::string&)> listener = [&](const std::string& text) {
        bodies.push_back(text);
    };
    std::vector<unsigned char> cipher(answer.size());
    // Decryption may write up to one 16-byte block more than its input, hence the spare room.
    std::vector<unsigned char> plain(answer.size() + 16);
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    for (auto _ : state) {
        bodies.clear();
        for (int i = 0; i < kExchanges; ++i) {
            int length = EVP_DecodeBlock(cipher.data(),
                                         reinterpret_cast<const unsigned char*>(answer.data()),
                                         static_cast<int>(answer.size()));
            // EVP_DecodeBlock counts the bytes that '=' padding stands for, so they are taken off.
            // Here the 35-byte answer pads to 48 bytes of cipher and 64 characters without '=': 64
            // - 63 - 1 = 0, and the length stays 48. Text ending in "==" would lose 2.
            length -= static_cast<int>(answer.size() - answer.find_last_not_of('=') - 1);
            int updated = 0, finished = 0;
            // The context is reused, but each answer is a message of its own and needs a fresh
            // start.
            EVP_DecryptInit_ex(context.get(), EVP_aes_128_ecb(), nullptr,
                               reinterpret_cast<const unsigned char*>(kKey), nullptr);
            EVP_DecryptUpdate(context.get(), plain.data(), &updated, cipher.data(), length);
            // The update holds back the last block, since it may be padding: 32 bytes come out
            // there and the final call adds 3, giving the 35 of the answer.
            EVP_DecryptFinal_ex(context.get(), plain.data() + updated, &finished);
            listener(std::string(plain.begin(), plain.begin() + updated + finished));
        }
        benchmark::DoNotOptimize(bodies.data());
    }
}
BENCHMARK(BM_DeliverThousandExchanges_Floor)->Iterations(30);

class Listener final : public engine::Lifetime {
public:
    void OnEvent(EventSender, const EventArgs*) { ++heard; }
    int heard = 0;
};

constexpr const char* kEvent = "BENCH_EVENT";

void BM_RaiseEventToTenListeners(benchmark::State& state) {
    Spine spine;
    // The bus is given raw pointers, so each listener is allocated separately and keeps its
    // address when the vector grows.
    std::vector<std::unique_ptr<Listener>> listeners;
    for (int i = 0; i < 10; ++i) {
        listeners.push_back(std::make_unique<Listener>());
        GameEventManager::instance->AddEventListener(kEvent,
                                                     {listeners.back().get(), &Listener::OnEvent});
    }
    const EventArgs args;
    for (auto _ : state) GameEventManager::instance->DispatchEvent(kEvent, nullptr, &args);
    if (listeners.front()->heard == 0) state.SkipWithError("the listeners heard nothing");
}
BENCHMARK(BM_RaiseEventToTenListeners);

void BM_RaiseEventToTenListeners_Floor(benchmark::State& state) {
    int heard = 0;
    // Ten copies of one lambda share a single counter, so the loop measures the indirect calls
    // with no look-up by event name.
    std::vector<std::function<void(const void*, const EventArgs*)>> listeners(
        10, [&heard](const void*, const EventArgs*) { ++heard; });
    const EventArgs args;
    for (auto _ : state)
        for (const auto& listener : listeners) listener(nullptr, &args);
    benchmark::DoNotOptimize(heard);
}
BENCHMARK(BM_RaiseEventToTenListeners_Floor);

}  // namespace
}  // namespace zephyl
