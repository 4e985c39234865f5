// Level files the editor is asked to open: any text is taken as a level or
// refused with a reason, never a crash; a taken level passes the record rules,
// shows on the editor board without an error (every record on its cell), and
// writes and reads back as the same level.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "Entities/LevelData.h"
#include "LevelEditor/LevelEditBoard.h"
#include "LevelEditor/LevelFileCheck.h"
#include "Platform/Engine.h"
#include "Platform/Log.h"
#include "Rules/Block.h"

using namespace DrennGames;
using namespace DrennGames::LevelEditor;

namespace {
struct Host {
    Platform::Engine engine;
    LevelEditBoard* board = nullptr;
    Host()
    {
        Platform::Log::SetSink([](Platform::Log::Level, std::string_view) {});
        Block::RegisterBoardPools(engine.CreateRoot("Prefabs", false));
        board = engine.CreateCanvas("Canvas")->CreateChild("Board")->AddComponent<LevelEditBoard>();
    }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static Host host;
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    std::string reason;
    const auto level = LevelFileCheck::Read(text, reason);
    if (!level) {
        if (reason.empty()) std::abort();
        return 0;
    }
    if (!LevelFileCheck::CheckLevel(*level, reason)) std::abort();
    try {
        host.board->RefreshBoard(*level);
    } catch (...) {
        std::abort();
    }
    size_t filled = 0;
    for (const Block* cell : host.board->spawnedCellBlocks) filled += cell->IsFilled ? 1 : 0;
    size_t claimed = level->ExistBlockDataList ? level->ExistBlockDataList->size() : 0;
    if (level->ExistGearDataList)
        for (const auto& g : *level->ExistGearDataList) claimed += g.Positions->size();
    if (filled != claimed) std::abort();
    const auto back = LevelData::FromJson(level->ToJsonIndented());
    // Field by field (IsCompare treats an absent mission or priority list as a difference).
    if (!back || !(*back == *level)) std::abort();
    host.engine.Step(1.0f / 60.0f);
    return 0;
}
