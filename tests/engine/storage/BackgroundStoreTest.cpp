// The background writer over the memory store: what reads see at once, what the wrapped store
// holds once a set is saved, and deletes in between.
#include <gtest/gtest.h>

#include <memory>

#include "engine/storage/BackgroundStore.h"
#include "engine/storage/MemoryStore.h"
#include "tests/engine/storage/StorageTestSupport.h"
#ifndef __EMSCRIPTEN__
#include "engine/storage/SqliteStore.h"
#endif

namespace engine::test {
namespace {

struct Wrapped {
    MemoryStore* inner = nullptr;
    std::unique_ptr<BackgroundStore> store;
    Wrapped() {
        auto memory = std::make_unique<MemoryStore>();
        inner = memory.get();
        memory->SetInt("Old", 5);
        memory->SetString("Keep", "yes");
        store = std::make_unique<BackgroundStore>(std::move(memory));
    }
};

TEST(BackgroundStoreTest, SetsReadAtOnceAndReachTheWrappedStoreWhenSaved) {
    Wrapped w;
    EXPECT_EQ(w.store->GetInt("Old"), 5);  // from the wrapped store
    ASSERT_TRUE(w.store->SetInt("Level", 3));
    ASSERT_TRUE(w.store->SetFloat("Volume", 0.5f));
    ASSERT_TRUE(w.store->SetString("Name", "ring"));
    ASSERT_TRUE(w.store->SetInt("Level", 4));
    EXPECT_EQ(w.store->GetInt("Level"), 4);
    EXPECT_EQ(w.store->GetString("Name"), "ring");
    const uint64_t ticket = w.store->lastTicket();
    EXPECT_EQ(ticket, 4u);
    ASSERT_TRUE(w.store->WaitSaved(ticket));
    EXPECT_TRUE(w.store->IsSaved(ticket));
    EXPECT_FALSE(w.store->IsSaved(ticket + 1));
    EXPECT_EQ(w.inner->GetInt("Level"), 4);
    EXPECT_EQ(w.inner->GetFloat("Volume"), 0.5f);
    EXPECT_EQ(w.inner->GetString("Name"), "ring");
}

TEST(BackgroundStoreTest, DeletesHideValuesAtOnceAndReachTheWrappedStore) {
    Wrapped w;
    ASSERT_TRUE(w.store->DeleteKey("Old"));
    EXPECT_FALSE(w.store->HasKey("Old"));
    EXPECT_EQ(w.store->GetString("Keep"), "yes");
    ASSERT_TRUE(w.store->WaitSaved());
    EXPECT_FALSE(w.inner->HasKey("Old"));

    ASSERT_TRUE(w.store->DeleteAll());
    ASSERT_TRUE(w.store->SetInt("After", 1));
    EXPECT_FALSE(w.store->HasKey("Keep"));  // not read through to the wrapped store any more
    EXPECT_EQ(w.store->GetInt("After"), 1);
    ASSERT_TRUE(w.store->WaitSaved());
    EXPECT_FALSE(w.inner->HasKey("Keep"));
    EXPECT_EQ(w.inner->GetInt("After"), 1);
}

#ifndef __EMSCRIPTEN__
TEST(BackgroundStoreTest, ClosingSavesWhatIsStillWaiting) {
    TempFolder folder;
    const auto path = folder / "prefs.db";
    {
        BackgroundStore store(SqliteStore::Open(path));
        for (int i = 0; i < 100; ++i) ASSERT_TRUE(store.SetInt("Counter", i));
        ASSERT_TRUE(store.SetString("Last", "set"));
        // A read of another type is the caller's default, as with any store.
        EXPECT_EQ(store.GetString("Counter", "none"), "none");
    }
    auto reopened = SqliteStore::Open(path);
    ASSERT_TRUE(reopened);
    EXPECT_EQ(reopened->GetInt("Counter"), 99);
    EXPECT_EQ(reopened->GetString("Last"), "set");
}
#endif

}  // namespace
}  // namespace engine::test
