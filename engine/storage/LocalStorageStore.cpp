/*
 * Keeps store values in the browser as prefixed keys with type-tagged text, reached through small
 * JavaScript functions that turn exceptions into status codes. A write encodes the value and
 * passes it over in one call. A read takes two calls, one for the length and one to copy into a
 * buffer of that size, and then decodes the text. Text that does not decode is logged and reported
 * as absent.
 */
#include "engine/storage/LocalStorageStore.h"

#include <emscripten/emscripten.h>

#include <cerrno>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/core/Log.h"

// Each call catches what the page throws (quota exceeded, storage blocked) and reports a status.
// clang-format off
EM_JS(int, ringmerge_local_storage_probe, (), {
    try {
        var storage = globalThis.localStorage;
        if (!storage) return 0;
        // Reading the property can succeed where writing throws, so a real write is tried. The
        // probe key has no colon after "ringmerge" and so cannot match a stored key.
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
        // The length leaves out the closing NUL, so the caller must add one byte for it.
        return value === null ? -1 : lengthBytesUTF8(value);
    } catch (e) { return -2; }
});

EM_JS(int, ringmerge_local_storage_copy, (const char* key, char* out, int capacity), {
    try {
        var value = localStorage.getItem(UTF8ToString(key));
        if (value === null) return -1;
        // Writes at most capacity bytes including the NUL and returns the count without it, which
        // Read uses as the text's size.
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
        // Keys are collected before the first removal because removing one shifts the indices:
        // with two matches at 0 and 1, deleting the first moves the second to 0 and the loop would
        // step past it.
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

// Part of the stored format: with another prefix, values already saved would no longer be found or
// deleted.
constexpr std::string_view kPrefix = "ringmerge:";

std::string StorageKey(std::string_view key) {
    std::string k(kPrefix);
    k.append(key);
    return k;
}

// "i:42", "f:0.100000001", "s:text": the tag keeps the type, %.9g keeps every float bit.
std::string Encode(const StoredValue& value) {
    switch (TypeOf(value)) {
        case StoredType::Int: return "i:" + std::to_string(std::get<int32_t>(value));
        case StoredType::Float: {
            char text[32];
            // The longest results, such as "f:-1.17549435e-38" with 17 characters, fit the buffer
            // with room to spare.
            std::snprintf(text, sizeof text, "f:%.9g", static_cast<double>(std::get<float>(value)));
            return text;
        }
        case StoredType::String: return "s:" + std::get<std::string>(value);
    }
    return {};
}

std::optional<StoredValue> Decode(const std::string& text) {
    // The shortest valid text is "s:", an empty string; "i:" and "f:" pass this check but are
    // rejected below for their empty body.
    if (text.size() < 2 || text[1] != ':') return std::nullopt;
    const char* body = text.c_str() + 2;
    char* end = nullptr;
    errno = 0;
    switch (text[0]) {
        case 'i': {
            long long v = std::strtoll(body, &end, 10);
            // Parsing in 64 bits lets 2147483648 be seen as out of range instead of wrapping;
            // errno catches numbers too long even for that. In "42x" the end pointer stops at the
            // x, so trailing text is rejected too.
            if (*body == '\0' || *end != '\0' || errno != 0 || v < INT32_MIN || v > INT32_MAX) break;
            return StoredValue(std::in_place_index<0>, static_cast<int32_t>(v));
        }
        case 'f': {
            float v = std::strtof(body, &end);
            // errno is not consulted here, since strtof may set it for a subnormal such as 1e-40,
            // which Encode can write.
            if (*body == '\0' || *end != '\0' || std::isnan(v)) break;
            return StoredValue(std::in_place_index<1>, v);
        }
        case 's': return StoredValue(std::in_place_index<2>, text.substr(2));
        default: break;
    }
    return std::nullopt;
}

}  // namespace

bool LocalStorageStore::Available() { return ringmerge_local_storage_probe() == 1; }

bool LocalStorageStore::Write(std::string_view key, const StoredValue& value) {
    // Both temporary strings live until the full expression ends, so their pointers stay valid
    // throughout the synchronous call.
    if (ringmerge_local_storage_set(StorageKey(key).c_str(), Encode(value).c_str()) == 1) return true;
    Log::Error("Store localStorage: could not write key '" + std::string(key) +
               "' (storage full or blocked)");
    return false;
}

std::optional<StoredValue> LocalStorageStore::Read(std::string_view key) const {
    const std::string storageKey = StorageKey(key);
    int length = ringmerge_local_storage_length(storageKey.c_str());
    if (length == -1) return std::nullopt;
    // For "i:42" the length is 4, the buffer 5 bytes and the copied count 4. A failed length call
    // skips the copy and joins its error path as -2.
    std::vector<char> buffer(length >= 0 ? static_cast<size_t>(length) + 1 : 1);
    int copied = length >= 0 ? ringmerge_local_storage_copy(storageKey.c_str(), buffer.data(),
                                                           static_cast<int>(buffer.size()))
                             : -2;
    if (copied == -1) return std::nullopt;  // removed by another tab in between
    if (copied < 0) {
        Log::Error("Store localStorage: key '" + std::string(key) + "' could not be read");
        return std::nullopt;
    }
    std::optional<StoredValue> value = Decode(std::string(buffer.data(), static_cast<size_t>(copied)));
    if (!value) {
        Log::Error("Store localStorage: key '" + std::string(key) +
                   "' holds no valid value; treated as absent");
    }
    return value;
}

bool LocalStorageStore::Erase(std::string_view key) {
    // Removing an absent key does not throw, so it counts as success.
    if (ringmerge_local_storage_remove(StorageKey(key).c_str()) == 1) return true;
    Log::Error("Store localStorage: could not delete key '" + std::string(key) + "'");
    return false;
}

bool LocalStorageStore::EraseAll() {
    // The prefix is copied into a std::string because the call needs a NUL-terminated pointer,
    // which a string_view does not promise.
    if (ringmerge_local_storage_remove_prefixed(std::string(kPrefix).c_str()) == 1) return true;
    Log::Error("Store localStorage: could not delete all keys");
    return false;
}

}  // namespace engine
