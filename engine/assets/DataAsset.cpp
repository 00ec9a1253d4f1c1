#include "engine/assets/DataAsset.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <set>
#include <vector>

#include "engine/core/MessageText.h"

namespace engine {
namespace {

// The JSON path of a field, written the way JsonReader writes it.
std::string FieldPath(const std::string& parent, const std::string& field) {
    bool identifier = !field.empty() && !(field[0] >= '0' && field[0] <= '9');
    for (char c : field) {
        identifier = identifier && ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                                    (c >= '0' && c <= '9') || c == '_');
    }
    if (identifier) return parent + "." + field;
    return parent + "[\"" + MessageText(field, 40) + "\"]";
}

// The first pass: finds where the syntax breaks, and what the document builder would pass over
// in silence: a key given twice in one object (the library keeps the last) and nesting too deep
// for the readers to walk.
struct CheckingSax : nlohmann::json_sax<nlohmann::json> {
    // The paths are spelled out only for a problem: most files have none, and building one per
    // value would cost more than the parse.
    struct Level {
        bool object = false;
        std::set<std::string> keys;
        std::string key;  // the member being read (objects)
        size_t next = 0;  // the element being read (arrays)
    };
    std::vector<Level> levels;

    bool syntaxError = false;
    size_t position = 0;
    std::string token;
    std::string problemPath;  // set with problem when the shape is at fault
    std::string problem;

    // The path of the value being read.
    std::string ValuePath() const {
        std::string path = "$";
        for (const Level& level : levels) {
            path = level.object ? FieldPath(path, level.key)
                                : path + "[" + std::to_string(level.next) + "]";
        }
        return path;
    }
    void ValueDone() {
        if (!levels.empty() && !levels.back().object) ++levels.back().next;
    }
    bool Open(bool object) {
        if (levels.size() >= kMaxJsonDepth) {
            problemPath = ValuePath();
            problem = "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels";
            return false;
        }
        levels.push_back({object, {}, {}, 0});
        return true;
    }
    bool Close() {
        levels.pop_back();
        ValueDone();
        return true;
    }
    bool Scalar() {
        ValueDone();
        return true;
    }

    bool null() override { return Scalar(); }
    bool boolean(bool) override { return Scalar(); }
    bool number_integer(number_integer_t) override { return Scalar(); }
    bool number_unsigned(number_unsigned_t) override { return Scalar(); }
    bool number_float(number_float_t, const string_t&) override { return Scalar(); }
    bool string(string_t&) override { return Scalar(); }
    bool binary(binary_t&) override { return Scalar(); }
    bool start_object(std::size_t) override { return Open(true); }
    bool key(string_t& key) override {
        Level& top = levels.back();
        top.key = key;
        if (!top.keys.insert(key).second) {
            problemPath = ValuePath();
            problem = "the key is given twice in one object";
            return false;
        }
        return true;
    }
    bool end_object() override { return Close(); }
    bool start_array(std::size_t) override { return Open(false); }
    bool end_array() override { return Close(); }
    bool parse_error(std::size_t pos, const std::string& last,
                     const nlohmann::detail::exception&) override {
        syntaxError = true;
        position = pos;
        token = last;
        return false;
    }
};

// One pass that checks and builds together: every value the check lets through goes on to the
// document, so each file is read once.
struct CheckingBuilder {
    using json = nlohmann::json;
    CheckingSax check;
    json document;
    nlohmann::detail::json_sax_dom_parser<json> builder{document, false};

    bool null() { return check.null() && builder.null(); }
    bool boolean(bool v) { return check.boolean(v) && builder.boolean(v); }
    bool number_integer(json::number_integer_t v) {
        return check.number_integer(v) && builder.number_integer(v);
    }
    bool number_unsigned(json::number_unsigned_t v) {
        return check.number_unsigned(v) && builder.number_unsigned(v);
    }
    bool number_float(json::number_float_t v, const json::string_t& s) {
        return check.number_float(v, s) && builder.number_float(v, s);
    }
    bool string(json::string_t& v) { return check.string(v) && builder.string(v); }
    bool binary(json::binary_t& v) { return check.binary(v) && builder.binary(v); }
    bool start_object(std::size_t n) { return check.start_object(n) && builder.start_object(n); }
    bool key(json::string_t& k) { return check.key(k) && builder.key(k); }
    bool end_object() { return check.end_object() && builder.end_object(); }
    bool start_array(std::size_t n) { return check.start_array(n) && builder.start_array(n); }
    bool end_array() { return check.end_array() && builder.end_array(); }
    bool parse_error(std::size_t pos, const std::string& last,
                     const nlohmann::detail::exception& e) {
        return check.parse_error(pos, last, e);
    }
};

// A file descriptor closed with the scope.
struct OpenFile {
    explicit OpenFile(int descriptor) : fd(descriptor) {}
    ~OpenFile() {
        if (fd >= 0) ::close(fd);
    }
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
    int fd;
};

// Line and column (from 1) of a byte offset.
std::string Place(std::string_view text, size_t offset) {
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    return "line " + std::to_string(line) + ", column " + std::to_string(column);
}

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, AssetReport& report) {
    if (text.size() > kMaxJsonFileBytes) {
        report.Error("", "is " + std::to_string(text.size()) + " bytes, more than the " +
                             std::to_string(kMaxJsonFileBytes) + " a JSON file may have");
        return std::nullopt;
    }
    // The parser takes a NUL byte for the end of the text and would ignore what follows.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos) {
        report.Error(Place(text, nul), "expected valid JSON, found a NUL byte");
        return std::nullopt;
    }
    CheckingBuilder parse;
    const bool parsed = nlohmann::json::sax_parse(text.begin(), text.end(), &parse);
    const CheckingSax& sax = parse.check;
    if (sax.syntaxError) {
        // The parser's position counts the characters read up to the end of the offending token.
        size_t offset = sax.position >= sax.token.size() ? sax.position - sax.token.size() : 0;
        std::string found =
            sax.token.empty() ? "the end of the file" : "'" + MessageText(sax.token, 40) + "'";
        report.Error(Place(text, offset), "expected valid JSON, found " + found);
        return std::nullopt;
    }
    if (!sax.problem.empty()) {
        report.Error(sax.problemPath, sax.problem);
        return std::nullopt;
    }
    if (!parsed || parse.builder.is_errored()) {  // the check stops at anything that does not parse
        report.Error("", "expected valid JSON");
        return std::nullopt;
    }
    return std::move(parse.document);
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, AssetReport& report) {
    report.SetFilePath(file);
    // One look-up of the path for the whole read: the game reads a hundred files before its first
    // frame, and in the browser each look-up is a walk through the packed files. Not blocking,
    // so a pipe is refused instead of waited on.
    OpenFile in(::open(file.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC));
    if (in.fd < 0) {
        std::error_code ec;
        const std::filesystem::file_type type = std::filesystem::status(file, ec).type();
        if (type == std::filesystem::file_type::not_found)
            report.Error("", "no such file");
        else if (type == std::filesystem::file_type::directory)
            report.Error("", "is a folder, not a JSON file");
        else
            report.Error("", "cannot be read");
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(in.fd, &status) != 0) {
        report.Error("", "cannot be read");
        return std::nullopt;
    }
    if (S_ISDIR(status.st_mode)) {
        report.Error("", "is a folder, not a JSON file");
        return std::nullopt;
    }
    // Devices and pipes never end (or never begin): only plain files are data.
    if (!S_ISREG(status.st_mode)) {
        report.Error("", "is not a regular file");
        return std::nullopt;
    }
    // Read at most one byte past the limit: the size on disk may change, and /proc lies.
    std::string text;
    char buffer[65536];
    while (text.size() <= kMaxJsonFileBytes) {
        const ssize_t got = ::read(in.fd, buffer, sizeof buffer);
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            report.Error("", "cannot be read");
            return std::nullopt;
        }
        if (got == 0) break;
        text.append(buffer, static_cast<size_t>(got));
    }
    if (text.size() > kMaxJsonFileBytes) {
        report.Error("", "is larger than the " + std::to_string(kMaxJsonFileBytes) +
                             " bytes a JSON file may have");
        return std::nullopt;
    }
    return ParseJson(text, report);
}

}  // namespace engine
