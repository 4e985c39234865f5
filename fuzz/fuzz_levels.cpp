// Shipped level data read at start-up: any text must read as a level or as
// nothing, and a level must write and read back to the same level in both
// forms; any manifest text must parse or be refused, never naming a file
// outside its folder; the season loader must answer a season number or -1.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Entities/LevelData.h"
#include "Entities/SeasonDataLoader.h"
#include "Entities/SeasonManifest.h"
#include "Platform/Log.h"
#include "Utils/EncDec.h"

using namespace DrennGames;

namespace {
void ReadLevel(std::string_view text)
{
    const auto level = LevelData::FromJson(text);
    if (!level) return;
    for (const std::string& written : {level->ToJson(), level->ToJsonIndented()}) {
        const auto again = LevelData::FromJson(written);
        if (!again || !(*again == *level)) std::abort();
    }
    const LevelData copy = level->DeepCopy();
    if (level->Achievement && level->CustomTargetPriorityTypes && !LevelData::IsCompare(*level, copy)) std::abort();
}

void ReadManifest(std::string_view text)
{
    std::string error;
    const auto manifest = SeasonManifest::Parse(text, error);
    if (!manifest) {
        if (error.empty()) std::abort();
        return;
    }
    for (const auto* list : {&manifest->TextAssetsEntities, &manifest->SpriteAssetsEntities})
        for (const auto& entry : *list)
            for (const auto& name : entry.Names)
                if (std::string why; !SeasonManifest::IsContainedName(name, why)) std::abort();
}

void Load(std::string text)
{
    SeasonDataLoader loader;
    loader.levelDataJsonTextEntities = {{1, {{"fuzz", std::move(text)}}}};
    const int result = loader.LoadAllSeasonData();
    if (result != 1 && result != -1) std::abort();
    if ((result == -1) == loader.LastError().empty()) std::abort();
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {}), true);
    (void)quiet;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    ReadLevel(text);
    ReadManifest(text);
    Load(std::string(text));
    if (const auto plain = EncDec::Decrypt2(text)) ReadLevel(*plain);
    // The same text as a shipped asset: what the loader sees after pack.
    Load(EncDec::Encrypt(text));
    return 0;
}
