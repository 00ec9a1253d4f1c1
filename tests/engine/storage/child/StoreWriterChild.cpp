// Opens a store, sets the given values, reports "done" on standard output and waits to be killed.
//   engine_storage_writer_child [--batch | --background] <store file> (i|f|s <key> <value>)...
// --batch sets everything in one batch; --background sets through a BackgroundStore and reports
// "done" once it says the last set is saved.
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "engine/storage/BackgroundStore.h"
#include "engine/storage/SqliteStore.h"

int main(int argc, char** argv) {
    const std::string mode = argc > 1 ? argv[1] : "";
    const bool batched = mode == "--batch", background = mode == "--background";
    if (batched || background) {
        --argc;
        ++argv;
    }
    if (argc < 2 || (argc - 2) % 3 != 0) {
        std::fprintf(stderr,
                     "usage: %s [--batch | --background] <store file> (i|f|s <key> <value>)...\n",
                     argv[0]);
        return 2;
    }
    std::unique_ptr<engine::KeyValueStore> store = engine::SqliteStore::Open(argv[1]);
    if (!store) return 1;
    engine::BackgroundStore* writer = nullptr;
    if (background) {
        auto wrapped = std::make_unique<engine::BackgroundStore>(std::move(store));
        writer = wrapped.get();
        store = std::move(wrapped);
    }
    std::optional<engine::KeyValueStore::Batch> batch;
    if (batched) batch.emplace(*store);
    for (int i = 2; i + 2 < argc; i += 3) {
        const char* key = argv[i + 1];
        const char* value = argv[i + 2];
        bool ok = false;
        switch (argv[i][0]) {
            case 'i':
                ok = store->SetInt(key, std::atoi(value));
                break;
            case 'f':
                ok = store->SetFloat(key, std::strtof(value, nullptr));
                break;
            case 's':
                ok = store->SetString(key, value);
                break;
            default:
                break;
        }
        if (!ok) return 1;
    }
    if (batch && !batch->Commit()) return 1;
    if (writer && !writer->WaitSaved()) return 1;
    const char done[] = "done\n";
    if (write(STDOUT_FILENO, done, std::strlen(done)) < 0) return 1;
    for (;;) pause();
}
