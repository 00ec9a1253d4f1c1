/*
 * Checks a web address and hands it to one replaceable output. Open first runs WebUrlRefusal; a
 * refusal is logged and ends there, while an accepted address goes to whatever output() returns.
 * The current output and a flag telling whether a caller chose it are shared statics, changed
 * without a lock. Until something else is installed, output() creates a recorder on demand, and
 * UsePlatformLauncher swaps in the browser or xdg-open launcher unless the flag is set.
 */
#include "engine/platform/UrlOpener.h"

#include <string>
#include <vector>

#include "engine/core/Log.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>
#else
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
extern char** environ;
#endif

#ifdef __EMSCRIPTEN__
// The address travels as a string argument; 'noopener' keeps the new tab from reaching back.
// clang-format off
EM_JS(void, ringmerge_open_url_in_new_tab, (const char* url), {
    if (typeof window === 'undefined' || !window.open) return;
    window.open(UTF8ToString(url), '_blank', 'noopener');
});
// clang-format on
#endif

namespace engine {

namespace {

bool IsAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}
bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Only `text` is lowered, so `prefix` must already be lower case.
bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    if (text.size() < prefix.size()) return false;
    for (size_t i = 0; i < prefix.size(); ++i)
        if (Lower(text[i]) != prefix[i]) return false;
    return true;
}

bool IsShellMetacharacter(char c) {
    constexpr std::string_view kMeta = ";&|`$()<>\\\"'{}";
    return kMeta.find(c) != std::string_view::npos;
}

// What the log shows of a refused address: printable ASCII only, and not all of a long one.
std::string Printable(std::string_view url) {
    constexpr size_t kShown = 120;
    std::string out;
    for (size_t i = 0; i < url.size() && i < kShown; ++i) {
        // Plain char may be signed; as unsigned, bytes from 0x80 up meet the upper test instead of
        // turning negative.
        const auto b = static_cast<unsigned char>(url[i]);
        out += (b < 0x20 || b >= 0x7F) ? '?' : static_cast<char>(b);
    }
    if (url.size() > kShown) out += "...";
    return out;
}

std::unique_ptr<UrlOutput>& Current() {
    static std::unique_ptr<UrlOutput> output;
    return output;
}
// Separates an output given through SetOutput from the recorder that output() makes by itself,
// since a non-null Current() looks the same in both cases.
bool& ExplicitOutput() {
    static bool set = false;
    return set;
}

#ifdef __EMSCRIPTEN__
class BrowserTab : public UrlOutput {
public:
    const char* name() const override { return "browser tab"; }
    void Open(const std::string& url) override { ringmerge_open_url_in_new_tab(url.c_str()); }
};
#else
// `xdg-open URL` with an argument vector: no shell ever reads the address. Finished launchers
// are reaped at the next request so none lingers as a zombie for long.
class XdgOpen : public UrlOutput {
public:
    ~XdgOpen() override { Reap(); }
    const char* name() const override { return "xdg-open"; }
    void Open(const std::string& url) override {
        Reap();
        std::string program = "xdg-open";
        // posix_spawnp takes mutable char pointers, so both arguments are local copies; they need
        // to live only until the call returns.
        std::string argument = url;
        char* argv[] = {program.data(), argument.data(), nullptr};
        pid_t pid = 0;
        // The call returns its error code directly instead of setting errno. Zero means that the
        // process started, not that a page opened.
        const int error = posix_spawnp(&pid, argv[0], nullptr, nullptr, argv, environ);
        if (error != 0) {
            Log::Error(std::string("UrlOpener: could not start xdg-open: ") + std::strerror(error));
            return;
        }
        children_.push_back(pid);
    }

private:
    void Reap() {
        std::erase_if(children_, [](pid_t pid) {
            int status = 0;
            // WNOHANG makes waitpid return 0 for a child still running, which keeps it in the list
            // without blocking the game. A reaped child returns its own pid and is dropped, as is
            // one the system no longer knows (ECHILD), which would otherwise stay listed forever.
            const pid_t done = waitpid(pid, &status, WNOHANG);
            return done == pid || (done < 0 && errno == ECHILD);
        });
    }
    std::vector<pid_t> children_;
};
#endif

}  // namespace

// Tests run from cheap to structural and the first failure gives the reason, so the parsing below
// can rely on printable ASCII without spaces. The returned texts are literals and never need
// freeing.
const char* WebUrlRefusal(std::string_view url) {
    if (url.empty()) return "the address is empty";
    if (url.size() > kMaxWebUrlLength) return "the address is too long";
    for (char c : url) {
        const auto b = static_cast<unsigned char>(c);
        if (b == ' ' || b == '\t' || b == '\n' || b == '\r') return "the address holds whitespace";
        if (b < 0x20 || b == 0x7F) return "the address holds a control character";
        if (b >= 0x80) return "the address holds a non-ASCII byte (percent-encode it)";
        if (IsShellMetacharacter(c)) return "the address holds a shell metacharacter";
    }
    size_t hostStart = 0;
    if (StartsWithNoCase(url, "https://"))
        hostStart = 8;
    else if (StartsWithNoCase(url, "http://"))
        hostStart = 7;
    else
        return "only absolute http: and https: addresses open";

    size_t hostEnd = url.find_first_of("/?#", hostStart);
    if (hostEnd == std::string_view::npos) hostEnd = url.size();
    const std::string_view authority = url.substr(hostStart, hostEnd - hostStart);
    if (authority.find('@') != std::string_view::npos) return "the address carries user info";
    const size_t colon = authority.find(':');
    // Without a colon the count is npos, and substr then takes the whole authority.
    const std::string_view host = authority.substr(0, colon);
    if (host.empty()) return "the address has no host";
    for (char c : host)
        if (!IsAsciiLetter(c) && !IsDigit(c) && c != '-' && c != '.')
            return "the host holds a character other than letters, digits, '-' and '.'";
    if (host.front() == '.' || host.front() == '-') return "the host starts with '.' or '-'";
    // The split is at the first colon, so in "a:1:2" the port is "1:2" and fails the digit test. A
    // bracketed IPv6 host has already failed on its '['.
    if (colon != std::string_view::npos) {
        const std::string_view port = authority.substr(colon + 1);
        if (port.empty() || port.size() > 5) return "the port is not a number";
        for (char c : port)
            if (!IsDigit(c)) return "the port is not a number";
    }
    return nullptr;
}

bool UrlOpener::Open(std::string_view url, std::string_view requester) {
    if (const char* why = WebUrlRefusal(url)) {
        Log::Error(std::string(requester) + ": not opening '" + Printable(url) + "': " + why);
        return false;
    }
    // True means the address was handed over; a launcher that fails to start reports that only in
    // the log.
    output().Open(std::string(url));
    return true;
}

UrlOutput& UrlOpener::output() {
    auto& current = Current();
    if (!current) current = std::make_unique<UrlRecorder>();
    return *current;
}

// Replacing the output destroys the previous one, so references from output() and raw pointers to
// it end here. Passing nullptr also clears the flag, which lets a later UsePlatformLauncher
// install the launcher again.
void UrlOpener::SetOutput(std::unique_ptr<UrlOutput> output) {
    ExplicitOutput() = output != nullptr;
    Current() = std::move(output);
}

void UrlOpener::UsePlatformLauncher() {
    if (!ExplicitOutput()) Current() = CreatePlatformOutput();
}

std::unique_ptr<UrlOutput> UrlOpener::CreatePlatformOutput() {
#ifdef __EMSCRIPTEN__
    return std::make_unique<BrowserTab>();
#else
    return std::make_unique<XdgOpen>();
#endif
}

}  // namespace engine
