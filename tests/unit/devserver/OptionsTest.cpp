/*
 * Checks that ParseOptions turns command-line words into an Options value, and that bad input
 * throws an OptionsError with the exact text a user would see.
 */
#include <gtest/gtest.h>

#include "Options.h"

namespace zephyl::devserver {
namespace {

TEST(OptionsTest, ReadsEveryOption) {
    // --http takes no value, so the word after it is read as the next option.
    const Options options =
        ParseOptions({"--listen", "127.0.0.1:8443", "--data-dir", "/tmp/d", "--write-settings",
                      "s.json", "--http", "--chat-service", "https://model.example/v1/reply"});
    EXPECT_EQ(options.host, "127.0.0.1");
    EXPECT_EQ(options.port, 8443);
    EXPECT_EQ(options.dataDir, "/tmp/d");
    EXPECT_EQ(options.settingsFile, "s.json");
    EXPECT_TRUE(options.plainHttp);
    EXPECT_EQ(options.chatService, "https://model.example/v1/reply");

    const Options localhost = ParseOptions({"--listen", "localhost:0", "--data-dir", "d"});
    // The name localhost is replaced by the numeric address, and port 0 is kept as given.
    EXPECT_EQ(localhost.host, "127.0.0.1");
    EXPECT_EQ(localhost.port, 0);
    EXPECT_FALSE(localhost.plainHttp);
}

TEST(OptionsTest, BadCommandLinesNameWhatIsWrong) {
    struct Case {
        std::vector<std::string> arguments;
        const char* message;
    };
    // 70000 is above the largest port, 65535. "80x" starts with digits, so a reader that stops at
    // the first other character would accept it as 80. A missing value and an empty one give the
    // same message.
    const Case cases[] = {
        {{"--listen", "8443"}, "--listen wants HOST:PORT, got '8443'"},
        {{"--listen", "0.0.0.0:8443"},
         "--listen: the server listens on loopback only (127.0.0.1 or localhost)"},
        {{"--listen", "127.0.0.1:70000"}, "--listen: '70000' is not a port number (0 to 65535)"},
        {{"--listen", "127.0.0.1:80x"}, "--listen: '80x' is not a port number (0 to 65535)"},
        {{"--data-dir"}, "--data-dir needs a value"},
        {{"--data-dir", ""}, "--data-dir needs a value"},
        {{"--verbose"}, "unknown option '--verbose' (see --help)"},
        {{"--chat-service", "model.example"},
         "--chat-service wants an http:// or https:// address, got 'model.example'"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            ParseOptions(c.arguments);
            // Reached only when nothing was thrown; without it, an accepted bad command line would
            // pass unnoticed.
            ADD_FAILURE() << "accepted";
        } catch (const OptionsError& error) {
            EXPECT_STREQ(error.what(), c.message);
        }
    }
}

}  // namespace
}  // namespace zephyl::devserver
