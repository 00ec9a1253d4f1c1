#include "engine/storage/LocalStorageStore.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"
#include "engine/storage/StoredValueText.h"

// Each call catches what the page throws (quota exceeded, storage blocked) and reports a status.
// clang-format off
EM_JS(int, ringmerge_local_storage_probe, (), {
    try {
        var storage = globalThis.localStorage;
        if (!storage) return 0;
        storage.setItem("ringmerge-probe", "1");
        storage.removeItem("ringmerge-probe");
        return 1;
    } catch (e) { return 0; }
});

EM_JS(int, ringmerge_local_storage_set, (const char* key, const char* value), {
    try { localStorage.setItem(UTF8ToString(key), UTF8ToString(value)); return 1; }
    catch (e) { return 0; }
});

// Byte length of the value's UTF-8 form; -1 when absent, -2 when storage failed.
EM_JS(int, ringmerge_local_storage_length, (const char* key), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (e) { return -2; }
});

EM_JS(int, ringmerge_local_storage_copy, (const char* key, char* out, int capacity), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        if (value === null) return -1;
        return stringToUTF8(value, out, capacity);
    } catch (e) { return -2; }
});

EM_JS(int, ringmerge_local_storage_remove, (const char* key), {
    try { localStorage.removeItem(UTF8ToString(key)); return 1; }
    catch (e) { return 0; }
});

EM_JS(int, ringmerge_local_storage_remove_prefixed, (const char* prefix), {
    try {
        var p = UTF8ToString(prefix);
        var doomed = [];
        for (var i = 0; i < localStorage.length; ++i) {
            var k = localStorage.key(i);
            if (k !== null && k.startsWith(p)) doomed.push(k);
        }
        doomed.forEach(function(k) { localStorage.removeItem(k); });
        return 1;
    } catch (e) { return 0; }
});
// clang-format on

namespace engine {
namespace {

constexpr std::string_view kPrefix = "ringmerge:";

std::string StorageKey(std::string_view key) {
    std::string k(kPrefix);
    k.append(key);
    return k;
}

}  // namespace

bool LocalStorageStore::Available() {
    return ringmerge_local_storage_probe() == 1;
}

bool LocalStorageStore::Write(std::string_view key, const StoredValue& value) {
    if (ringmerge_local_storage_set(StorageKey(key).c_str(), EncodeStoredValue(value).c_str()) == 1)
        return true;
    Log::Error("Store localStorage: could not write key '" + std::string(key) +
               "' (storage full or blocked)");
    return false;
}

std::optional<StoredValue> LocalStorageStore::Read(std::string_view key) const {
    const std::string storageKey = StorageKey(key);
    int length = ringmerge_local_storage_length(storageKey.c_str());
    if (length == -1) return std::nullopt;
    std::vector<char> buffer(length >= 0 ? static_cast<size_t>(length) + 1 : 1);
    int copied = length >= 0 ? ringmerge_local_storage_copy(storageKey.c_str(), buffer.data(),
                                                            static_cast<int>(buffer.size()))
                             : -2;
    if (copied == -1) return std::nullopt;  // removed by another tab in between
    if (copied < 0) {
        Log::Error("Store localStorage: key '" + std::string(key) + "' could not be read");
        return std::nullopt;
    }
    std::optional<StoredValue> value =
        DecodeStoredValue(std::string_view(buffer.data(), static_cast<size_t>(copied)));
    if (!value) {
        Log::Error("Store localStorage: key '" + std::string(key) +
                   "' holds no valid value; treated as absent");
    }
    return value;
}

bool LocalStorageStore::Erase(std::string_view key) {
    if (ringmerge_local_storage_remove(StorageKey(key).c_str()) == 1) return true;
    Log::Error("Store localStorage: could not delete key '" + std::string(key) + "'");
    return false;
}

bool LocalStorageStore::EraseAll() {
    if (ringmerge_local_storage_remove_prefixed(std::string(kPrefix).c_str()) == 1) return true;
    Log::Error("Store localStorage: could not delete all keys");
    return false;
}

}  // namespace engine
