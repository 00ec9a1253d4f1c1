#pragma once
// A store that lives only as long as the object: tests, tools, and the fallback when no
// persistent store can be opened.
//
//   engine::MemoryStore store;
//   store.SetString("LevelList", "{\"levels\":[0,1]}");

#include <map>

#include "engine/storage/KeyValueStore.h"

namespace engine {

class MemoryStore : public KeyValueStore {
public:
    std::string Describe() const override { return "memory"; }

protected:
    bool Write(std::string_view key, const StoredValue& value) override;
    std::optional<StoredValue> Read(std::string_view key) const override;
    bool Erase(std::string_view key) override;
    bool EraseAll() override;

private:
    std::map<std::string, StoredValue, std::less<>> values;
};

}  // namespace engine
