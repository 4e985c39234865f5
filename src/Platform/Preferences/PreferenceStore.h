#pragma once
// The key-value preference store the game keeps its save data in: strings
// and integers by key. A key holds one value of one kind; reading it as the
// other kind gives the default, as for an absent key.
//
// Writers take effect at once (each is durable on its own in the file-backed
// store); Flush exists for stores that buffer. Failures to write raise
// PreferenceStoreError. Several writes that belong together go in one batch
// (PreferenceBatch).
#include <string>
#include <string_view>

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

    // Writes between these two take effect together or not at all (one
    // transaction in the file-backed store); a batch not committed is undone
    // by RollbackBatch. Batches do not nest. Stores without transactions
    // apply each write at once.
    virtual void BeginBatch() {}
    virtual void CommitBatch() {}
    virtual void RollbackBatch() noexcept {}
};

// One batch for a scope: committed by Commit, undone if the scope is left
// without it (an error on the way).
class PreferenceBatch {
public:
    explicit PreferenceBatch(PreferenceStore& store) : store_(store) { store_.BeginBatch(); }
    ~PreferenceBatch()
    {
        if (!done_) store_.RollbackBatch();
    }
    PreferenceBatch(const PreferenceBatch&) = delete;
    PreferenceBatch& operator=(const PreferenceBatch&) = delete;
    void Commit()
    {
        done_ = true;
        store_.CommitBatch();
    }

private:
    PreferenceStore& store_;
    bool done_ = false;
};

} // namespace Platform
