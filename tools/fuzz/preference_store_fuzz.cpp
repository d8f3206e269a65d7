// A fuzz target for opening the preference store: any bytes as the store's file. Opening must never
// crash or throw; the store then either reads the values or reports the damage and starts afresh, and a
// write and a flush must work on what it opened.
#include "engine/prefs/PreferenceStore.h"

#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <system_error>

namespace {

// One folder for the whole run, emptied before each input.
const std::filesystem::path& Folder() {
    static const std::filesystem::path folder = [] {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "tidewake-fuzz-store-XXXXXX").string();
        if (mkdtemp(pattern.data()) == nullptr) {
            std::abort();
        }
        return std::filesystem::path(pattern);
    }();
    return folder;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* _Data, std::size_t _Size) {
    std::error_code ignored;
    for (const auto& entry : std::filesystem::directory_iterator(Folder(), ignored)) {
        std::filesystem::remove_all(entry.path(), ignored);
    }
    const std::filesystem::path file = Folder() / "preferences.sqlite3";
    std::ofstream(file, std::ios::binary)
        .write(reinterpret_cast<const char*>(_Data), static_cast<std::streamsize>(_Size));
    {
        engine::PreferenceStore store(file);
        [[maybe_unused]] const int chapter = store.GetInt("Chapter", 0);
        store.SetInt("Chapter", chapter + (chapter < 1000 ? 1 : 0));
        store.SetString("AllyUnit_0", "archer");
        const bool flushed = store.Flush();
        if (store.IsPersistent() && !flushed) {
            // A store that opened its file must be able to write it.
            std::fprintf(stderr, "flush failed: %s\n", store.FlushError().value_or("").c_str());
            std::abort();
        }
        [[maybe_unused]] const auto saved = store.ReadSavedValues();
    }
    {
        engine::PreferenceStore readOnly(file, engine::PreferenceStore::Access::ReadOnly);
        [[maybe_unused]] const int chapter = readOnly.GetInt("Chapter", 0);
    }
    return 0;
}
