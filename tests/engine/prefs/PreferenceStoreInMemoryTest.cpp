// A store kept in memory on purpose (a balance run's or a replay's save) and copying a store's values.
#include "engine/prefs/PreferenceStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <unistd.h>

namespace {

using engine::PreferenceStore;

TEST(PreferenceStoreInMemory, FlushesSucceedAndNoFileOfThatNameIsReadOrWritten) {
    // A file that happens to bear the name in the working folder is neither read nor moved aside.
    char pattern[] = "/tmp/tidewake-memory-XXXXXX";
    ASSERT_NE(::mkdtemp(pattern), nullptr);
    const std::filesystem::path folder = pattern;
    const std::filesystem::path before = std::filesystem::current_path();
    std::filesystem::current_path(folder);
    std::ofstream(PreferenceStore::c_InMemoryFile) << "not a store";
    {
        PreferenceStore store(PreferenceStore::c_InMemoryFile);
        EXPECT_FALSE(store.DamageReport());
        EXPECT_TRUE(store.IsPersistent());
        EXPECT_EQ(store.GetInt("chapter", -1), -1);
        store.SetInt("chapter", 4);
        EXPECT_TRUE(store.Flush());
        EXPECT_FALSE(store.FlushError());
        EXPECT_EQ(store.GetInt("chapter", -1), 4);
    }
    std::ifstream kept(PreferenceStore::c_InMemoryFile);
    std::string text;
    std::getline(kept, text);
    EXPECT_EQ(text, "not a store");
    EXPECT_EQ(
        std::distance(std::filesystem::directory_iterator(folder), std::filesystem::directory_iterator()), 1);
    std::filesystem::current_path(before);
    std::filesystem::remove_all(folder);
}

TEST(PreferenceStoreInMemory, ReplaceAllPutsAnotherStoresValuesInPlaceOfItsOwn) {
    PreferenceStore source(PreferenceStore::c_InMemoryFile);
    source.SetInt("chapter", 3);
    source.SetFloat("volume", 0.25f);
    source.SetString("deck", "archer,viking");
    PreferenceStore copy(PreferenceStore::c_InMemoryFile);
    copy.SetInt("stale", 1);
    copy.ReplaceAll(source.GetValues());
    EXPECT_EQ(copy.GetValues(), source.GetValues());
    EXPECT_FALSE(copy.HasKey("stale"));
    EXPECT_TRUE(copy.Flush());
    // Its own values in place of its own keep them.
    copy.ReplaceAll(copy.GetValues());
    EXPECT_EQ(copy.GetValues(), source.GetValues());
}

} // namespace
