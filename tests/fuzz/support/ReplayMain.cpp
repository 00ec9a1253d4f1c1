// Runs a fuzz target's entry point over every file of the folders (or files) given, the way
// libFuzzer replays a corpus, so the ordinary sanitizer build checks every saved input.
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

namespace {

void RunFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An empty vector has no data pointer; the entry point is handed a valid one regardless.
    static const uint8_t kNothing = 0;
    const uint8_t* data =
        bytes.empty() ? &kNothing : reinterpret_cast<const uint8_t*>(bytes.data());
    LLVMFuzzerTestOneInput(data, bytes.size());
}

}  // namespace

int main(int argc, char** argv) {
    size_t count = 0;
    for (int i = 1; i < argc; ++i) {
        const std::filesystem::path root = argv[i];
        if (!std::filesystem::is_directory(root)) {
            RunFile(root);
            ++count;
            continue;
        }
        std::vector<std::filesystem::path> files;
        for (const auto& entry : std::filesystem::recursive_directory_iterator(root))
            if (entry.is_regular_file()) files.push_back(entry.path());
        for (const auto& file : files) RunFile(file);
        count += files.size();
    }
    if (count == 0) {
        std::fprintf(stderr, "fuzz replay: no inputs given\n");
        return 1;
    }
    std::printf("fuzz replay: %zu inputs ran cleanly\n", count);
    return 0;
}
