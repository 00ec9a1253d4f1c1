// The same contract for every backend; persistent ones are reopened before each read-back so a
// value has to come from where it was stored, not from the object that stored it.
#include <gtest/gtest.h>

#include <cfloat>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <memory>

#include "StorageTestSupport.h"
#include "engine/storage/MemoryStore.h"

#ifdef __EMSCRIPTEN__
#include <emscripten/emscripten.h>

#include "engine/storage/LocalStorageStore.h"
#else
#include "engine/storage/SqliteStore.h"
#endif

namespace engine::test {
namespace {

// Holds one store and whatever the store's data lives in, so a test can change the store object
// and keep the data. A reference taken from store() must not be used after Reopen(), which may
// have destroyed that object.
class Backend {
public:
    virtual ~Backend() = default;
    virtual KeyValueStore& store() = 0;
    // Drops the store object and opens the same storage again.
    virtual void Reopen() = 0;
};

class MemoryBackend : public Backend {
public:
    KeyValueStore& store() override { return memory; }
    // There is nothing outside the object to read back from, so the same store carries on with its
    // values.
    void Reopen() override {}

private:
    MemoryStore memory;
};

#ifdef __EMSCRIPTEN__
// Node has no localStorage; a small stand-in with the same calls, including one that throws
// when `full` is set, the way a page over its quota does.
// clang-format off
EM_JS(void, InstallFakeLocalStorage, (), {
    var items = new Map();
    globalThis.localStorage = {
        full: false,
        getItem: function(k) { return items.has(k) ? items.get(k) : null; },
        setItem: function(k, v) {
            // Throws before the map is touched, so a refused write leaves the previous value
            // readable.
            if (this.full) throw new Error("QuotaExceededError");
            items.set(String(k), String(v));
        },
        removeItem: function(k) { items.delete(k); },
        key: function(i) { var keys = Array.from(items.keys()); return i < keys.length ? keys[i] : null; },
        get length() { return items.size; }
    };
});
EM_JS(void, SetRawItem, (const char* key, const char* value), {
    localStorage.setItem(UTF8ToString(key), UTF8ToString(value));
});
// An absent key gives null, which is never === to a string, so the answer is then 0.
EM_JS(int, RawItemIs, (const char* key, const char* value), {
    return localStorage.getItem(UTF8ToString(key)) === UTF8ToString(value) ? 1 : 0;
});
EM_JS(void, SetLocalStorageFull, (int full), { localStorage.full = full !== 0; });
EM_JS(void, RemoveLocalStorage, (), { delete globalThis.localStorage; });
// clang-format on

class LocalStorageBackend : public Backend {
public:
    LocalStorageBackend() {
        // Puts a new, empty map in place for each backend, so no item of an earlier test is left.
        // Reopen() does not repeat this, which is how the items outlive the store object.
        InstallFakeLocalStorage();
        local = std::make_unique<LocalStorageStore>();
    }
    KeyValueStore& store() override { return *local; }
    void Reopen() override { local = std::make_unique<LocalStorageStore>(); }

private:
    std::unique_ptr<LocalStorageStore> local;
};
#else
class SqliteBackend : public Backend {
public:
    SqliteBackend() { Reopen(); }
    KeyValueStore& store() override { return *sqlite; }
    void Reopen() override {
        // The old store has to go before Open runs. A plain assignment would open the file a
        // second time first and only then close the old one. On the call from the constructor
        // there is nothing to reset yet.
        sqlite.reset();
        sqlite = SqliteStore::Open(folder / "prefs.db");
        EXPECT_NE(sqlite, nullptr);
    }

private:
    // Declared before sqlite so that it is destroyed after it: the store is closed before its
    // folder is deleted.
    TempFolder folder;
    std::unique_ptr<SqliteStore> sqlite;
};
#endif

struct BackendKind {
    const char* name;
    // Called once for each test, from SetUp, so each test starts on empty storage of its own.
    std::function<std::unique_ptr<Backend>()> make;
};

// Runs each test body once per row of kBackends. Tests go through store() every time instead of
// keeping a reference, because Reopen() may put another object behind it.
class StoreContractTest : public ::testing::TestWithParam<BackendKind> {
protected:
    void SetUp() override { backend = GetParam().make(); }
    KeyValueStore& store() { return backend->store(); }
    void Reopen() { backend->Reopen(); }

    std::unique_ptr<Backend> backend;
};

TEST_P(StoreContractTest, IntsRoundTrip) {
    const int32_t values[] = {0, 1, -1, 42, INT32_MAX, INT32_MIN};
    for (int32_t v : values) {
        ASSERT_TRUE(store().SetInt("Level", v));
        Reopen();
        // The default, 7, is not among the values, so a lost value cannot pass for a stored one.
        EXPECT_EQ(store().GetInt("Level", 7), v);
    }
}

TEST_P(StoreContractTest, FloatsRoundTripBitForBit) {
    const float values[] = {0.1f,    -0.0f,   1.0f / 3.0f, FLT_MAX,
                            FLT_MIN, 1e-40f /* subnormal */, -12345.678f,
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity()};
    for (float v : values) {
        ASSERT_TRUE(store().SetFloat("Volume", v));
        Reopen();
        float back = store().GetFloat("Volume", 99.0f);
        EXPECT_EQ(back, v);
        // -0.0f and 0.0f compare equal, so the line above would miss a lost sign.
        EXPECT_EQ(std::signbit(back), std::signbit(v)) << v;
    }
}

TEST_P(StoreContractTest, StringsRoundTrip) {
    const std::string values[] = {
        "",
        "{\"levels\":[2,0,1]}",
        "Ünïcødé ✓ 中文 🎯",
        "'; DROP TABLE entries; --",
        "i:12",  // looks like another type's tagged form
        std::string(100000, 'x'),
    };
    for (const std::string& v : values) {
        ASSERT_TRUE(store().SetString("LevelList", v));
        Reopen();
        // The empty string must come back as itself: getting "default" here would mean that an
        // empty value is taken for an absent one.
        EXPECT_EQ(store().GetString("LevelList", "default"), v);
    }
}

TEST_P(StoreContractTest, AbsentKeysGiveTheDefault) {
    EXPECT_FALSE(store().HasKey("Currency0"));
    // Without a default argument an absent int reads as 0.
    EXPECT_EQ(store().GetInt("Currency0"), 0);
    EXPECT_EQ(store().GetInt("Currency0", 5), 5);
    EXPECT_EQ(store().GetFloat("Currency0", 2.5f), 2.5f);
    EXPECT_EQ(store().GetString("Currency0", "none"), "none");
    EXPECT_FALSE(store().Get("Currency0").has_value());
}

TEST_P(StoreContractTest, KeysAreExactAndIndependent) {
    // The keys differ only in case, in a trailing space or in being empty, and each has its own
    // number. A backend that folded case or trimmed keys would overwrite one entry with another
    // and return the wrong number.
    ASSERT_TRUE(store().SetInt("Level", 1));
    ASSERT_TRUE(store().SetInt("level", 2));
    ASSERT_TRUE(store().SetInt("Level ", 3));
    ASSERT_TRUE(store().SetInt("", 4));
    ASSERT_TRUE(store().SetInt("Currency0", 5));
    Reopen();
    EXPECT_EQ(store().GetInt("Level"), 1);
    EXPECT_EQ(store().GetInt("level"), 2);
    EXPECT_EQ(store().GetInt("Level "), 3);
    EXPECT_EQ(store().GetInt(""), 4);
    EXPECT_EQ(store().GetInt("Currency0"), 5);
    // "Currency" is only the beginning of a stored key, so a prefix match would be caught here.
    EXPECT_FALSE(store().HasKey("Currency"));
}

TEST_P(StoreContractTest, DeleteRemovesOneKeyAndDeleteAllEvery) {
    ASSERT_TRUE(store().SetInt("MusicState", 0));
    ASSERT_TRUE(store().SetFloat("Volume", 0.5f));
    ASSERT_TRUE(store().SetString("LevelList", "{}"));

    EXPECT_TRUE(store().DeleteKey("MusicState"));
    EXPECT_TRUE(store().DeleteKey("NeverSet"));  // deleting nothing is not a failure
    Reopen();
    EXPECT_FALSE(store().HasKey("MusicState"));
    // The deleted value was 0 and the default is 1, so a leftover entry would show.
    EXPECT_EQ(store().GetInt("MusicState", 1), 1);
    EXPECT_TRUE(store().HasKey("Volume"));
    EXPECT_TRUE(store().HasKey("LevelList"));

    EXPECT_TRUE(store().DeleteAll());
    Reopen();
    EXPECT_FALSE(store().HasKey("Volume"));
    EXPECT_FALSE(store().HasKey("LevelList"));
    ASSERT_TRUE(store().SetInt("MusicState", 1));  // still usable afterwards
    EXPECT_EQ(store().GetInt("MusicState"), 1);
}

// A key holds one value of one type. The string takes the place of the int, and the float that of
// the string, with no delete in between.
TEST_P(StoreContractTest, ASetOfAnotherTypeReplacesTheValue) {
    ASSERT_TRUE(store().SetInt("Mixed", 3));
    ASSERT_TRUE(store().SetString("Mixed", "three"));
    Reopen();
    ASSERT_TRUE(store().Get("Mixed").has_value());
    EXPECT_EQ(TypeOf(*store().Get("Mixed")), StoredType::String);
    EXPECT_EQ(store().GetString("Mixed"), "three");
    ASSERT_TRUE(store().SetFloat("Mixed", 3.5f));
    EXPECT_EQ(store().GetFloat("Mixed"), 3.5f);
}

TEST_P(StoreContractTest, ReadingAsAnotherTypeGivesTheDefaultAndWarns) {
    ASSERT_TRUE(store().SetInt("AnInt", 3));
    ASSERT_TRUE(store().SetFloat("AFloat", 3.0f));
    ASSERT_TRUE(store().SetString("AString", "3"));
    Reopen();
    struct Case {
        const char* key;
        const char* stored;
        StoredType readAs;
    };
    const Case cases[] = {
        {"AnInt", "int", StoredType::Float},    {"AnInt", "int", StoredType::String},
        {"AFloat", "float", StoredType::Int},   {"AFloat", "float", StoredType::String},
        {"AString", "string", StoredType::Int}, {"AString", "string", StoredType::Float},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " as " + StoredTypeName(c.readAs));
        // Made anew for each case, after the sets and the reopen, so the single line counted below
        // can only come from this case's read and not from the setup.
        LogCollector log;
        switch (c.readAs) {
            // The defaults differ from the stored 3, so a store that quietly converted, say int 3
            // to 3.0f, would fail.
            case StoredType::Int: EXPECT_EQ(store().GetInt(c.key, -5), -5); break;
            case StoredType::Float: EXPECT_EQ(store().GetFloat(c.key, -5.0f), -5.0f); break;
            case StoredType::String: EXPECT_EQ(store().GetString(c.key, "dflt"), "dflt"); break;
        }
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0].level, LogLevel::Warning);
        // The warning has to name the key in quotes, the type held and the type asked for. For the
        // first case the text must contain 'AnInt' and "holds int".
        EXPECT_NE(log.lines[0].text.find(std::string("'") + c.key + "'"), std::string::npos);
        EXPECT_NE(log.lines[0].text.find(std::string("holds ") + c.stored), std::string::npos);
        EXPECT_NE(log.lines[0].text.find(std::string("as ") + StoredTypeName(c.readAs)),
                  std::string::npos);
        EXPECT_TRUE(store().HasKey(c.key));  // the value itself is left alone
    }
}

TEST_P(StoreContractTest, NanIsRefusedAndTheOldValueStays) {
    ASSERT_TRUE(store().SetFloat("Volume", 0.75f));
    LogCollector log;
    // The refusal must show in the return value and in one error line that names the key. The read
    // after Reopen() then proves that 0.75 was not overwritten in storage either.
    EXPECT_FALSE(store().SetFloat("Volume", std::numeric_limits<float>::quiet_NaN()));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    EXPECT_NE(log.lines[0].text.find("'Volume'"), std::string::npos);
    Reopen();
    EXPECT_EQ(store().GetFloat("Volume"), 0.75f);
}

// Each build has two rows: the memory store and the one persistent store that its platform offers.
const BackendKind kBackends[] = {
    {"Memory", [] { return std::make_unique<MemoryBackend>(); }},
#ifdef __EMSCRIPTEN__
    {"LocalStorage", [] { return std::make_unique<LocalStorageBackend>(); }},
#else
    {"Sqlite", [] { return std::make_unique<SqliteBackend>(); }},
#endif
};

// The row's name becomes the end of the test's name, as in
// Backends/StoreContractTest.IntsRoundTrip/Memory. GoogleTest requires these names to be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Backends, StoreContractTest, ::testing::ValuesIn(kBackends),
                         [](const auto& info) { return std::string(info.param.name); });

#ifdef __EMSCRIPTEN__
// The store puts "ringmerge:" before its keys and a type tag before its values, so setting Level
// to 4 writes the item "ringmerge:Level" with the text "i:4". An item without the prefix is
// invisible to HasKey and must survive DeleteAll.
TEST(LocalStorageStoreTest, KeepsToItsPrefixAndReportsAFullStorage) {
    InstallFakeLocalStorage();
    ASSERT_TRUE(LocalStorageStore::Available());
    SetRawItem("other-app", "kept");
    LocalStorageStore store;
    ASSERT_TRUE(store.SetInt("Level", 4));
    EXPECT_EQ(RawItemIs("ringmerge:Level", "i:4"), 1);
    EXPECT_FALSE(store.HasKey("other-app"));

    EXPECT_TRUE(store.DeleteAll());
    EXPECT_FALSE(store.HasKey("Level"));
    EXPECT_EQ(RawItemIs("other-app", "kept"), 1);

    ASSERT_TRUE(store.SetInt("Level", 5));
    // From here setItem throws. The store must turn that into a false result and one log line
    // naming the key, with the earlier 5 still in place.
    SetLocalStorageFull(1);
    LogCollector log;
    EXPECT_FALSE(store.SetInt("Level", 6));
    EXPECT_EQ(store.GetInt("Level"), 5);
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].text.find("'Level'"), std::string::npos);
}

TEST(LocalStorageStoreTest, ATamperedValueReadsAsAbsentWithAnError) {
    InstallFakeLocalStorage();
    // Written straight to the storage, past the store's encoder: trailing text, a number too large
    // for int32_t, no tag, and a tag with no number. Each must read as the default with one error,
    // where a mere type mismatch gives a warning.
    SetRawItem("ringmerge:a", "i:12x");
    SetRawItem("ringmerge:b", "i:99999999999");
    SetRawItem("ringmerge:c", "plain");
    SetRawItem("ringmerge:d", "f:");
    LocalStorageStore store;
    for (const char* key : {"a", "b", "c", "d"}) {
        LogCollector log;
        EXPECT_EQ(store.GetInt(key, -1), -1) << key;
        ASSERT_EQ(log.lines.size(), 1u) << key;
        EXPECT_EQ(log.lines[0].level, LogLevel::Error);
    }
}

TEST(LocalStorageStoreTest, UnavailableWithoutLocalStorage) {
    // The other tests that use localStorage install their own copy first, so removing it here does
    // not affect them.
    RemoveLocalStorage();
    EXPECT_FALSE(LocalStorageStore::Available());
}
#endif

}  // namespace
}  // namespace engine::test
