#pragma once
// Opens a web address outside the game: a new tab of the browser in the page, `xdg-open` on the
// desktop. Only absolute http: and https: addresses of plain characters open; anything else is
// refused with one log line. Until a window opens (headless runs, tests) requests are only
// recorded, so nothing is ever launched from a test.
//
//   engine::UrlOpener::Open("https://example.com/privacy");
//   auto recorder = std::make_unique<engine::UrlRecorder>();
//   engine::UrlRecorder* r = recorder.get();
//   engine::UrlOpener::SetOutput(std::move(recorder));   // nullptr: the default again
//   r->last();                                          // "https://example.com/privacy"

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace engine {

// Why an address is not opened; nullptr when it may be. Accepted: "http://" or "https://"
// (any case), a host of letters, digits, '-' and '.', an optional ":port", then an optional
// path, query or fragment. Refused: other schemes and relative text, user info ('@' before the
// host), whitespace, control and non-ASCII bytes, and the shell metacharacters
// ; & | ` $ ( ) < > backslash " ' { }, so the text stays one harmless argument wherever it goes.
const char* WebUrlRefusal(std::string_view url);
inline constexpr std::size_t kMaxWebUrlLength = 2048;

class UrlOutput {
public:
    virtual ~UrlOutput() = default;
    virtual const char* name() const = 0;
    // Only called with addresses WebUrlRefusal accepts.
    virtual void Open(const std::string& url) = 0;
};

// Keeps what was asked for and launches nothing: headless runs and tests.
class UrlRecorder : public UrlOutput {
public:
    const char* name() const override { return "recorder"; }
    void Open(const std::string& url) override {
        last_ = url;
        ++count_;
    }
    const std::string& last() const { return last_; }
    std::size_t count() const { return count_; }

private:
    std::string last_;
    std::size_t count_ = 0;
};

class UrlOpener {
public:
    // Opens `url` through the current output; false (with one log line naming `requester` and
    // the reason) when the address is refused.
    static bool Open(std::string_view url, std::string_view requester = "UrlOpener");
    static UrlOutput& output();
    // An explicit output stays until replaced; nullptr goes back to the default recorder.
    static void SetOutput(std::unique_ptr<UrlOutput> output);
    // Called when the game's window opens: the platform's launcher replaces the default
    // recorder (an output set with SetOutput is kept).
    static void UsePlatformLauncher();
    // The browser's new tab, or xdg-open on the desktop.
    static std::unique_ptr<UrlOutput> CreatePlatformOutput();
};

}  // namespace engine
