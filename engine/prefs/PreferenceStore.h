#pragma once

#include "engine/prefs/PreferenceFolder.h"
#include "engine/prefs/SqliteConnection.h"

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace engine {

/// What one preference holds: an integer, a 32-bit float or a text.
using PreferenceValue = std::variant<int, float, std::string>;

/// The game's persistent key-value store, kept in one SQLite file.
///
/// Writes and deletes are held in memory until Flush, which commits them all in one transaction, so the
/// file always holds the last flushed state: a process killed before a flush loses only what was not
/// flushed. Reads see the pending changes. The destructor flushes, so a clean exit keeps everything.
///
/// Opening never fails. A fresh installation has no file; the store is set up under another name and
/// renamed into place, so an empty (0-byte) file is never one of ours. A damaged file (empty, not an
/// SQLite database, another schema, a failed integrity check) is moved aside to
/// `<name>.damaged-<timestamp>`, never overwritten or deleted, and a fresh store is started. The rows
/// carry a checksum rewritten at every flush: when they no longer match it (a value changed or lost
/// inside the file), a copy of the file is kept aside and the values that still read are used. A file
/// that cannot be used at all (a folder that cannot be written, a file locked by another process) leaves
/// the store working in memory only. Each case is told by DamageReport, for the engine to log.
class PreferenceStore {
public:
    /// The file name that keeps a store in memory only, on purpose: a fresh store whose flushes
    /// succeed and touch no file (a balance run's or a replay's save). No file of that name is read.
    static constexpr const char* c_InMemoryFile = ":memory:";

    /// The two moments of a flush that has changes to commit: before the transaction starts, and once it
    /// is committed. Crash trials stop the process at one of them.
    enum class FlushStage { Starting, Committed };
    using FlushObserver = std::function<void(FlushStage)>;

    /// What the store may do with its file.
    enum class Access {
        ReadWrite, // the game's own store: flushes write the file
        ReadOnly,  // saving is off: the file is read once and never written, moved or created
    };
    /// Every value held, by key.
    using Values = std::map<std::string, PreferenceValue, std::less<>>;

    /// Opens the store kept in `_File`, creating the file and its missing parent folders (read-write).
    explicit PreferenceStore(std::filesystem::path _File, Access _Access = Access::ReadWrite);
    /// Flushes what is still pending.
    ~PreferenceStore();
    PreferenceStore(const PreferenceStore&) = delete;
    PreferenceStore& operator=(const PreferenceStore&) = delete;
    PreferenceStore(PreferenceStore&&) = delete;
    PreferenceStore& operator=(PreferenceStore&&) = delete;

    /// Each read gives the stored value when the key holds one of that kind, else `_Default` (an absent
    /// key, or a text stored where an integer is asked).
    int GetInt(std::string_view _Key, int _Default) const;
    float GetFloat(std::string_view _Key, float _Default) const;
    std::string GetString(std::string_view _Key, std::string_view _Default) const;

    /// Each write replaces the key's value and kind. Floats are kept bit for bit (a NaN reads back as a
    /// NaN, without its payload).
    void SetInt(std::string_view _Key, int _Value);
    void SetFloat(std::string_view _Key, float _Value);
    void SetString(std::string_view _Key, std::string_view _Value);

    /// What reads see now: the flushed values with the pending changes applied.
    const Values& GetValues() const { return m_Values; }
    /// Replaces every value by _Values, as pending changes.
    void ReplaceAll(Values _Values);

    bool HasKey(std::string_view _Key) const;
    void DeleteKey(std::string_view _Key);
    void DeleteAll();

    /// Commits every pending change to the file in one transaction. True when the file now holds every
    /// change. On failure nothing is half written: the changes stay pending for the next flush and
    /// FlushError tells why. A store working in memory only always gives false.
    bool Flush();
    bool HasPendingChanges() const { return m_ClearPending || !m_PendingChanges.empty(); }
    /// Told of every flush that has changes to commit, at its start and once it is committed.
    void SetFlushObserver(FlushObserver _Observer) { m_FlushObserver = std::move(_Observer); }
    /// Why the last flush failed; nothing once a flush succeeds.
    const std::optional<std::string>& FlushError() const { return m_FlushError; }

    /// False when the store works in memory only and nothing will reach the file.
    bool IsPersistent() const { return m_Database.IsOpen(); }
    /// True when saving was turned off on purpose (Access::ReadOnly).
    bool IsSavingOff() const { return m_Access == Access::ReadOnly; }
    /// True when everything written so far is in the file: the store is persistent, nothing is pending
    /// and the last flush, if any, succeeded.
    bool IsSaved() const { return IsPersistent() && !HasPendingChanges() && !m_FlushError; }
    /// The values the file holds now, read afresh through a read-only connection (pending changes are
    /// not in it); nothing when the file cannot be read or does not pass its checks. No file at all
    /// gives no values.
    std::optional<Values> ReadSavedValues() const;
    const std::filesystem::path& File() const { return m_File; }
    /// What went wrong when opening: a damaged file moved aside (naming both paths), or why the store
    /// works in memory only. Nothing when the file opened cleanly.
    const std::optional<std::string>& DamageReport() const { return m_DamageReport; }

private:
    using ValueMap = Values;
    using ChangeMap = std::map<std::string, std::optional<PreferenceValue>, std::less<>>;

    void Open();
    /// Commits through a write-ahead log, synced at its checkpoints only.
    void UseWriteAheadLog();
    void OpenReadOnly();
    void KeepMismatchedFile(const std::string& _Reason);
    std::optional<std::string> AddChecksumAgain();
    void Write(std::string_view _Key, PreferenceValue _Value);
    const PreferenceValue* Find(std::string_view _Key) const;
    bool CommitPendingChanges();
    void StartInMemory(std::string _Reason);

    std::filesystem::path m_File;
    Access m_Access = Access::ReadWrite;
    SqliteConnection m_Database;
    // What reads see: the flushed values with the pending changes applied.
    ValueMap m_Values;
    // Changes not flushed yet: a value to write, or nothing for a deleted key.
    ChangeMap m_PendingChanges;
    // Every row goes before the pending changes are written.
    bool m_ClearPending = false;
    std::optional<std::string> m_DamageReport;
    std::optional<std::string> m_FlushError;
    FlushObserver m_FlushObserver;
};

} // namespace engine
