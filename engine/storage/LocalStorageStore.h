#pragma once
// The browser store: the page's localStorage, written synchronously on every set. Built only for
// the browser. Keys are kept under the prefix "ringmerge:" so other scripts of the same site are
// left alone (DeleteAll removes only ours); a value is stored as text tagged with its type.
// Strings end at their first NUL character.
//
//   if (engine::LocalStorageStore::Available()) store = std::make_unique<LocalStorageStore>();

#include "engine/storage/KeyValueStore.h"

namespace engine {

class LocalStorageStore : public KeyValueStore {
public:
    // False when the page has no usable localStorage (disabled, or blocked in a sandbox).
    static bool Available();

    std::string Describe() const override { return "localStorage"; }

protected:
    bool Write(std::string_view key, const StoredValue& value) override;
    std::optional<StoredValue> Read(std::string_view key) const override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;
};

}  // namespace engine
