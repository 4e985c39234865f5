#pragma once
// The player's switches: sound effects, music (off for a new player), vibration.
#include <nlohmann/json_fwd.hpp>

namespace DrennGames {

struct UserSettingsData {
    bool IsSoundEnabled = true;
    bool IsMusicEnabled = false;
    bool IsHapticEnabled = true;

    // Each flips its switch and returns the new value; nothing is written here.
    bool ChangeSoundOptions() { return IsSoundEnabled = !IsSoundEnabled; }
    bool ChangeMusicOptions() { return IsMusicEnabled = !IsMusicEnabled; }
    bool ChangeVibrateOptions() { return IsHapticEnabled = !IsHapticEnabled; }

    bool operator==(const UserSettingsData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const UserSettingsData& value);
void ReadJson(const nlohmann::json& in, UserSettingsData& value);

} // namespace DrennGames
