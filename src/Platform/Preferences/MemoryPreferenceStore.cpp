#include "Platform/Preferences/MemoryPreferenceStore.h"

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

void MemoryPreferenceStore::SetString(std::string_view key, std::string_view value)
{
    values.insert_or_assign(std::string(key), std::string(value));
}

void MemoryPreferenceStore::SetInt(std::string_view key, int value)
{
    values.insert_or_assign(std::string(key), value);
}

bool MemoryPreferenceStore::HasKey(std::string_view key) { return values.find(key) != values.end(); }

void MemoryPreferenceStore::DeleteKey(std::string_view key)
{
    if (auto it = values.find(key); it != values.end()) values.erase(it);
}

} // namespace Platform
