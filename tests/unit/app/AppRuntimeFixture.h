#pragma once

#include <gtest/gtest.h>

#include <string>

#include "TestFiles.h"
#include "app/AppOptions.h"
#include "platform/json/Json.h"

namespace zephyl::testing_support {

// A scratch data folder, a settings file with the test keys and a loopback address nobody
// answers, and the options that start the app's own stored views on them.
class AppRuntimeFixture : public ::testing::Test {
protected:
    AppRuntimeFixture() {
        json::Json settings = json::Json::object();
        settings["ApiBaseUrl"] = "http://127.0.0.1:9";
        settings["RsaPublicKeyPem"] = ReadFixtureLine("test-rsa4096-public.pem");
        settings["RsaPrivateKeyPem"] = ReadFixtureLine("test-rsa4096-private.pem");
        WriteFile(settingsFile, json::Serialize(settings));
    }

    app::AppOptions Options(std::string platform = "android") const {
        app::AppOptions options;
        options.settingsFile = settingsFile.string();
        options.dataDir = (scratch / "data").string();
        options.assetsDir = std::string(ZEPHYL_SOURCE_DIR) + "/assets";
        options.platform = std::move(platform);
        return options;
    }

    ScratchDirectory scratch;
    std::filesystem::path settingsFile = scratch / "settings.json";
};

}  // namespace zephyl::testing_support
