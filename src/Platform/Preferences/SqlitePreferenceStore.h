#pragma once
// The preference store of the real game: one SQLite file ("prefs.sqlite3")
// in the data folder. Every write outside a Batch is its own transaction, a
// Batch is one, in WAL mode with synchronous=FULL, so a crash or kill at any
// instant leaves each group of writes all old or all new. A KillSafe batch
// commits with synchronous=NORMAL: still atomic and kept through a kill (the
// system holds the log), without waiting for the disk; the next durable
// commit or checkpoint puts it on the disk.
// Checkpoints (folding the log back into the file, which waits for the disk)
// never run in a commit: a thread of the store's own does them on a
// connection of its own once the log has grown, so the game's frame never
// waits on one. The data folder
// itself is held with flock for the store's lifetime: the kernel drops that
// lock when the process ends however it ends, and no file can be deleted to
// get past it, so exactly one running game uses a folder.
// Only prepared statements with bound parameters touch the database.
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Preferences/PreferenceStore.h"

struct sqlite3;
struct sqlite3_stmt;

namespace Platform {

class SqlitePreferenceStore : public PreferenceStore {
public:
    static constexpr const char* FileName = "prefs.sqlite3";

    // Opens (creating when needed) the store in the folder. Raises
    // PreferenceStoreError with a message for the player when the folder
    // cannot be made, the file is not a database, or another game holds it.
    explicit SqlitePreferenceStore(const std::filesystem::path& folder);
    // The store of the running game, in DataFolder().
    static std::unique_ptr<SqlitePreferenceStore> OpenInDataFolder();
    ~SqlitePreferenceStore() override;
    SqlitePreferenceStore(const SqlitePreferenceStore&) = delete;
    SqlitePreferenceStore& operator=(const SqlitePreferenceStore&) = delete;

    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void Flush() override;
    std::string GetStoredText(std::string_view key) override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) override;
    std::string Location() const override { return filePath.string(); }

    const std::filesystem::path& FilePath() const { return filePath; }

protected:
    void BeginBatch(Durability durability) override;
    void CommitBatch() override;
    void RollbackBatch() override;

private:
    class Checkpointer;
    void Close();
    // Runs one statement of transaction control.
    int Run(const char* sql);
    // Back to commits that wait for the disk, after a KillSafe group.
    void EndKillSafe();
    void Prepare(sqlite3_stmt*& stmt, const char* sql);
    void Exec(const char* sql);
    // Steps a write statement to completion and resets it.
    void RunWrite(sqlite3_stmt* stmt, std::string_view key);
    [[noreturn]] void Fail(const std::string& what, int rc);
    // The data folder itself refused (errno `err`).
    [[noreturn]] static void FailFolder(const std::string& what, int err);

    std::filesystem::path filePath;
    int lockFd = -1;
    int batchDepth = 0;
    bool killSafeBatch = false; // the open group commits without waiting for the disk
    bool aborted = false;       // an inner batch rolled back; the outer one cannot commit
    sqlite3* db = nullptr;
    sqlite3_stmt* selectStmt = nullptr;
    sqlite3_stmt* upsertStmt = nullptr;
    sqlite3_stmt* deleteStmt = nullptr;
    std::unique_ptr<Checkpointer> checkpointer;
};

} // namespace Platform
