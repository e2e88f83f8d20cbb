#include "shell/PrefManager.h"

#include <memory>

#include "platform/store/FileStore.h"
#include "platform/store/MemoryStore.h"
#include "support/TemporaryDirectory.h"
#include "support/TestApp.h"

namespace {

using pawmend::testing::TestApp;

// A store that counts the calls that reach it.
class CountingStore final : public engine::KeyValueStore {
public:
    // Reading is const in the interface, so the read counter has to be mutable.
    std::optional<int32_t> getInt(std::string_view key) const override {
        ++reads;
        return values.getInt(key);
    }
    void setInt(std::string_view key, int32_t value) override {
        ++writes;
        values.setInt(key, value);
    }
    void remove(std::string_view key) override { values.remove(key); }
    using engine::KeyValueStore::getInt;

    // Tests plant and inspect values here directly, which leaves both counters alone; only calls
    // through the outer store are counted.
    engine::MemoryStore values;
    mutable int reads = 0;
    int writes = 0;
};

class PrefManagerTest : public TestApp {
protected:
    PrefManagerTest() {
        auto owned = std::make_unique<CountingStore>();
        // The pointer is taken before ownership moves to the app. It is valid only while the app
        // keeps this store, so a test that sets another one must not use it again.
        store = owned.get();
        app.setStore(std::move(owned));
    }
    CountingStore* store = nullptr;
};

TEST_F(PrefManagerTest, AFreshInstallationStartsAtLevelZeroWithNoCoinsOnTheFirstEntry) {
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 0);
    EXPECT_EQ(PrefManager::GetCoin(), 0);
    EXPECT_TRUE(PrefManager::GetFirstEnter());
    EXPECT_EQ(store->writes, 0);  // reading stores nothing
}

TEST_F(PrefManagerTest, ValuesGoUnderTheirKeys) {
    PrefManager::SetCurrentLevel(7);
    // Coins may be negative: unlike the level, they are stored and read back without limits.
    PrefManager::SetCoin(-3);
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 7);
    EXPECT_EQ(PrefManager::GetCoin(), -3);
    EXPECT_EQ(store->values.getInt("CURRENTLEVEL"), 7);
    EXPECT_EQ(store->values.getInt("COLLECTEDCOIN"), -3);
}

TEST_F(PrefManagerTest, FirstEnterIsStoredAsOneOrZeroAndReadsTrueOnlyForZeroOrAbsent) {
    PrefManager::SetFirstEnter(false);
    // The setter stores its argument as 1 or 0, while the getter answers whether the stored number
    // is zero. Setting false therefore reads back as true, and setting true as false.
    EXPECT_EQ(store->values.getInt("FIRSTENTER"), 0);
    EXPECT_TRUE(PrefManager::GetFirstEnter());

    PrefManager::SetFirstEnter(true);
    EXPECT_EQ(store->values.getInt("FIRSTENTER"), 1);
    EXPECT_FALSE(PrefManager::GetFirstEnter());

    for (int32_t stored : {2, -1, INT32_MIN}) {
        store->values.setInt("FIRSTENTER", stored);
        EXPECT_FALSE(PrefManager::GetFirstEnter()) << stored;
    }
}

// Whatever the store holds or a caller asks for, the saved level stays where the game can play it
// and where "level + 2" (the next-level label) cannot overflow.
TEST_F(PrefManagerTest, TheSavedLevelStaysWithinZeroAndTheLastLevel) {
    const struct {
        int32_t stored;
        int read;
    } reads[] = {
        {-5, 0},
        {-1, 0},
        {INT32_MIN, 0},
        {0, 0},
        {7, 7},
        {PrefManager::kLastLevel, PrefManager::kLastLevel},
        {INT32_MAX - 1, PrefManager::kLastLevel},
        {INT32_MAX, PrefManager::kLastLevel},
    };
    for (const auto& c : reads) {
        store->values.setInt("CURRENTLEVEL", c.stored);
        EXPECT_EQ(PrefManager::GetCurrentLevel(), c.read) << c.stored;
    }

    // Advancing from the last level stays on it; nothing negative is ever written.
    PrefManager::SetCurrentLevel(PrefManager::kLastLevel);
    PrefManager::SetCurrentLevel(PrefManager::GetCurrentLevel() + 1);
    EXPECT_EQ(store->values.getInt("CURRENTLEVEL"), PrefManager::kLastLevel);
    PrefManager::SetCurrentLevel(-5);
    EXPECT_EQ(store->values.getInt("CURRENTLEVEL"), 0);
}

TEST_F(PrefManagerTest, EveryCallGoesToTheStore) {
    PrefManager::SetCurrentLevel(1);
    PrefManager::SetCurrentLevel(1);
    // Two calls with two keys each make four writes, so storing an unchanged level again is not
    // skipped.
    EXPECT_EQ(store->writes, 4);  // each call: the saved level, then the level events report
    // The default of -1 tells an absent key apart from a stored level 0.
    EXPECT_EQ(store->values.getInt("LevelCount", -1), 1);

    EXPECT_EQ(PrefManager::GetCurrentLevel(), 1);
    store->values.setInt("CURRENTLEVEL", 5);  // changed behind its back: nothing is cached
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 5);
    // Only the two getter calls count as reads; the looks into the inner store do not.
    EXPECT_EQ(store->reads, 2);
}

TEST_F(PrefManagerTest, TheSavedLevelOutlastsTheRunOfTheApp) {
    pawmend::testing::TemporaryDirectory dir;
    app.setStore(std::make_unique<engine::FileStore>(dir.path(), app.log()));
    PrefManager::SetCurrentLevel(PrefManager::GetCurrentLevel() + 1);
    PrefManager::SetFirstEnter(true);
    frames(1);  // the frame's end commits

    app.setStore(std::make_unique<engine::FileStore>(dir.path(), app.log()));  // the next run
    EXPECT_EQ(PrefManager::GetCurrentLevel(), 1);
    EXPECT_FALSE(PrefManager::GetFirstEnter());
    EXPECT_TRUE(logs.entries.empty());
}

// Saving the level writes two keys (the level and the level the events report); the frame's end
// writes them to disk in one commit, so a crash at any point of the frame's disk writes leaves both
// old or both new.
TEST_F(PrefManagerTest, TheLevelAndTheLevelEventsReportAreSavedInOneWriteAFrame) {
    using engine::StoreWriteStage;
    const StoreWriteStage stages[] = {StoreWriteStage::TemporaryPartlyWritten, StoreWriteStage::TemporaryWritten,
                                      StoreWriteStage::BackupKept, StoreWriteStage::Renamed,
                                      StoreWriteStage::DirectorySynced};
    for (int crashWrite = 1; crashWrite <= 2; ++crashWrite) {
        for (const StoreWriteStage crashStage : stages) {
            const std::string where =
                "a crash in write " + std::to_string(crashWrite) + " at stage " + std::to_string(int(crashStage));
            pawmend::testing::TemporaryDirectory dir;
            app.setStore(std::make_unique<engine::FileStore>(dir.path(), app.log()));
            PrefManager::SetCurrentLevel(3);
            frames(1);

            auto owned = std::make_unique<engine::FileStore>(dir.path(), app.log());
            int writes = 0;
            bool crashed = false;
            owned->setWriteHook([&](StoreWriteStage reached) {
                if (reached == StoreWriteStage::TemporaryPartlyWritten) ++writes;
                crashed = crashed || (writes == crashWrite && reached == crashStage);
                return !crashed;  // from the crash on, nothing more reaches the disk
            });
            app.setStore(std::move(owned));
            PrefManager::SetCurrentLevel(4);
            frames(1);
            EXPECT_EQ(writes, 1) << where;
            app.setStore(std::make_unique<engine::MemoryStore>());  // the process ends

            engine::FileStore next(dir.path(), app.log());
            const int level = next.getInt(PrefManager::currentLevel, -1);
            EXPECT_TRUE(level == 3 || level == 4) << where;
            EXPECT_EQ(next.getInt(PrefManager::levelCount, -1), level) << where;
        }
    }
    EXPECT_EQ(logs.count(engine::LogLevel::Warning) + logs.count(engine::LogLevel::Error), 0u);
}

}  // namespace
