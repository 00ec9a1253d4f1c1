/*
 * Turns one JSON polygon into one line of triangle indices. RunTriangulateTool picks the input
 * from the arguments, reads it whole and parses it while a callback watches for repeated keys.
 * CornersOf then checks the shape and converts the numbers before the Triangulator sees them. Bad
 * input found at any of these steps ends the run through Fail, and the indices are written only
 * after the last check, so refused input puts nothing on the output stream.
 */
#include "tools/triangulate/TriangulateTool.h"

#include <cerrno>
#include <cmath>
#include <cstring>
#include <fstream>
#include <limits>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>

#include "engine/core/MessageText.h"
#include "game/samples/triangulation/Triangulator.h"

namespace {

constexpr int kBadInput = 2;

using Json = nlohmann::json;

// Line breaks in the message, say from a file name, become spaces so the error stays on one line.
// Returning the status lets callers write `return Fail(...)`.
int Fail(std::ostream& err, const std::string& what) {
    std::string line = what;
    for (char& c : line)
        if (c == '\n' || c == '\r') c = ' ';
    err << "ringmerge-triangulate: " << engine::MessageText(line, 300) << "\n";
    return kBadInput;
}

// A short picture of a value for a message: its JSON, cut when long.
std::string Shown(const Json& value) {
    std::string text = value.dump();
    // 37 characters plus the three dots make 40, so a shortened text is no longer than the longest
    // uncut one.
    if (text.size() > 40) text = text.substr(0, 37) + "...";
    return text;
}

bool ReadAll(std::istream& in, std::string& text) {
    std::ostringstream s;
    s << in.rdbuf();
    text = s.str();
    return !in.bad();
}

// The corners of the document, or false with the message naming what is wrong.
bool CornersOf(const Json& document, std::vector<engine::Vec2>& corners, std::string& why) {
    if (!document.is_object()) {
        // The article follows the type: `[]` gives "found an array", `5` gives "found a number".
        why = std::string("expected an object {\"points\": [[x, y], ...]}, found ") +
              (document.is_array() ? "an array" : "a " + std::string(document.type_name()));
        return false;
    }
    const auto points = document.find("points");
    if (points == document.end()) {
        why = "\"points\" is missing: expected {\"points\": [[x, y], ...]}";
        return false;
    }
    if (!points->is_array()) {
        why =
            std::string("\"points\" is ") + Shown(*points) + ", expected an array of [x, y] pairs";
        return false;
    }
    // An empty array passes with no corners. On a bad point, the corners before it are already in
    // the vector, so callers must not use it after false.
    for (size_t i = 0; i < points->size(); ++i) {
        const Json& point = (*points)[i];
        const std::string where = "points[" + std::to_string(i) + "]";
        if (!point.is_array() || point.size() != 2) {
            why = where + " is " + Shown(point) + ", expected a pair of numbers [x, y]";
            return false;
        }
        float xy[2];
        for (size_t k = 0; k < 2; ++k) {
            const Json& value = point[k];
            const std::string at = where + "[" + std::to_string(k) + "]";
            if (!value.is_number()) {
                why = at + " is " + Shown(value) + ", expected a number";
                return false;
            }
            const double v = value.get<double>();
            // Tested as a double before the cast, because converting a value outside float's range
            // is undefined: 1e39 is refused here, as the largest float is about 3.4e38.
            if (!std::isfinite(v) || std::fabs(v) > std::numeric_limits<float>::max()) {
                why = at + " is " + Shown(value) + ", beyond the range of a float";
                return false;
            }
            xy[k] = static_cast<float>(v);
        }
        corners.push_back({xy[0], xy[1]});
    }
    return true;
}

}  // namespace

std::string TriangulateToolHelp() {
    return "usage: ringmerge-triangulate [FILE]\n"
           "\n"
           "Cuts a polygon into triangles by ear clipping. Reads {\"points\": [[x, y], ...]} (the\n"
           "corners in order, either way round) from FILE, or standard input without FILE or with\n"
           "'-', and prints one line {\"indices\": [i, j, k, ...]}: three corner indices per\n"
           "triangle, each clockwise (y up). Fewer than three corners, or corners on one line,\n"
           "give no triangle; a polygon whose edges cross gives the triangles found before the\n"
           "clipping got stuck, as found.\n"
           "\n"
           "Exit status: 0 when the polygon was read, 2 for bad input (one line on standard "
           "error).\n";
}

int RunTriangulateTool(const std::vector<std::string>& args, std::istream& in, std::ostream& out,
                       std::ostream& err) {
    std::string path;
    for (const std::string& arg : args) {
        if (arg == "--help" || arg == "-h") {
            out << TriangulateToolHelp();
            return 0;
        }
        // The size test lets a lone "-" through as a FILE. Arguments are taken in order, so `-x
        // --help` fails on -x and never reaches the help.
        if (arg.size() > 1 && arg[0] == '-')
            return Fail(err, "unknown option '" + arg + "' (see ringmerge-triangulate --help)");
        if (!path.empty())
            return Fail(err, "one FILE at most, got '" + path + "' and '" + arg + "'");
        path = arg;
    }
    const bool fromFile = !path.empty() && path != "-";
    const std::string source = fromFile ? path : "standard input";

    std::string text;
    if (fromFile) {
        // Binary mode keeps line ends untranslated, so the byte position in the NUL message
        // matches the file.
        std::ifstream file(path, std::ios::binary);
        if (!file || !ReadAll(file, text))
            return Fail(err, "cannot read '" + path + "': " + std::strerror(errno));
    } else if (!ReadAll(in, text)) {
        return Fail(err, "cannot read standard input");
    }

    // The parser takes a NUL byte for the end of the text and would ignore what follows.
    if (size_t nul = text.find('\0'); nul != std::string::npos)
        return Fail(err, source + ": not JSON: a NUL byte at byte " + std::to_string(nul + 1));
    // The parser keeps the last of a key given twice; the game's loaders refuse it, and so does
    // the tool.
    std::vector<std::set<std::string>> keys;
    std::string twice;
    // Keeps one key set per open object, innermost last, so the same key in two different objects
    // is fine, while {"points": [], "points": []} fails its second insert. Only the first repeat
    // is kept for the message. Returning true keeps every parsed value in the document.
    auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
        if (event == Json::parse_event_t::object_start) keys.emplace_back();
        if (event == Json::parse_event_t::object_end && !keys.empty()) keys.pop_back();
        if (event == Json::parse_event_t::key && !keys.empty() && twice.empty() &&
            !keys.back().insert(parsed.get<std::string>()).second)
            twice = parsed.get<std::string>();
        return true;
    };
    Json document;
    try {
        document = Json::parse(text, watch);
        // Checked once parsing is over, so a syntax error anywhere in the text is reported ahead
        // of a repeated key.
        if (!twice.empty())
            return Fail(err, source + ": not JSON the tool accepts: the key \"" + twice +
                                 "\" is given twice in one object");
    } catch (const Json::exception& e) {
        // Without the library's "[json.exception.parse_error.101] " tag.
        std::string why = e.what();
        if (const size_t tag = why.find("] ");
            why.rfind("[json.exception", 0) == 0 && tag != std::string::npos)
            why = why.substr(tag + 2);
        return Fail(err, source + ": not JSON: " + why);
    }

    std::vector<engine::Vec2> corners;
    std::string why;
    if (!CornersOf(document, corners, why)) return Fail(err, source + ": " + why);

    const std::vector<int> indices =
        Zavo::Utility::Triangulator::Triangulator(corners).Triangulate();
    out << "{\"indices\": [";
    // The separator goes before each index but the first: 3, 2, 1 prints as [3, 2, 1], and no
    // triangles print as [].
    for (size_t i = 0; i < indices.size(); ++i) out << (i ? ", " : "") << indices[i];
    out << "]}\n";
    return 0;
}
