/*
 * Prepares one-line keys for the openssl command and runs that command through the shell,
 * collecting what it prints.
 */
#include "OpenSslCli.h"

#include <stdio.h>
#include <sys/wait.h>

#include <stdexcept>

namespace zephyl::testing_support {

std::string MultiLinePem(std::string_view oneLinePem) {
    constexpr std::string_view kDashes = "-----";
    // Searching past the five opening dashes finds the run that closes the header: for "-----BEGIN
    // PUBLIC KEY-----" it is at 21, so headerEnd is 26.
    const std::size_t headerEnd = oneLinePem.find(kDashes, kDashes.size()) + kDashes.size();
    const std::size_t footerAt = oneLinePem.find("-----END");
    std::string pem(oneLinePem.substr(0, headerEnd));
    pem += '\n';
    for (std::size_t at = headerEnd; at < footerAt; at += 64) {
        // The last line takes what remains: 100 characters become lines of 64 and 36.
        pem += oneLinePem.substr(at, std::min<std::size_t>(64, footerAt - at));
        pem += '\n';
    }
    pem += oneLinePem.substr(footerAt);
    pem += '\n';
    return pem;
}

std::string RunOpenSsl(const std::string& arguments) {
    const std::string command = "openssl " + arguments;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr) {
        throw std::runtime_error("cannot run " + command);
    }
    std::string output;
    char buffer[4096];
    for (std::size_t read; (read = fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, read);
    }
    const int status = pclose(pipe);
    // popen succeeds even when the shell cannot find openssl; that shows only here, as a non-zero
    // exit.
    if (status == -1 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        throw std::runtime_error(command + " failed");
    }
    return output;
}

}  // namespace zephyl::testing_support
