#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SecretScanner.h"
#include "TestFiles.h"

namespace zephyl::testing_support {
namespace {

using Kinds = std::vector<std::string>;

const KnownSecrets kKnown = {
    {"c1518e4d1b9d7ef9d16e5c9e4506ea550e680a1f049c9960c99aa0239f65843a"},
    {"AKCAgEAx3mQ9+Lq0Rw8v/TnZd"},
    {"4821"},
};

TEST(SecretScannerTest, EachKindIsNamedAndOrdinaryLinesPass) {
    struct Case {
        std::string text;
        Kinds kinds;
    };
    const Case cases[] = {
        {"ok   line 4821: tap Privacypanel/btn_agree\n3 passed, 0 failed\n", {}},
        {"[warning] http: POST /account/api/v1/user/update dropped (status 500)\n", {}},
        {"expect-account-id Personalpanel/user_id personal.names \"UID ：\" 10000042 138001380001",
         {}},
        {"Authorization: Bearer 0a1b2c3d4e5f60718293a4b5c6d7e8f9", {"a credential"}},
        {"token c1518e4d1b9d7ef9d16e5c9e4506ea550e680a1f049c9960c99aa0239f65843a",
         {"a credential"}},
        {"-----BEGIN RSA PRIVATE KEY-----", {"a PEM block"}},
        {"key MIIJKAIBAAKCAgEAx3mQ9+Lq0Rw8v/TnZdQ", {"a private key"}},
        {"key: Q7dZ2kLm9Xv4Rt6Yp1Nw8Bc3Hs5Jf0Ga;", {"an AES key"}},
        {"the code is 4821.", {"an SMS code"}},
        {R"({"device_info":{"android_id":"x"}})", {"a request or answer body"}},
        {std::string(240, 'A'), {"encrypted data or a key (a long Base64 run)"}},
    };
    for (const Case& c : cases) EXPECT_EQ(SecretKindsIn(c.text, kKnown), c.kinds) << c.text;
}

TEST(SecretScannerTest, WhatAFileHoldsOnPurposeIsLeftOutAndTheSecretsAreGatheredFromIt) {
    ScratchDirectory folder;
    const auto log = folder / "server.log";
    const auto host = folder / "simulated-host.json";
    const auto settings = folder / "app-settings.json";
    WriteFile(log, "POST /account/api/v1/acc/captcha/obtain 200\nSMS code for 13800138000: 4821\n");
    WriteFile(host, R"({"Authorization":"Bearer 0a1b2c3d4e5f60718293a4b5c6d7e8f9","x":"1"})");
    WriteFile(settings, R"({"RsaPrivateKeyPem":"-----BEGIN RSA PRIVATE KEY-----)" +
                            std::string(300, 'K') + R"(-----END RSA PRIVATE KEY-----"})");

    const KnownSecrets known = GatherKnownSecrets(log, settings, {host});
    EXPECT_EQ(known.smsCodes, std::vector<std::string>{"4821"});
    EXPECT_EQ(known.credentials, std::vector<std::string>{"0a1b2c3d4e5f60718293a4b5c6d7e8f9"});
    EXPECT_EQ(known.keyParts, std::vector<std::string>(2, std::string(32, 'K')));

    EXPECT_EQ(SecretKindsIn(WithoutWhatIsMeant(log, ReadFile(log)), known), Kinds{});
    EXPECT_EQ(SecretKindsIn(WithoutWhatIsMeant(host, ReadFile(host)), known), Kinds{});
    // A flow's report repeats its commands; what the app showed is after "->".
    const auto output = folder / "flow-output.log";
    const std::string report =
        "ok   line 9: expect-server-chat d /body '{\"lang_style\":\"撒娇\"}'\n"
        "FAIL line 10: expect-text P/t \"{\\\"myself\\\"}\" -> found \"4821\"\n";
    EXPECT_EQ(SecretKindsIn(WithoutWhatIsMeant(output, report), known), Kinds{"an SMS code"});
    // Elsewhere the lines meant for the log and the host are findings.
    EXPECT_EQ(SecretKindsIn(WithoutWhatIsMeant(output, ReadFile(log) + ReadFile(host)), known),
              (Kinds{"a credential", "an SMS code"}));
}

}  // namespace
}  // namespace zephyl::testing_support
