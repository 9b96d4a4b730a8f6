#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "core/SettingsFile.h"
#include "platform/json/Json.h"

namespace zephyl {
namespace {

using testing_support::ReadFixtureLine;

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
    settings["CaFile"] = (scratch / "settings.json").string();
    settings["Unknown"] = 1;
    const Settings read = ReadSettingsFile(WriteText(json::Serialize(settings)));
    EXPECT_EQ(read.ApiBaseUrl, "https://api.zephylime.test");
    EXPECT_EQ(read.RsaPublicKeyPem, publicPem);
    EXPECT_EQ(read.RsaPrivateKeyPem, privatePem);
    EXPECT_EQ(read.CaFile, scratch / "settings.json");
    EXPECT_EQ(ReadSettingsFile(Write("CaFile", nullptr)).CaFile, std::nullopt);
}

TEST_F(SettingsFileTest, PlainHttpIsAcceptedOnlyForALoopbackHost) {
    for (const char* url : {"http://127.0.0.1:8443", "http://localhost", "http://[::1]:9000"})
        EXPECT_EQ(ErrorOf(Write("ApiBaseUrl", url)), "no error") << url;
}

struct BadCase {
    const char* member;
    json::Json value;  // null removes the member
    const char* expected;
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
         "ApiBaseUrl has no valid host"},
        {"ApiBaseUrl", "https://api zephylime.test", "ApiBaseUrl has no valid host"},
        {"ApiBaseUrl", "https://", "ApiBaseUrl has no valid host"},
        {"ApiBaseUrl", "https://api.zephylime.test/", "ApiBaseUrl must not end with /"},
        {"RsaPublicKeyPem", "not a key", "RsaPublicKeyPem is not a usable key: "},
        {"RsaPrivateKeyPem", "-----BEGIN RSA PRIVATE KEY-----AAAA-----END RSA PRIVATE KEY-----",
         "RsaPrivateKeyPem is not a usable key: "},
        {"CaFile", "/nonexistent/ca.pem", "CaFile /nonexistent/ca.pem is not a file"},
    };
    for (const BadCase& c : cases) {
        const std::string error = ErrorOf(Write(c.member, c.value));
        EXPECT_EQ(error.rfind("settings " + file.string() + ": " + c.expected, 0), 0u) << error;
        EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    }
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
