// One encrypted POST round trip on loopback through HttpManager with an AES key installed: the
// body AES-encrypted and Base64-coded, the request handed to the libcurl client's transfer
// thread, the completion pumped back on the engine's main loop, the answer decrypted and delivered
// as HTTPEVENT_RECEIVE in the next per-frame step. Beside it, in the same iteration, the same
// request (same headers, the same encrypted body) made with a plain libcurl easy handle. The
// counters give both times and their ratio: what the app's pipeline costs over the bare exchange.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <string>

#include "AppStartupView.h"
#include "DeliveredExchanges.h"
#include "LoopbackServer.h"
#include "PlainCurlPost.h"
#include "TestFiles.h"
#include "bridge/NullHost.h"
#include "core/AppServices.h"
#include "net/Const.h"
#include "net/DESEncrypt.h"
#include "net/HttpManager.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Engine.h"
#include "platform/engine/Resources.h"
#include "platform/engine/ViewLoader.h"
#include "platform/http/CurlHttpClient.h"
#include "platform/json/Json.h"
#include "platform/prefs/MemoryPreferences.h"
#include "startup/StartupView.h"
#include "store/DataManager.h"

namespace zephyl {
namespace {

constexpr const char* kKey = "0123456789abcdef";
constexpr const char* kUpdateBody = R"({"intimacy":"42"})";

std::string AesText(const std::string& text) {
    return DESEncrypt::AESEncrypt(crypto::Bytes(text.begin(), text.end()),
                                  crypto::Bytes(kKey, kKey + 16));
}

// The app's spine on loopback: a server that hands out kKey at sign-in and answers profile
// updates AES-encrypted, and the app signed in with the key installed.
class App {
public:
    App() : views_(resources_, registry_) {
        server_.Routes().Post("/account/api/v1/acc/login/device", [](const auto&, auto& res) {
            res.set_header("Authorization", "Bearer bench");
            res.set_header("x-hlmci", DESEncrypt::RSAEncrypt(kKey));
            res.set_content(AesText(R"({"code":0,"data":{}})"), "text/plain");
        });
        const std::string answer = AesText(R"({"code":0,"data":{}})");
        server_.Routes().Post("/account/api/v1/user/update", [answer](const auto&, auto& res) {
            res.set_content(answer, "text/plain");
        });
        server_.Start();

        services_.settings.ApiBaseUrl = server_.BaseUrl();
        services_.settings.RsaPublicKeyPem =
            testing_support::ReadFixtureLine("test-rsa4096-public.pem");
        services_.settings.RsaPrivateKeyPem =
            testing_support::ReadFixtureLine("test-rsa4096-private.pem");
        services_.preferences = &preferences_;
        services_.httpClient = &curl_;
        services_.host = &host_;
        services_.views = &views_;
        AppServices::Install(&services_);
        engine_.AddStage(engine::Engine::Stage::Pump, [this](float) { curl_.Pump(); });
        RegisterStartupComponents(registry_);
        testing_support::InstantiateAppStartupView(engine_, registry_);
        engine_.Step(1.0f / 60.0f);
        deliveries_.Subscribe();
        DataManager::instance->LoginByDevice();
        AwaitDelivery();
        if (Const::desKey != kKey) throw std::runtime_error("the key was not installed");
    }

    bool RoundTrip() {
        HttpManager::instance->HttpPostJson(UpdateUrl(), body_, true);
        return AwaitDelivery();
    }

    std::string UpdateUrl() const { return server_.BaseUrl() + "/account/api/v1/user/update"; }

private:
    // Without rest between frames, so that the figure is the round trip's and not a sleep's.
    bool AwaitDelivery() {
        using namespace std::chrono_literals;
        return deliveries_.WaitForNext(engine_, 10s, 0us) != nullptr;
    }

    testing_support::LoopbackServer server_;
    prefs::MemoryPreferences preferences_;
    http::CurlHttpClient curl_;
    NullHost host_;
    engine::Resources resources_{std::filesystem::temp_directory_path() / "zephyl-bench-no-views"};
    engine::ComponentRegistry registry_;
    engine::ViewLoader views_;
    AppServices services_;
    engine::EngineLog log_{[](engine::EngineLog::Level, std::string_view) {}};
    engine::Engine engine_{&log_};
    testing_support::DeliveredExchanges deliveries_;
    const json::Json body_ = *json::Parse(kUpdateBody);
};

void BM_EncryptedPostHttpManagerVsPlainLibcurl(benchmark::State& state) {
    static App app;
    testing_support::PlainCurlPost plain(
        app.UpdateUrl(),
        {"Content-Type: application/json", "Authorization: Bearer bench", "X-Hlmci: 1"},
        AesText(kUpdateBody));
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> throughManager{0};
    std::chrono::duration<double> throughLibcurl{0};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        if (!app.RoundTrip()) state.SkipWithError("round trip through HttpManager failed");
        const Clock::time_point middle = Clock::now();
        if (!plain.Perform()) state.SkipWithError("plain libcurl round trip failed");
        throughManager += middle - start;
        throughLibcurl += Clock::now() - middle;
    }
    using benchmark::Counter;
    state.counters["HttpManager_us"] =
        Counter(throughManager.count() * 1e6, Counter::kAvgIterations);
    state.counters["libcurl_us"] = Counter(throughLibcurl.count() * 1e6, Counter::kAvgIterations);
    state.counters["ratio"] = throughManager.count() / throughLibcurl.count();
}
BENCHMARK(BM_EncryptedPostHttpManagerVsPlainLibcurl)->UseRealTime();

}  // namespace
}  // namespace zephyl
