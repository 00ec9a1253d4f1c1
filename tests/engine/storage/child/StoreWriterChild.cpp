// Opens a store, sets the given values, reports "done" on standard output and waits to be killed.
//   engine_storage_writer_child <store file> (i|f|s <key> <value>)...
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "engine/storage/SqliteStore.h"

int main(int argc, char** argv) {
    if (argc < 2 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr, "usage: %s <store file> (i|f|s <key> <value>)...\n", argv[0]);
        return 2;
    }
    auto store = engine::SqliteStore::Open(argv[1]);
    if (!store) return 1;
    for (int i = 2; i + 2 < argc; i += 3) {
        const char* key = argv[i + 1];
        const char* value = argv[i + 2];
        bool ok = false;
        switch (argv[i][0]) {
            case 'i': ok = store->SetInt(key, std::atoi(value)); break;
            case 'f': ok = store->SetFloat(key, std::strtof(value, nullptr)); break;
            case 's': ok = store->SetString(key, value); break;
            default: break;
        }
        if (!ok) return 1;
    }
    const char done[] = "done\n";
    if (write(STDOUT_FILENO, done, std::strlen(done)) < 0) return 1;
    for (;;) pause();
}
