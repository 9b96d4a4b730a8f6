#include <gtest/gtest.h>

#include <map>
#include <string>

#include "OpenSslCli.h"
#include "TestFiles.h"
#include "platform/crypto/Base64.h"
#include "platform/json/Json.h"
#include "startup/SettingsFile.h"

namespace zephyl {
namespace {

using testing_support::ReadFixtureLine;
using testing_support::RunOpenSsl;

std::string OneLine(std::string pem) {
    std::erase(pem, '\n');
    return pem;
}

// Keys made for these tests, once: the settings' form of a PKCS#1 private key and its public key
// of each size, and a certificate file.
class GeneratedKeys {
public:
    static const GeneratedKeys& Get() {
        static const GeneratedKeys keys;
        return keys;
    }

    std::string PrivatePem(int bits) const { return privatePems_.at(bits); }
    std::string PublicPem(int bits) const { return publicPems_.at(bits); }
    std::filesystem::path CertificateFile() const { return scratch_ / "certificate.pem"; }
    std::filesystem::path CertificateKeyFile() const { return scratch_ / "certificate-key.pem"; }

    // A 2048-bit private key with one byte of its modulus changed: it still reads, but its
    // public half is no longer the one its primes make.
    std::string MismatchedPrivatePem() const {
        const std::string begin = "-----BEGIN RSA PRIVATE KEY-----";
        const std::string end = "-----END RSA PRIVATE KEY-----";
        const std::string pem = PrivatePem(2048);
        crypto::Bytes der =
            crypto::Base64Decode(pem.substr(begin.size(), pem.size() - begin.size() - end.size()));
        der[100] ^= 0x01;  // inside the modulus, which runs from byte 12 to byte 268
        return begin + crypto::Base64Encode(der) + end;
    }

private:
    GeneratedKeys() {
        for (int bits : {512, 1024, 2048}) {
            const std::filesystem::path file = scratch_ / ("key-" + std::to_string(bits) + ".pem");
            testing_support::WriteFile(
                file, RunOpenSsl("genrsa -traditional " + std::to_string(bits) + " 2>/dev/null"));
            privatePems_[bits] = OneLine(testing_support::ReadFile(file));
            publicPems_[bits] =
                OneLine(RunOpenSsl("rsa -in " + file.string() + " -pubout 2>/dev/null"));
        }
        RunOpenSsl(
            "req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 "
            "-subj /CN=zephyl-settings-test -keyout " +
            CertificateKeyFile().string() + " -out " + CertificateFile().string() + " 2>/dev/null");
    }

    testing_support::ScratchDirectory scratch_;
    std::map<int, std::string> privatePems_;
    std::map<int, std::string> publicPems_;
};

class SettingsFileTest : public ::testing::Test {
protected:
    // A settings file from the good one with one member replaced (or removed, for null).
    std::filesystem::path Write(const std::string& member, const json::Json& value) {
        json::Json settings = Good();
        if (value.is_null())
            settings.erase(member);
        else
            settings[member] = value;
        return WriteText(json::Serialize(settings));
    }

    std::filesystem::path WriteText(const std::string& text) {
        testing_support::WriteFile(file, text);
        return file;
    }

    json::Json Good() const {
        json::Json settings = json::Json::object();
        settings["ApiBaseUrl"] = "https://api.zephylime.test";
        settings["RsaPublicKeyPem"] = publicPem;
        settings["RsaPrivateKeyPem"] = privatePem;
        return settings;
    }

    static std::string ErrorOf(const std::filesystem::path& path) {
        try {
            ReadSettingsFile(path);
        } catch (const SettingsError& e) {
            return e.what();
        }
        return "no error";
    }

    testing_support::ScratchDirectory scratch;
    std::filesystem::path file = scratch / "settings.json";
    const std::string publicPem = ReadFixtureLine("test-rsa4096-public.pem");
    const std::string privatePem = ReadFixtureLine("test-rsa4096-private.pem");
};

TEST_F(SettingsFileTest, AGoodFileGivesItsValues) {
    json::Json settings = Good();
    settings["CaFile"] = GeneratedKeys::Get().CertificateFile().string();
    settings["RequestStallSeconds"] = 1;
    settings["RequestDeadlineSeconds"] = 90;
    settings["MaxAnswerBytes"] = 1024;
    settings["Unknown"] = 1;
    const Settings read = ReadSettingsFile(WriteText(json::Serialize(settings)));
    EXPECT_EQ(read.ApiBaseUrl, "https://api.zephylime.test");
    EXPECT_EQ(read.RsaPublicKeyPem, publicPem);
    EXPECT_EQ(read.RsaPrivateKeyPem, privatePem);
    EXPECT_EQ(read.CaFile, GeneratedKeys::Get().CertificateFile());
    EXPECT_EQ(read.RequestStallSeconds, 1);
    EXPECT_EQ(read.RequestDeadlineSeconds, 90);
    EXPECT_EQ(read.MaxAnswerBytes, 1024u);
    const Settings bare = ReadSettingsFile(Write("CaFile", nullptr));
    EXPECT_EQ(bare.CaFile, std::nullopt);
    EXPECT_EQ(bare.RequestStallSeconds, std::nullopt);
    EXPECT_EQ(bare.RequestDeadlineSeconds, std::nullopt);
    EXPECT_EQ(bare.MaxAnswerBytes, std::nullopt);
}

TEST_F(SettingsFileTest, PlainHttpIsAcceptedOnlyForALoopbackHost) {
    for (const char* url : {"http://127.0.0.1:8443", "http://localhost", "http://[::1]:9000",
                            "http://127.0.0.1:1", "http://127.0.0.1:65535"})
        EXPECT_EQ(ErrorOf(Write("ApiBaseUrl", url)), "no error") << url;
}

struct BadCase {
    const char* member;
    json::Json value;  // null removes the member
    std::string expected;
};

TEST_F(SettingsFileTest, EachProblemIsOneLineNamingTheFileAndTheMember) {
    const BadCase cases[] = {
        {"ApiBaseUrl", nullptr, "missing ApiBaseUrl"},
        {"RsaPublicKeyPem", nullptr, "missing RsaPublicKeyPem"},
        {"RsaPrivateKeyPem", nullptr, "missing RsaPrivateKeyPem"},
        {"ApiBaseUrl", 42, "ApiBaseUrl must be a non-empty text"},
        {"ApiBaseUrl", "", "ApiBaseUrl must be a non-empty text"},
        {"ApiBaseUrl", "ftp://api.zephylime.test", "ApiBaseUrl must start with https://"},
        {"ApiBaseUrl", "http://api.zephylime.test",
         "ApiBaseUrl may use plain http:// only for a loopback host"},
        {"ApiBaseUrl", "http://127.0.0.1.evil.test",
         "ApiBaseUrl may use plain http:// only for a loopback host"},
        {"ApiBaseUrl", "http://localhost@evil.test", "ApiBaseUrl has no valid host"},
        // The text before an "@" is a user, not the host the request would go to.
        {"ApiBaseUrl", "http://127.0.0.1:1@192.0.2.2:18080", "ApiBaseUrl has no valid host"},
        {"ApiBaseUrl", "http://[::1]@192.0.2.2", "ApiBaseUrl has no valid host"},
        {"ApiBaseUrl", "https://api.zephylime.test/v1",
         "ApiBaseUrl must be only scheme, host and port"},
        {"ApiBaseUrl", "https://api.zephylime.test?x=1",
         "ApiBaseUrl must be only scheme, host and port"},
        {"ApiBaseUrl", "https://api.zephylime.test#top",
         "ApiBaseUrl must be only scheme, host and port"},
        {"ApiBaseUrl", "https://api.zephylime.test\r\nX-Injected: 1",
         "ApiBaseUrl holds a control character after \"https://api.zephylime.test\""},
        // libcurl would read up to the NUL, and every request would go to the path "/".
        {"ApiBaseUrl", std::string("http://127.0.0.1:8443\0.evil", 27),
         "ApiBaseUrl holds a control character after \"http://127.0.0.1:8443\""},
        {"ApiBaseUrl", "https://api.zephylime.test\x7f", "ApiBaseUrl holds a control character"},
        {"ApiBaseUrl", "https://api.zephylime.test\u0085x", "ApiBaseUrl holds a control character"},
        {"ApiBaseUrl", "\thttps://api.zephylime.test",
         "ApiBaseUrl starts with a control character"},
        {"ApiBaseUrl", "http://127.0.0.1:0", "ApiBaseUrl's port must be a number from 1 to 65535"},
        {"ApiBaseUrl", "http://[::1]:00000", "ApiBaseUrl's port must be a number from 1 to 65535"},
        {"ApiBaseUrl", "http://127.0.0.1:65536",
         "ApiBaseUrl's port must be a number from 1 to 65535"},
        {"ApiBaseUrl", "https://api.zephylime.test:-1",
         "ApiBaseUrl's port must be a number from 1 to 65535"},
        {"ApiBaseUrl", "https://api zephylime.test", "ApiBaseUrl has no valid host"},
        {"ApiBaseUrl", "https://", "ApiBaseUrl has no valid host"},
        {"ApiBaseUrl", "https://api.zephylime.test/", "ApiBaseUrl must not end with /"},
        {"RsaPublicKeyPem", "not a key", "RsaPublicKeyPem is not a usable key: "},
        {"RsaPrivateKeyPem", "-----BEGIN RSA PRIVATE KEY-----AAAA-----END RSA PRIVATE KEY-----",
         "RsaPrivateKeyPem is not a usable key: "},
        {"CaFile", "/nonexistent/ca.pem", "CaFile /nonexistent/ca.pem is not a file"},
        {"RequestStallSeconds", 0,
         "RequestStallSeconds must be a whole number of seconds from 1 to 3600"},
        {"RequestStallSeconds", 3601,
         "RequestStallSeconds must be a whole number of seconds from 1 to 3600"},
        {"RequestDeadlineSeconds", 0,
         "RequestDeadlineSeconds must be a whole number of seconds from 1 to 3600"},
        {"RequestDeadlineSeconds", -5,
         "RequestDeadlineSeconds must be a whole number of seconds from 1 to 3600"},
        {"RequestDeadlineSeconds", 3601,
         "RequestDeadlineSeconds must be a whole number of seconds from 1 to 3600"},
        {"RequestDeadlineSeconds", 1.5,
         "RequestDeadlineSeconds must be a whole number of seconds from 1 to 3600"},
        {"RequestDeadlineSeconds", "60",
         "RequestDeadlineSeconds must be a whole number of seconds from 1 to 3600"},
        {"MaxAnswerBytes", 0,
         "MaxAnswerBytes must be a whole number of bytes from 1 to 1073741824"},
        {"MaxAnswerBytes", 18446744073709551615u,
         "MaxAnswerBytes must be a whole number of bytes from 1 to 1073741824"},
        {"MaxAnswerBytes", true,
         "MaxAnswerBytes must be a whole number of bytes from 1 to 1073741824"},
    };
    for (const BadCase& c : cases) {
        const std::string error = ErrorOf(Write(c.member, c.value));
        EXPECT_EQ(error.rfind("settings " + file.string() + ": " + c.expected, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
}

// Keys and certificate files that read well enough to start the app, but would fail only once it
// talks to the server.
TEST_F(SettingsFileTest, KeysAndCertificatesThatCouldNotServeStopTheStart) {
    const GeneratedKeys& keys = GeneratedKeys::Get();
    const std::filesystem::path notACertificate = scratch / "not-a-certificate.pem";
    testing_support::WriteFile(notACertificate, "just some text\n");
    const BadCase cases[] = {
        {"RsaPublicKeyPem", keys.PublicPem(512),
         "RsaPublicKeyPem is not a usable key: a 512-bit key; at least 2048 bits are needed"},
        {"RsaPublicKeyPem", keys.PublicPem(1024),
         "RsaPublicKeyPem is not a usable key: a 1024-bit key; at least 2048 bits are needed"},
        {"RsaPrivateKeyPem", keys.PrivatePem(1024),
         "RsaPrivateKeyPem is not a usable key: a 1024-bit key; at least 2048 bits are needed"},
        {"RsaPrivateKeyPem", keys.MismatchedPrivatePem(),
         "RsaPrivateKeyPem is not a usable key: its private half does not decrypt what its "
         "public half encrypts"},
        {"CaFile", notACertificate.string(),
         "CaFile " + notACertificate.string() + " holds no PEM certificate"},
        // A PEM file, but a key's and not a certificate's.
        {"CaFile", keys.CertificateKeyFile().string(),
         "CaFile " + keys.CertificateKeyFile().string() + " holds no PEM certificate"},
    };
    for (const BadCase& c : cases)
        EXPECT_EQ(ErrorOf(Write(c.member, c.value)),
                  "settings " + file.string() + ": " + c.expected);

    // 2048 bits are enough, and the two settings belong to two different pairs.
    json::Json settings = Good();
    settings["RsaPublicKeyPem"] = keys.PublicPem(2048);
    EXPECT_EQ(ErrorOf(WriteText(json::Serialize(settings))), "no error");
    settings["RsaPrivateKeyPem"] = keys.PrivatePem(2048);
    EXPECT_EQ(ErrorOf(WriteText(json::Serialize(settings))), "no error");
}

TEST_F(SettingsFileTest, AFileThatIsMissingOrNotAnObjectFails) {
    EXPECT_EQ(ErrorOf(scratch / "absent.json"),
              "settings " + (scratch / "absent.json").string() + ": no such file");
    EXPECT_EQ(ErrorOf(WriteText("[1, 2]")), "settings " + file.string() + ": not a JSON object");
    EXPECT_EQ(ErrorOf(WriteText("{\"ApiBaseUrl\":")),
              "settings " + file.string() + ": not a JSON object");
}

}  // namespace
}  // namespace zephyl
