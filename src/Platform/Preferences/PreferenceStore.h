#pragma once
// The key-value preference store the game keeps its save data in: strings
// and integers by key. A key holds one value of one kind; reading it as the
// other kind gives the default, as for an absent key.
//
// Writers take effect at once (each is durable on its own in the file-backed
// store); Flush exists for stores that buffer. Failures to write raise
// PreferenceStoreError.
//
// Writes that belong together go in one Batch: they are kept all or none,
// whatever happens before Commit (an error, a kill, a power cut). A Batch
// opened while another is open joins it; the outermost one commits, at the
// outermost one's Durability.
#include <string>
#include <string_view>
#include <vector>

namespace Platform {

class PreferenceStore {
public:
    virtual ~PreferenceStore() = default;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue = {}) = 0;
    virtual int GetInt(std::string_view key, int defaultValue = 0) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void SetInt(std::string_view key, int value) = 0;
    virtual bool HasKey(std::string_view key) = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual void Flush() = 0;

    // The key's value as stored, whatever its kind, as text (numbers in
    // decimal, other bytes as they are); "" when absent. For keeping a copy
    // of a value the game cannot read.
    virtual std::string GetStoredText(std::string_view key) { return GetString(key); }

    // Where the values are kept, for telling the player ("" for a store in memory).
    virtual std::string Location() const { return {}; }

    // Every key that begins with `prefix`, in ascending order (kept copies of a record).
    virtual std::vector<std::string> KeysWithPrefix(std::string_view prefix) = 0;

    // How firmly a committed group is kept. Durable: on the disk before Commit
    // returns, so it survives a power cut. KillSafe: handed to the system
    // before Commit returns, so it survives a crash or a kill of the game, and
    // it is never torn; a power cut soon after may lose it (and the groups
    // after it), leaving the store as it was before them. KillSafe costs no
    // wait for the disk: it is what the write after every placement uses.
    enum class Durability { Durable, KillSafe };

    // One all-or-none group of writes (see above).
    class Batch {
    public:
        explicit Batch(PreferenceStore& store, Durability durability = Durability::Durable) : store(store)
        {
            store.BeginBatch(durability);
        }
        ~Batch()
        {
            if (!done) store.RollbackBatch();
        }
        Batch(const Batch&) = delete;
        Batch& operator=(const Batch&) = delete;
        // Raises PreferenceStoreError when the group cannot be kept; nothing of it is then.
        void Commit()
        {
            done = true;
            store.CommitBatch();
        }

    private:
        PreferenceStore& store;
        bool done = false;
    };

protected:
    // Stores without transactions keep every write at once; a rollback then keeps what was written.
    virtual void BeginBatch(Durability) {}
    virtual void CommitBatch() {}
    virtual void RollbackBatch() {}
};

} // namespace Platform
