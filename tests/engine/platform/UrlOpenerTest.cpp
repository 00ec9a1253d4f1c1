// Which web addresses the game hands to the platform, and that tests only ever record them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/platform/UrlOpener.h"

namespace engine {
namespace {

// Test names for failure messages, with unprintable bytes as \xNN.
std::string Escaped(const std::string& url) {
    static const char* const kHex = "0123456789abcdef";
    std::string out;
    // Bytes are read as unsigned so that those from 0x80 up stay positive and index kHex
    // correctly: 0xC3 gives 12 and 3, written as \xc3.
    for (unsigned char b : url) {
        if (b >= 0x20 && b < 0x7F) {
            out += static_cast<char>(b);
        } else {
            out += "\\x";
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

// Swaps the opener's output for a recorder and collects error lines from the log, so a test can
// see both what was opened and what was reported.
class UrlOpenerTest : public ::testing::Test {
protected:
    // The raw pointer is taken before ownership moves to UrlOpener, as the tests still need to
    // read the recorder afterwards.
    void SetUp() override {
        auto owned = std::make_unique<UrlRecorder>();
        recorder = owned.get();
        UrlOpener::SetOutput(std::move(owned));
    }
    // Goes back to the default output; recorder must not be used after this.
    void TearDown() override { UrlOpener::SetOutput(nullptr); }

    UrlRecorder* recorder = nullptr;
    // Declared before the sink that writes to it: members are destroyed in reverse order, so the
    // list outlives the sink.
    std::vector<std::string> errors;
    ScopedLogSink sink{[this](LogLevel level, std::string_view line) {
        if (level == LogLevel::Error) errors.emplace_back(line);
    }};
};

// A null result means the address is accepted; anything else is a refusal. The scheme and host may
// be in capitals, and a port, query, fragment or percent escape is allowed.
TEST(WebUrlRefusal, AcceptsPlainHttpAndHttpsAddresses) {
    for (const char* url :
         {"https://example.com/privacy", "http://example.com", "HTTPS://Example.COM/a",
          "https://sub.example.co.uk:8443/terms?lang=en#top", "https://example.com/a-b_c.d~e/%20x",
          "http://127.0.0.1:8080/"}) {
        EXPECT_EQ(WebUrlRefusal(url), nullptr) << url;
    }
}

TEST(WebUrlRefusal, RefusesOtherSchemesAndUnsafeText) {
    // The 20 characters before the padding put this address over the limit by that much.
    const std::string tooLong = "https://example.com/" + std::string(kMaxWebUrlLength, 'a');
    // Covers other schemes, missing or malformed hosts and ports, user names before the host,
    // characters with a meaning to a shell, and bytes outside printable ASCII. A plain & is
    // refused too, so a query with two parameters does not pass. The explicit length of 23 keeps
    // the zero byte and the b after it; a bare literal would end at the zero and test a harmless
    // address.
    const std::vector<std::string> refused = {"file:///etc/passwd",
                                              "javascript:alert(1)",
                                              "data:text/html,hi",
                                              "ftp://example.com/",
                                              "/privacy",
                                              "example.com/privacy",
                                              "https:example.com",
                                              "https://",
                                              "https:///etc/passwd",
                                              "https://x.example/a;rm -rf /",
                                              "http://a b",
                                              "https://example.com/$(reboot)",
                                              "https://example.com/`id`",
                                              "https://example.com/a|b",
                                              "https://example.com/a&b",
                                              "https://example.com/'x'",
                                              "https://example.com/\"x\"",
                                              "https://example.com/a\\b",
                                              "https://example.com/a\nb",
                                              std::string("https://example.com/a\0b", 23),
                                              "https://example.com/\x7f",
                                              "https://ex\xc3\xa4mple.com/",
                                              "https://user@example.com/",
                                              "https://example.com@evil.example/",
                                              "https://-example.com/",
                                              "https://example.com:/",
                                              "https://example.com:80a/",
                                              "https://exa_mple.com/",
                                              "",
                                              tooLong};
    for (const std::string& url : refused) {
        // Escaped because some of these addresses hold control bytes that would garble the failure
        // message.
        EXPECT_NE(WebUrlRefusal(url), nullptr) << Escaped(url);
    }
}

// One refusal writes a single error that names the caller's label and the refused address, and the
// recorder stays empty.
TEST_F(UrlOpenerTest, RefusedAddressesAreLoggedOnceAndNeverOpened) {
    EXPECT_FALSE(UrlOpener::Open("file:///etc/passwd", "Privacy link"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find("Privacy link"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("file:///etc/passwd"), std::string::npos) << errors[0];
    EXPECT_NE(errors[0].find("http"), std::string::npos) << "says what would open: " << errors[0];
    EXPECT_EQ(recorder->count(), 0u);
}

// The address holds an escape byte followed by "[2Jx", since the hex escape ends at the bracket.
// The refusal is still logged, but without that raw byte, which a terminal would act on.
TEST_F(UrlOpenerTest, ControlCharactersDoNotReachTheLog) {
    EXPECT_FALSE(UrlOpener::Open("https://example.com/\x1b[2Jx"));
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].find('\x1b'), std::string::npos);
}

TEST_F(UrlOpenerTest, AcceptedAddressesReachTheOutput) {
    EXPECT_TRUE(UrlOpener::Open("https://example.com/privacy"));
    EXPECT_EQ(recorder->count(), 1u);
    EXPECT_EQ(recorder->last(), "https://example.com/privacy");
    EXPECT_TRUE(errors.empty());
}

// Uses no fixture because it tests the output that is in place when nobody has installed one.
// Passing null selects that default again, both at the start and as clean-up at the end.
TEST(UrlOpenerDefault, RecordsUntilAWindowOpensAndKeepsAnExplicitOutput) {
    UrlOpener::SetOutput(nullptr);
    EXPECT_STREQ(UrlOpener::output().name(), "recorder") << "no window: nothing is launched";
    auto owned = std::make_unique<UrlRecorder>();
    UrlRecorder* mine = owned.get();
    UrlOpener::SetOutput(std::move(owned));
    UrlOpener::UsePlatformLauncher();
    // Compares addresses rather than names, since the default output is a recorder as well and
    // would have the same name.
    EXPECT_EQ(&UrlOpener::output(), mine) << "a window opening keeps the output a test installed";
    UrlOpener::SetOutput(nullptr);
}

}  // namespace
}  // namespace engine
