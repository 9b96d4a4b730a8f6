// DESEncrypt against OpenSSL used directly on the same key and data. RSAEncrypt and RSADecrypt
// look up the key converted from the PEM setting; the bare runs load the key once, so the ratio of
// each pair is the cost of that look-up, the Base64 step and the copies. The AES pairs differ by
// the Base64 step and the copies.

#include <benchmark/benchmark.h>
#include <openssl/evp.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

#include <chrono>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include "net/DESEncrypt.h"
#include "net/RsaKeySettings.h"
#include "platform/crypto/Base64.h"

namespace zephyl {
namespace {

using Bytes = DESEncrypt::Bytes;
using Pkey = std::unique_ptr<EVP_PKEY, decltype(&EVP_PKEY_free)>;

std::string FixtureLine(const std::string& name) {
    std::ifstream in(std::string(ZEPHYL_SOURCE_DIR) + "/tests/fixtures/" + name);
    std::string line;
    if (!std::getline(in, line)) {
        throw std::runtime_error("cannot read fixture " + name);
    }
    return line;
}

Bytes DerOf(const std::string& pem, const char* section) {
    return crypto::Base64Decode(DESEncrypt::ExtractBase64FromPem(pem, section));
}

// The test pair, installed as the settings and loaded once for the bare runs.
struct Keys {
    Keys()
        : publicPem(FixtureLine("test-rsa4096-public.pem")),
          privatePem(FixtureLine("test-rsa4096-private.pem")) {
        RsaKeySettings::RsaPublicKeyPem = publicPem;
        RsaKeySettings::RsaPrivateKeyPem = privatePem;
        const Bytes publicDer = DerOf(publicPem, "PUBLIC KEY");
        const unsigned char* at = publicDer.data();
        publicKey.reset(d2i_PUBKEY(nullptr, &at, static_cast<long>(publicDer.size())));
        const Bytes privateDer = DerOf(privatePem, "RSA PRIVATE KEY");
        at = privateDer.data();
        privateKey.reset(
            d2i_PrivateKey(EVP_PKEY_RSA, nullptr, &at, static_cast<long>(privateDer.size())));
        if (!publicKey || !privateKey) {
            throw std::runtime_error("OpenSSL cannot load the test keys");
        }
    }

    std::string publicPem;
    std::string privatePem;
    Pkey publicKey{nullptr, EVP_PKEY_free};
    Pkey privateKey{nullptr, EVP_PKEY_free};
};

const Keys& TestKeys() {
    static const Keys keys;
    return keys;
}

// The longest body one RSA block takes, and a 1 KiB body for AES.
const std::string kRsaBody(501, 'r');
const Bytes kAesBody(1024, 'a');
const Bytes kAesKey = {'0', '1', '2', '3', '4', '5', '6', '7',
                       '8', '9', 'a', 'b', 'c', 'd', 'e', 'f'};

using InitOperation = int (*)(EVP_PKEY_CTX*);
using RunOperation = int (*)(EVP_PKEY_CTX*, unsigned char*, std::size_t*, const unsigned char*,
                             std::size_t);

Bytes BarePkcs1(EVP_PKEY* key, InitOperation init, RunOperation run, const Bytes& input) {
    const std::unique_ptr<EVP_PKEY_CTX, decltype(&EVP_PKEY_CTX_free)> context(
        EVP_PKEY_CTX_new_from_pkey(nullptr, key, nullptr), EVP_PKEY_CTX_free);
    Bytes output(static_cast<std::size_t>(EVP_PKEY_get_size(key)));
    std::size_t length = output.size();
    if (init(context.get()) != 1 ||
        EVP_PKEY_CTX_set_rsa_padding(context.get(), RSA_PKCS1_PADDING) != 1 ||
        run(context.get(), output.data(), &length, input.data(), input.size()) != 1) {
        throw std::runtime_error("bare OpenSSL RSA failed");
    }
    output.resize(length);
    return output;
}

Bytes BareAes(const Bytes& input, bool encrypt) {
    const std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(
        EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    Bytes output(input.size() + 16);
    int updated = 0;
    int finished = 0;
    if (EVP_CipherInit_ex(context.get(), EVP_aes_128_ecb(), nullptr, kAesKey.data(), nullptr,
                          encrypt ? 1 : 0) != 1 ||
        EVP_CipherUpdate(context.get(), output.data(), &updated, input.data(),
                         static_cast<int>(input.size())) != 1 ||
        EVP_CipherFinal_ex(context.get(), output.data() + updated, &finished) != 1) {
        throw std::runtime_error("bare OpenSSL AES failed");
    }
    output.resize(static_cast<std::size_t>(updated + finished));
    return output;
}

// Each iteration times the call through DESEncrypt and then the bare OpenSSL operation on the same
// data, so that both meet the same load of a shared machine; the counters give both times.
template <typename Ours, typename Bare>
void Paired(benchmark::State& state, Ours ours, Bare bare) {
    using Clock = std::chrono::steady_clock;
    std::chrono::duration<double> throughUs{0};
    std::chrono::duration<double> throughBare{0};
    for (auto _ : state) {
        const Clock::time_point start = Clock::now();
        benchmark::DoNotOptimize(ours());
        const Clock::time_point middle = Clock::now();
        benchmark::DoNotOptimize(bare());
        throughUs += middle - start;
        throughBare += Clock::now() - middle;
    }
    using benchmark::Counter;
    state.counters["DESEncrypt_us"] = Counter(throughUs.count() * 1e6, Counter::kAvgIterations);
    state.counters["OpenSSL_us"] = Counter(throughBare.count() * 1e6, Counter::kAvgIterations);
    state.counters["ratio"] = throughUs.count() / throughBare.count();
}

void BM_RSAEncryptVsBareOpenSsl(benchmark::State& state) {
    const Keys& keys = TestKeys();
    const Bytes body(kRsaBody.begin(), kRsaBody.end());
    Paired(
        state, [] { return DESEncrypt::RSAEncrypt(kRsaBody); },
        [&] {
            return BarePkcs1(keys.publicKey.get(), EVP_PKEY_encrypt_init, EVP_PKEY_encrypt, body);
        });
}
BENCHMARK(BM_RSAEncryptVsBareOpenSsl);

void BM_RSADecryptVsBareOpenSsl(benchmark::State& state) {
    const Keys& keys = TestKeys();
    const Bytes cipher = crypto::Base64Decode(DESEncrypt::RSAEncrypt(kRsaBody));
    Paired(
        state, [&] { return DESEncrypt::RSADecrypt(cipher); },
        [&] {
            return BarePkcs1(keys.privateKey.get(), EVP_PKEY_decrypt_init, EVP_PKEY_decrypt,
                             cipher);
        });
}
BENCHMARK(BM_RSADecryptVsBareOpenSsl)->Unit(benchmark::kMillisecond);

// The conversions alone: the share of the extra cost that is our own PEM and DER reading, the
// rest being OpenSSL's work on a key it has not seen before.
void BM_ConvertPemToXml(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DESEncrypt::ConvertPemToXml(TestKeys().publicPem));
    }
}
BENCHMARK(BM_ConvertPemToXml);

void BM_PrivateKeyPemToXml(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DESEncrypt::PrivateKeyPemToXml(TestKeys().privatePem));
    }
}
BENCHMARK(BM_PrivateKeyPemToXml);

void BM_AESEncrypt(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(DESEncrypt::AESEncrypt(kAesBody, kAesKey));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kAesBody.size()));
}
BENCHMARK(BM_AESEncrypt);

void BM_AESEncrypt_BareOpenSsl(benchmark::State& state) {
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareAes(kAesBody, true));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kAesBody.size()));
}
BENCHMARK(BM_AESEncrypt_BareOpenSsl);

void BM_AESDecrypt(benchmark::State& state) {
    const Bytes cipher = crypto::Base64Decode(DESEncrypt::AESEncrypt(kAesBody, kAesKey));
    for (auto _ : state) {
        benchmark::DoNotOptimize(DESEncrypt::AESDecrypt(cipher, kAesKey));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kAesBody.size()));
}
BENCHMARK(BM_AESDecrypt);

void BM_AESDecrypt_BareOpenSsl(benchmark::State& state) {
    const Bytes cipher = BareAes(kAesBody, true);
    for (auto _ : state) {
        benchmark::DoNotOptimize(BareAes(cipher, false));
    }
    state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(kAesBody.size()));
}
BENCHMARK(BM_AESDecrypt_BareOpenSsl);

}  // namespace
}  // namespace zephyl
