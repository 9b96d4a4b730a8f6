/*
 * Collects the settings in a JSON object and writes them in one call at the end. The two keys come
 * from different pairs: the public half of the server's and the private half of the app's.
 */
#include "AppSettings.h"

#include "KeyStore.h"
#include "PrivateFile.h"
#include "platform/json/Json.h"

namespace zephyl::devserver {

void WriteAppSettings(const std::filesystem::path& file, const std::string& apiBaseUrl,
                      const KeyStore& keys, bool withCaFile) {
    json::Json settings = json::Json::object();
    settings["ApiBaseUrl"] = apiBaseUrl;
    settings["RsaPublicKeyPem"] = keys.ServerKeys().OneLinePublicPem();
    settings["RsaPrivateKeyPem"] = keys.AppKeys().OneLinePkcs1PrivatePem();
    if (withCaFile) settings["CaFile"] = std::filesystem::absolute(keys.CertificateFile()).string();
    // A bare file name has no parent to create.
    if (file.has_parent_path()) {
        std::error_code ignored;
        std::filesystem::create_directories(file.parent_path(), ignored);
    }
    WritePrivateFile(file, settings.dump(2) + "\n");
}

}  // namespace zephyl::devserver
