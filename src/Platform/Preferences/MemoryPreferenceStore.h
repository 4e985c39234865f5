#pragma once
// A preference store that lives in memory only: for tests and throw-away runs.
#include <map>
#include <optional>
#include <string>
#include <variant>

#include "Platform/Preferences/PreferenceStore.h"

namespace Platform {

class MemoryPreferenceStore : public PreferenceStore {
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) override;
    int GetInt(std::string_view key, int defaultValue = 0) override;
    void SetString(std::string_view key, std::string_view value) override;
    void SetInt(std::string_view key, int value) override;
    bool HasKey(std::string_view key) override;
    void DeleteKey(std::string_view key) override;
    void Flush() override {}
    std::string GetStoredText(std::string_view key) override;
    std::vector<std::string> KeysWithPrefix(std::string_view prefix) override;

    // Every later write fails with PreferenceStoreError, as on a full disk.
    void SetFailWrites(bool fail) { failWrites = fail; }

    size_t Count() const { return values.size(); }

protected:
    void BeginBatch(Durability durability) override;
    void CommitBatch() override;
    void RollbackBatch() override;

private:
    using Values = std::map<std::string, std::variant<std::string, int>, std::less<>>;
    void CheckWritable(std::string_view key) const;

    Values values;
    // The values before the outermost open batch, restored by its rollback.
    std::optional<Values> snapshot;
    int batchDepth = 0;
    bool aborted = false; // an inner batch rolled back; the outer one cannot commit
    bool failWrites = false;
};

} // namespace Platform
