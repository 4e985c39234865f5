/*
 * Holds preferences in an ordered map of string-or-int values and makes batches all-or-none by
 * copying that map. The outermost BeginBatch takes the copy, writes go straight to the live map,
 * and a rollback at whatever depth puts the copy back. After an inner rollback CheckWritable
 * refuses writes until the outermost batch ends, and a commit of that batch throws.
 */
#include "Platform/Preferences/MemoryPreferenceStore.h"

#include "Platform/Preferences/PreferenceStoreError.h"

namespace Platform {

std::string MemoryPreferenceStore::GetString(std::string_view key, std::string_view defaultValue)
{
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<std::string>(it->second)) return std::string(defaultValue);
    return std::get<std::string>(it->second);
}

int MemoryPreferenceStore::GetInt(std::string_view key, int defaultValue)
{
    auto it = values.find(key);
    if (it == values.end() || !std::holds_alternative<int>(it->second)) return defaultValue;
    return std::get<int>(it->second);
}

std::string MemoryPreferenceStore::GetStoredText(std::string_view key)
{
    auto it = values.find(key);
    if (it == values.end()) return {};
    if (const auto* text = std::get_if<std::string>(&it->second)) return *text;
    return std::to_string(std::get<int>(it->second));
}

std::vector<std::string> MemoryPreferenceStore::KeysWithPrefix(std::string_view prefix)
{
    std::vector<std::string> keys;
    // The map is sorted, so matching keys stand side by side from lower_bound on and the first
    // mismatch ends the walk.
    for (auto it = values.lower_bound(prefix); it != values.end() && it->first.starts_with(prefix); ++it)
        keys.push_back(it->first);
    return keys;
}

void MemoryPreferenceStore::CheckWritable(std::string_view key) const
{
    if (failWrites) throw PreferenceStoreError("Cannot write \"" + std::string(key) + "\": the disk is full");
    if (aborted) throw PreferenceStoreError("Cannot write \"" + std::string(key) + "\": its save was abandoned");
}

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value)
{
    CheckWritable(key);
    values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value)
{
    CheckWritable(key);
    values.insert_or_assign(std::string(key), value);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) { return values.find(key) != values.end(); }

void MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    CheckWritable(key);
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

void MemoryPreferenceStore::BeginBatch(Durability)
{
    if (batchDepth++ == 0) snapshot = values;
}

void MemoryPreferenceStore::CommitBatch()
{
    // With two batches open, the inner commit only lowers the depth to 1 and keeps the snapshot,
    // so the outer one can still undo everything.
    if (batchDepth == 0 || --batchDepth > 0) return;
    snapshot.reset();
    if (aborted) {
        aborted = false;
        throw PreferenceStoreError("The save was abandoned part way; nothing of it was kept");
    }
}

void MemoryPreferenceStore::RollbackBatch()
{
    if (batchDepth == 0) return;
    // A group that fails takes the whole outer group with it.
    if (snapshot) values = std::move(*snapshot);
    snapshot.reset();
    // Rolling back at depth 2 leaves depth 1 and aborted set; at depth 1 it leaves 0 and clears
    // the flag, so writes work again.
    aborted = --batchDepth > 0;
}

} // namespace Platform
