#pragma once
// A preference store that lives in memory only: for tests and throw-away runs.
#include <map>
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

    size_t Count() const { return values.size(); }

private:
    std::map<std::string, std::variant<std::string, int>, std::less<>> values;
};

} // namespace Platform
