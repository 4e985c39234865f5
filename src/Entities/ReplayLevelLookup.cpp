/*
 * Turns the level named by a journey replay back into playable data. The loader supplies the raw
 * season lists, and this code decrypts and parses them itself until season and number match. Then
 * the fingerprint decides between the level and a refusal.
 */
#include "Entities/ReplayLevelLookup.h"

#include "Entities/SeasonDataLoader.h"
#include "Utils/EncDec.h"

namespace DrennGames {

std::optional<LevelData> FindReplayLevel(const std::filesystem::path& manifest, const ReplayLevel& wanted,
                                         std::string& error)
{
    const std::string name = "season " + std::to_string(wanted.Season) + " level " + std::to_string(wanted.Level);
    SeasonDataLoader loader;
    if (!loader.LoadManifest(manifest)) {
        error = "cannot read the levels to play " + name + ": " + loader.LastError();
        return std::nullopt;
    }
    for (const auto& entity : loader.levelDataJsonTextEntities) {
        if (entity.Count != wanted.Season) continue;
        // The loader's full read is not used, so a malformed level elsewhere does not stop the
        // search: a text that fails to decrypt or parse is passed over like a wrong number.
        for (const auto& asset : entity.TextAssets) {
            const auto json = EncDec::Decrypt2(asset.Text);
            std::string why;
            auto level = json ? LevelData::Read(*json, why) : std::nullopt;
            if (!level || level->LevelNumber != wanted.Level) continue;
            const std::string now = LevelFingerprint(*level);
            // The first level with the wanted number settles the answer; a mismatch ends the
            // search.
            if (now != wanted.Fingerprint) {
                error = name + " has changed since this attempt was recorded (its fingerprint is " + now +
                        ", the replay's " + wanted.Fingerprint + "): it cannot be replayed";
                return std::nullopt;
            }
            return level;
        }
    }
    error = name + " is not among the levels of " + manifest.string();
    return std::nullopt;
}

} // namespace DrennGames
