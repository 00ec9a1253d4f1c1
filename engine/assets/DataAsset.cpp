#include "engine/assets/DataAsset.h"

#include <fstream>
#include <sstream>

namespace engine {
namespace {

// Only records where the syntax error is; the document itself is built by the second pass.
struct ErrorPositionSax : nlohmann::json_sax<nlohmann::json> {
    size_t position = 0;
    std::string token;
    bool null() override { return true; }
    bool boolean(bool) override { return true; }
    bool number_integer(number_integer_t) override { return true; }
    bool number_unsigned(number_unsigned_t) override { return true; }
    bool number_float(number_float_t, const string_t&) override { return true; }
    bool string(string_t&) override { return true; }
    bool binary(binary_t&) override { return true; }
    bool start_object(std::size_t) override { return true; }
    bool key(string_t&) override { return true; }
    bool end_object() override { return true; }
    bool start_array(std::size_t) override { return true; }
    bool end_array() override { return true; }
    bool parse_error(std::size_t pos, const std::string& last,
                     const nlohmann::detail::exception&) override {
        position = pos;
        token = last;
        return false;
    }
};

}  // namespace

std::optional<nlohmann::json> ParseJson(std::string_view text, AssetReport& report) {
    nlohmann::json json = nlohmann::json::parse(text.begin(), text.end(), nullptr, false);
    if (!json.is_discarded()) return json;
    ErrorPositionSax sax;
    nlohmann::json::sax_parse(text.begin(), text.end(), &sax);
    // The parser's position counts the characters read up to the end of the offending token.
    size_t offset = sax.position >= sax.token.size() ? sax.position - sax.token.size() : 0;
    size_t line = 1, column = 1;
    for (size_t i = 0; i < offset && i < text.size(); ++i) {
        if (text[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    std::string found = sax.token.empty() ? "the end of the file" : "'" + sax.token + "'";
    if (sax.token.size() > 40) found = "'" + sax.token.substr(0, 37) + "...'";
    report.Error("line " + std::to_string(line) + ", column " + std::to_string(column),
                 "expected valid JSON, found " + found);
    return std::nullopt;
}

std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& file, AssetReport& report) {
    report.SetFile(DisplayPath(file));
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        report.Error("", "is a folder, not a JSON file");
        return std::nullopt;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        report.Error("", std::filesystem::exists(file, ec) ? "cannot be read" : "no such file");
        return std::nullopt;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseJson(text.str(), report);
}

}  // namespace engine
