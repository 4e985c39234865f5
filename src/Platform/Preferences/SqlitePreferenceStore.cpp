#include "Platform/Preferences/SqlitePreferenceStore.h"

#include <cerrno>
#include <condition_variable>
#include <cstring>
#include <fcntl.h>
#include <mutex>
#include <sqlite3.h>
#include <sys/file.h>
#include <thread>
#include <unistd.h>

#include "Platform/DataFolder.h"
#include "Platform/Preferences/PreferenceStoreError.h"

namespace Platform {

namespace {
// Resets a statement (and clears its bindings) whenever the scope ends.
struct StmtGuard {
    sqlite3_stmt* stmt;
    ~StmtGuard()
    {
        // A select left standing on its row would keep a read transaction open and hold back
        // checkpoints. A reset keeps the bindings, so they are cleared separately.
        sqlite3_reset(stmt);
        sqlite3_clear_bindings(stmt);
    }
};

// A null pointer would bind SQL NULL, so an empty view binds "" explicitly.
void BindText(sqlite3_stmt* stmt, int index, std::string_view text)
{
    // SQLITE_TRANSIENT makes SQLite copy the bytes, so the view need not outlive this call. The
    // length is passed because a string_view need not end in a NUL.
    sqlite3_bind_text(stmt, index, text.empty() ? "" : text.data(), static_cast<int>(text.size()), SQLITE_TRANSIENT);
}

void BindKey(sqlite3_stmt* stmt, std::string_view key) { BindText(stmt, 1, key); }
} // namespace

// Folds the log back into the file on its own connection and thread, woken
// by the commits once the log holds enough pages. A passive checkpoint never
// blocks the game's connection; what it cannot fold now is folded next time.
class SqlitePreferenceStore::Checkpointer {
public:
    // About 1 MB of log at the default page size: a few hundred placements.
    static constexpr int WakePages = 250;

    explicit Checkpointer(const std::filesystem::path& file)
    {
        // There is no CREATE flag because the store's connection has already made the file. A
        // failed open can still hand back a handle, so it is closed before db is nulled; Ok then
        // reports false and no thread starts.
        if (sqlite3_open_v2(file.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
            sqlite3_close(db);
            db = nullptr;
            return;
        }
        // Started in the body, not in the initialiser list: worker is declared before the mutex
        // and flags that Run uses, and those must exist first.
        worker = std::thread([this] { Run(); });
    }
    ~Checkpointer()
    {
        {
            // Set under the mutex, so it cannot fall between Run's test of the flag and its wait;
            // that would lose the wake-up and leave join hanging.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        wake.notify_one();
        // The join lets a running checkpoint finish before its connection is closed. After a
        // failed open there is no thread to join, and sqlite3_close accepts null.
        if (worker.joinable()) worker.join();
        sqlite3_close(db);
    }
    Checkpointer(const Checkpointer&) = delete;
    Checkpointer& operator=(const Checkpointer&) = delete;

    bool Ok() const { return db != nullptr; }
    // After a commit on the game's connection.
    static int OnCommit(void* self, sqlite3*, const char*, int pages)
    {
        // SQLite passes the length of the whole log, not the size of this commit: 249 pages wake
        // nobody, 250 do. Commits that arrive during a checkpoint merge into one further pass
        // through due.
        if (pages >= WakePages) {
            auto* checkpointer = static_cast<Checkpointer*>(self);
            {
                std::lock_guard lock(checkpointer->mutex);
                checkpointer->due = true;
            }
            checkpointer->wake.notify_one();
        }
        return SQLITE_OK;
    }

private:
    void Run()
    {
        std::unique_lock lock(mutex);
        while (true) {
            // The predicate catches a request made while the thread was busy, and ignores spurious
            // wake-ups.
            wake.wait(lock, [this] { return due || stopping; });
            // Tested before due, so shutdown does not start one more checkpoint.
            if (stopping) return;
            due = false;
            // OnCommit takes this mutex on the committing thread, so holding it through the
            // checkpoint would make a commit wait for the disk. Since due was cleared first, a
            // request made meanwhile is not lost.
            lock.unlock();
            sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
            lock.lock();
        }
    }

    sqlite3* db = nullptr;
    std::thread worker;
    std::mutex mutex;
    std::condition_variable wake;
    bool due = false;
    bool stopping = false;
};

SqlitePreferenceStore::SqlitePreferenceStore(const std::filesystem::path& folder) : filePath(folder / FileName)
{
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    if (ec) FailFolder("Cannot create the data folder " + folder.string(), ec.value());

    // The folder, not a file in it, is what is locked: a lock file can be
    // deleted while a game runs, which would let a second one in.
    lockFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lockFd < 0) FailFolder("Cannot open the data folder " + folder.string(), errno);
    // LOCK_NB makes a held lock fail at once instead of waiting for the other game to end.
    if (::flock(lockFd, LOCK_EX | LOCK_NB) != 0) {
        // Saved first, because close may overwrite errno.
        const int err = errno;
        ::close(lockFd);
        lockFd = -1;
        if (err == EWOULDBLOCK)
            throw PreferenceStoreError("Another Plorrix is already running with the save data in " + folder.string() +
                                           ". Close it first, or start this one with a different --data-dir.",
                                       PreferenceStoreError::Kind::Locked);
        FailFolder("Cannot lock the data folder " + folder.string(), err);
    }

    // The destructor does not run when a constructor throws, so whatever was opened so far is
    // released here, the folder lock included.
    try {
        const int rc = sqlite3_open_v2(filePath.c_str(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) Fail("Cannot open", rc);
        // A lock held by another connection is retried for up to 2000 ms before SQLITE_BUSY comes
        // back.
        sqlite3_busy_timeout(db, 2000);
        // From here on codes carry detail above the low byte, which is why Fail and Flush mask
        // them with 0xff.
        sqlite3_extended_result_codes(db, 1);
        // The first statement reads the header: this is where a stranger file shows.
        Exec("PRAGMA journal_mode=WAL");
        Exec("PRAGMA synchronous=FULL");
        // The value column has no declared type, so SQLite keeps text as text and integers as
        // integers. GetString and GetInt tell the kinds apart by this; in a TEXT column SetInt's 5
        // would become "5" and GetInt would give its default.
        Exec("CREATE TABLE IF NOT EXISTS prefs (key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID");
        Prepare(selectStmt, "SELECT value FROM prefs WHERE key = ?1");
        Prepare(upsertStmt, "INSERT INTO prefs (key, value) VALUES (?1, ?2) "
                            "ON CONFLICT(key) DO UPDATE SET value = excluded.value");
        Prepare(deleteStmt, "DELETE FROM prefs WHERE key = ?1");
        // Commits never checkpoint: the store's own thread does (see the header).
        checkpointer = std::make_unique<Checkpointer>(filePath);
        if (checkpointer->Ok()) {
            // Automatic checkpoints use the same single hook slot, so they are switched off before
            // OnCommit is installed; the reverse order would remove it.
            Exec("PRAGMA wal_autocheckpoint=0");
            sqlite3_wal_hook(db, &Checkpointer::OnCommit, checkpointer.get());
        } else {
            // Automatic checkpoints then stay on, so the log is still folded back, but within
            // commits.
            checkpointer.reset();
        }
    } catch (...) {
        Close();
        throw;
    }
}

SqlitePreferenceStore::~SqlitePreferenceStore() { Close(); }

std::unique_ptr<SqlitePreferenceStore> SqlitePreferenceStore::OpenInDataFolder()
{
    return std::make_unique<SqlitePreferenceStore>(DataFolder());
}

void SqlitePreferenceStore::Close()
{
    // The thread first: the game's connection then closes last and folds the log in.
    if (db != nullptr) sqlite3_wal_hook(db, nullptr, nullptr);
    // The hook holds a raw pointer to this object, so it had to be removed first.
    checkpointer.reset();
    // Statements go before the connection, since sqlite3_close refuses while one is left.
    // Finalizing null does nothing, so a half-opened store passes through here too.
    for (sqlite3_stmt** s : {&selectStmt, &upsertStmt, &deleteStmt}) {
        sqlite3_finalize(*s);
        *s = nullptr;
    }
    if (db != nullptr) {
        sqlite3_close(db);
        db = nullptr;
    }
    // Released last, so another game cannot enter the folder while this one still has the file
    // open.
    if (lockFd >= 0) {
        ::close(lockFd);
        lockFd = -1;
    }
}

void SqlitePreferenceStore::FailFolder(const std::string& what, int err)
{
    using Kind = PreferenceStoreError::Kind;
    if (err == ENOSPC || err == EDQUOT)
        throw PreferenceStoreError(what + ": the disk is full. Free some space on it, then start the game again.",
                                   Kind::DiskFull);
    if (err == EROFS)
        throw PreferenceStoreError(what + ": it is on a read-only disk. Start the game with --data-dir on a "
                                          "writable folder.",
                                   Kind::ReadOnly);
    if (err == EACCES || err == EPERM)
        throw PreferenceStoreError(what + ": permission denied. Give your user access to it, or start the game "
                                          "with --data-dir on a folder of yours.",
                                   Kind::Unreadable);
    throw PreferenceStoreError(what + ": " + std::strerror(err));
}

void SqlitePreferenceStore::Fail(const std::string& what, int rc)
{
    using Kind = PreferenceStoreError::Kind;
    // The low byte is the basic code: SQLITE_IOERR_WRITE is 778, and 778 & 0xff is 10,
    // SQLITE_IOERR.
    const int primary = rc & 0xff;
    const std::string file = filePath.string();
    // The system's own reason, where SQLite only says "disk I/O error".
    const int err = db != nullptr ? sqlite3_system_errno(db) : 0;
    if (primary == SQLITE_NOTADB)
        throw PreferenceStoreError(
            "The preference file " + file +
                " is not a database. Move it away (the game then starts afresh) or restore a backup.",
            Kind::Damaged);
    if (primary == SQLITE_BUSY || primary == SQLITE_LOCKED)
        throw PreferenceStoreError("The preference file " + file + " is locked by another program. Close it first.",
                                   Kind::Locked);
    if (primary == SQLITE_CORRUPT)
        throw PreferenceStoreError("The preference file " + file + " is damaged. Move it away or restore a backup.",
                                   Kind::Damaged);
    if (primary == SQLITE_FULL || (primary == SQLITE_IOERR && (err == ENOSPC || err == EDQUOT)))
        throw PreferenceStoreError(what + " the preference file " + file +
                                       ": the disk is full. Free some space on it, then start the game again.",
                                   Kind::DiskFull);
    // Tested before the permission case, so a file that cannot be opened because of EROFS is
    // reported as read-only, not as permission denied.
    if (primary == SQLITE_READONLY || err == EROFS)
        throw PreferenceStoreError(what + " the preference file " + file +
                                       ": it is read-only. Make it and its folder writable, or start the game with "
                                       "--data-dir on a writable folder.",
                                   Kind::ReadOnly);
    if (primary == SQLITE_CANTOPEN || primary == SQLITE_PERM || err == EACCES || err == EPERM)
        throw PreferenceStoreError(what + " the preference file " + file +
                                       ": permission denied. Give your user access to it and its folder, or start "
                                       "the game with --data-dir on a folder of yours.",
                                   Kind::Unreadable);
    const char* detail = db != nullptr ? sqlite3_errmsg(db) : sqlite3_errstr(rc);
    throw PreferenceStoreError(what + " the preference file " + file + ": " + detail);
}

void SqlitePreferenceStore::Exec(const char* sql)
{
    sqlite3_stmt* stmt = nullptr;
    int rc = sqlite3_prepare_v2(db, sql, -1, &stmt, nullptr);
    if (rc == SQLITE_OK) {
        while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {}
        if (rc == SQLITE_DONE) rc = SQLITE_OK;
    }
    // Finalized before Fail can throw, so the statement does not leak; it is null when preparing
    // failed.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_OK) Fail("Cannot set up", rc);
}

void SqlitePreferenceStore::Prepare(sqlite3_stmt*& stmt, const char* sql)
{
    // The PERSISTENT flag tells SQLite that the statement will be kept and reused for long.
    const int rc = sqlite3_prepare_v3(db, sql, -1, SQLITE_PREPARE_PERSISTENT, &stmt, nullptr);
    if (rc != SQLITE_OK) Fail("Cannot read", rc);
}

std::string SqlitePreferenceStore::GetString(std::string_view key, std::string_view defaultValue)
{
    StmtGuard guard{selectStmt};
    BindKey(selectStmt, key);
    const int rc = sqlite3_step(selectStmt);
    // An integer under this key fails the type test but is still SQLITE_ROW, so it skips Fail
    // below and gives the default.
    if (rc == SQLITE_ROW && sqlite3_column_type(selectStmt, 0) == SQLITE_TEXT) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStmt, 0));
        // The copy is made before guard resets the statement, which would invalidate text. Using
        // the byte count keeps embedded NULs.
        return std::string(text, static_cast<size_t>(sqlite3_column_bytes(selectStmt, 0)));
    }
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("Cannot read", rc);
    return std::string(defaultValue);
}

int SqlitePreferenceStore::GetInt(std::string_view key, int defaultValue)
{
    StmtGuard guard{selectStmt};
    BindKey(selectStmt, key);
    const int rc = sqlite3_step(selectStmt);
    if (rc == SQLITE_ROW && sqlite3_column_type(selectStmt, 0) == SQLITE_INTEGER)
        return sqlite3_column_int(selectStmt, 0);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("Cannot read", rc);
    return defaultValue;
}

bool SqlitePreferenceStore::HasKey(std::string_view key)
{
    StmtGuard guard{selectStmt};
    BindKey(selectStmt, key);
    const int rc = sqlite3_step(selectStmt);
    if (rc != SQLITE_ROW && rc != SQLITE_DONE) Fail("Cannot read", rc);
    return rc == SQLITE_ROW;
}

void SqlitePreferenceStore::RunWrite(sqlite3_stmt* stmt, std::string_view key)
{
    // The inner rollback has already ended the transaction, so a write let through here would
    // commit on its own and outlive its abandoned group.
    if (aborted) throw PreferenceStoreError("Cannot write \"" + std::string(key) + "\": its save was abandoned");
    StmtGuard guard{stmt};
    const int rc = sqlite3_step(stmt);
    if (rc != SQLITE_DONE) Fail("Cannot write \"" + std::string(key) + "\" to", rc);
}

void SqlitePreferenceStore::SetString(std::string_view key, std::string_view value)
{
    BindKey(upsertStmt, key);
    BindText(upsertStmt, 2, value);
    RunWrite(upsertStmt, key);
}

void SqlitePreferenceStore::SetInt(std::string_view key, int value)
{
    BindKey(upsertStmt, key);
    sqlite3_bind_int(upsertStmt, 2, value);
    RunWrite(upsertStmt, key);
}

void SqlitePreferenceStore::DeleteKey(std::string_view key)
{
    // Deleting an absent key also ends in SQLITE_DONE, so it is no error.
    BindKey(deleteStmt, key);
    RunWrite(deleteStmt, key);
}

std::vector<std::string> SqlitePreferenceStore::KeysWithPrefix(std::string_view prefix)
{
    // A comparison of the key's first bytes, not LIKE: a prefix may hold % or _.
    sqlite3_stmt* stmt = nullptr;
    // Both lengths count characters: for the prefix "ab" the first two of each key are compared,
    // case included. An empty prefix matches every key.
    int rc = sqlite3_prepare_v2(db, "SELECT key FROM prefs WHERE substr(key, 1, length(?1)) = ?1 ORDER BY key", -1,
                                &stmt, nullptr);
    if (rc != SQLITE_OK) Fail("Cannot read", rc);
    BindText(stmt, 1, prefix);
    std::vector<std::string> keys;
    while ((rc = sqlite3_step(stmt)) == SQLITE_ROW) {
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(stmt, 0));
        keys.emplace_back(text != nullptr ? text : "", static_cast<size_t>(sqlite3_column_bytes(stmt, 0)));
    }
    // Finalized before the test because Fail throws; rc still holds the last step's result.
    sqlite3_finalize(stmt);
    if (rc != SQLITE_DONE) Fail("Cannot read", rc);
    return keys;
}

std::string SqlitePreferenceStore::GetStoredText(std::string_view key)
{
    StmtGuard guard{selectStmt};
    BindKey(selectStmt, key);
    const int rc = sqlite3_step(selectStmt);
    if (rc == SQLITE_ROW) {
        // SQLite gives any value as text: numbers in decimal, blobs byte for byte.
        const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(selectStmt, 0));
        // Asked after the conversion to text, so it counts the text's bytes: 2 for the number 42.
        const int bytes = sqlite3_column_bytes(selectStmt, 0);
        return text != nullptr ? std::string(text, static_cast<size_t>(bytes)) : std::string();
    }
    if (rc != SQLITE_DONE) Fail("Cannot read", rc);
    return {};
}

// Returns the code instead of throwing, so callers can restore their state first and a rollback
// from Batch's destructor raises nothing.
int SqlitePreferenceStore::Run(const char* sql) { return sqlite3_exec(db, sql, nullptr, nullptr, nullptr); }

void SqlitePreferenceStore::BeginBatch(Durability durability)
{
    if (batchDepth++ > 0) return;
    // Set outside the transaction: SQLite reads it at the commit.
    killSafeBatch = durability == Durability::KillSafe;
    if (killSafeBatch) Run("PRAGMA synchronous=NORMAL");
    // IMMEDIATE takes the write lock now, so the group cannot fail half way for a busy file.
    const int rc = Run("BEGIN IMMEDIATE");
    if (rc != SQLITE_OK) {
        // When this throws, Batch's constructor fails and its destructor never runs, so no
        // rollback would lower the depth; it is undone here.
        batchDepth = 0;
        EndKillSafe();
        Fail("Cannot start a save in", rc);
    }
}

void SqlitePreferenceStore::EndKillSafe()
{
    // Does nothing after a durable group, so each path that ends a batch can call it. It must
    // follow the end of the transaction, as SQLite does not change this setting inside one.
    if (!killSafeBatch) return;
    killSafeBatch = false;
    Run("PRAGMA synchronous=FULL");
}

void SqlitePreferenceStore::CommitBatch()
{
    // The depth reaches 0 before COMMIT runs, and Batch marks itself done before calling, so a
    // commit that throws is not followed by a rollback.
    if (batchDepth == 0 || --batchDepth > 0) return;
    // SQLite's transaction was already rolled back with the inner batch; only the flag and the
    // synchronous level remain to be put back.
    if (aborted) {
        aborted = false;
        EndKillSafe();
        throw PreferenceStoreError("The save was abandoned part way; nothing of it was kept");
    }
    const int rc = Run("COMMIT");
    if (rc != SQLITE_OK) {
        // A failed COMMIT may leave the transaction open; nothing of it is kept.
        if (!sqlite3_get_autocommit(db)) Run("ROLLBACK");
        EndKillSafe();
        Fail("Cannot save to", rc);
    }
    EndKillSafe();
}

void SqlitePreferenceStore::RollbackBatch()
{
    if (batchDepth == 0) return;
    // SQLite may already have rolled back by itself after an error such as a full disk. Autocommit
    // is then on again, and there is no transaction left to end.
    if (!aborted && !sqlite3_get_autocommit(db)) Run("ROLLBACK");
    // At depth 2 this leaves 1 and sets aborted, so later writes and the outer commit throw; at
    // depth 1 it clears the flag.
    aborted = --batchDepth > 0;
    if (batchDepth == 0) EndKillSafe();
}

void SqlitePreferenceStore::Flush()
{
    // Every write is already committed; folding the log back into the main
    // file keeps it small (and puts kill-safe groups on the disk).
    const int rc = sqlite3_wal_checkpoint_v2(db, nullptr, SQLITE_CHECKPOINT_PASSIVE, nullptr, nullptr);
    // Busy is accepted because the store's own thread may be checkpointing at this moment. Call
    // Flush outside a batch: with a transaction open on this connection SQLite answers
    // SQLITE_LOCKED, which throws.
    if (rc != SQLITE_OK && (rc & 0xff) != SQLITE_BUSY) Fail("Cannot flush", rc);
}

} // namespace Platform
