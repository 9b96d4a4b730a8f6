/*
 * Checks real HTTPS requests between the client and a loopback server, with certificates that
 * openssl makes on disk. SetUpTestSuite writes the key and certificate pairs once into a shared
 * scratch directory, and each test picks from them by file stem. FetchOverTls gives one pair to
 * the server and, optionally, one certificate to the client as its CA file, then pumps the client
 * until the response arrives.
 */
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>

#include "LoopbackServer.h"
#include "OpenSslCli.h"
#include "RunLoopUntil.h"
#include "TestFiles.h"
#include "platform/http/CurlHttpClient.h"

namespace zephyl::http {
namespace {

using testing_support::LoopbackServer;
using testing_support::RunOpenSsl;
using testing_support::ScratchDirectory;

// Self-signed certificates made once for the suite: one for the loopback address, a second one
// for the same address that the client is not told to trust, and one for another host name.
class CurlHttpClientTlsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        // The directory has to exist before the first certificate is made, since Path dereferences
        // scratch_.
        scratch_ = std::make_unique<ScratchDirectory>();
        MakeCertificate("loopback", "IP:127.0.0.1,DNS:localhost");
        MakeCertificate("stranger", "IP:127.0.0.1,DNS:localhost");
        MakeCertificate("elsewhere", "DNS:elsewhere.example");
    }
    static void TearDownTestSuite() { scratch_.reset(); }

    // The name serves both as the common name and as the stem of the .key and .crt files. Both
    // arguments are joined into the command without quoting, so they must hold no spaces or shell
    // characters.
    static void MakeCertificate(const std::string& name, const std::string& subjectAltName) {
        // -nodes leaves the private key unencrypted, so the server can load it without a
        // passphrase.
        RunOpenSsl(
            "req -x509 -newkey ec -pkeyopt ec_paramgen_curve:P-256 -nodes -days 2 -subj /CN=" +
            name + " -addext subjectAltName=" + subjectAltName + " -keyout " + Path(name + ".key") +
            " -out " + Path(name + ".crt") + " 2>/dev/null");
    }

    static std::string Path(const std::string& name) { return (*scratch_ / name).string(); }

    // One GET of "/" over HTTPS from a server showing `served` to a client trusting `trusted`.
    static Response FetchOverTls(const std::string& served, const std::string& trusted) {
        LoopbackServer server(Path(served + ".crt"), Path(served + ".key"));
        server.Routes().Get("/", [](const httplib::Request&, httplib::Response& res) {
            res.set_content("over tls", "text/plain");
        });
        server.Start();

        CurlHttpClientOptions options;
        // An empty `trusted` leaves caFile at its default, which is the case of a client told of
        // no extra authority.
        if (!trusted.empty()) options.caFile = Path(trusted + ".crt");
        CurlHttpClient client(options);
        std::optional<Response> answer;
        Request request;
        request.url = server.BaseUrl() + "/";
        client.Send(request, [&](Response response) { answer = std::move(response); });
        EXPECT_TRUE(testing_support::RunLoopUntil([&] { client.Pump(); },
                                                  [&] { return answer.has_value(); }));
        // After a timeout the expectation above has already failed the test, and a default
        // Response is returned instead of reading an empty optional.
        return answer.value_or(Response{});
    }

    static inline std::unique_ptr<ScratchDirectory> scratch_;
};

TEST_F(CurlHttpClientTlsTest, TheServersOwnCaFileMakesHttpsWork) {
    const Response response = FetchOverTls("loopback", "loopback");
    EXPECT_EQ(response.state, Response::State::Completed) << response.error;
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, "over tls");
}

TEST_F(CurlHttpClientTlsTest, UntrustedOrMisnamedCertificatesFail) {
    struct Case {
        const char* served;
        const char* trusted;
    };
    // The first two cases fail on trust: no CA file at all, then a CA file for a different key
    // with the same names. In the third the certificate is trusted, so only its host name can make
    // the request fail.
    for (const Case& c :
         {Case{"loopback", ""}, Case{"loopback", "stranger"}, Case{"elsewhere", "elsewhere"}}) {
        SCOPED_TRACE(std::string(c.served) + " trusting '" + c.trusted + "'");
        const Response response = FetchOverTls(c.served, c.trusted);
        EXPECT_EQ(response.state, Response::State::TransportFailed);
        // The handshake fails before any HTTP answer is read, so there is no status to report.
        EXPECT_EQ(response.status, 0);
    }
}

}  // namespace
}  // namespace zephyl::http
