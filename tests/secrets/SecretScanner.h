#pragma once

#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zephyl::testing_support {

// What the scan knows beforehand: the secrets it looks for as they are, beside the shapes it
// recognises without knowing them.
struct KnownSecrets {
    std::vector<std::string> credentials;  // the hex of credentials the server handed out
    std::vector<std::string> keyParts;     // slices of the Base64 of the private keys
    std::vector<std::string> smsCodes;
};

// The kinds of secret `text` holds, each named once ("a credential", "a PEM block", "a private
// key", "an AES key", "an SMS code", "a request or answer body", "encrypted data or a key (a long
// Base64 run)"), in that order; empty when it holds none. Never the secret itself.
std::vector<std::string> SecretKindsIn(std::string_view text, const KnownSecrets& known);

// What a file may hold on purpose is taken out before it is scanned: the development server's
// stand-in for an SMS ("SMS code for PHONE: CODE" lines of its log) and the credential the app
// mirrors to the host ("Authorization" of the simulated host's file); and in a flow's output the
// flow's own commands that its report repeats (a sample body perhaps), up to the "->" after which
// a failing line shows what the app had.
std::string WithoutWhatIsMeant(const std::filesystem::path& file, std::string text);

// Gathers the known secrets from what the flows leave behind: the codes of the server's log, the
// credentials of the simulated hosts' files and the app's private key of the settings.
KnownSecrets GatherKnownSecrets(const std::filesystem::path& serverLog,
                                const std::filesystem::path& settingsFile,
                                const std::vector<std::filesystem::path>& hostFiles);

}  // namespace zephyl::testing_support
