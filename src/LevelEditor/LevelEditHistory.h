#pragma once
// LevelEditHistory: undo and redo of the board's paint and erase steps. A
// step is one mouse press: the board's three record lists before the press
// are kept when the press changed them. Loading a level, a size change and a
// clear start a new history (their own questions guard them).
#include <optional>
#include <vector>

#include "Entities/LevelData.h"

namespace DrennGames::LevelEditor {

class LevelEditHistory {
public:
    struct Lists {
        std::optional<std::vector<ExistBlockData>> Blocks;
        std::optional<std::vector<ExistGearData>> Gears;
        std::optional<std::vector<ExistBubbleData>> Bubbles;
        bool operator==(const Lists&) const = default;
        static Lists Of(const LevelData& level)
        {
            return {level.ExistBlockDataList, level.ExistGearDataList, level.ExistBubbleDataList};
        }
        void ApplyTo(LevelData& level) const
        {
            level.ExistBlockDataList = Blocks;
            level.ExistGearDataList = Gears;
            level.ExistBubbleDataList = Bubbles;
        }
    };
    static constexpr size_t MaxSteps = 200;

    void BeginStep(const LevelData& level)
    {
        if (!pending) pending = Lists::Of(level);
    }
    // Keeps the step when the level's lists changed since BeginStep.
    void EndStep(const LevelData& level)
    {
        if (!pending) return;
        if (!(*pending == Lists::Of(level))) {
            undo.push_back(std::move(*pending));
            if (undo.size() > MaxSteps) undo.erase(undo.begin());
            redo.clear();
        }
        pending.reset();
    }
    bool InStep() const { return pending.has_value(); }
    bool CanUndo() const { return !undo.empty(); }
    bool CanRedo() const { return !redo.empty(); }
    // The lists to show instead of `current`, which is kept for the way back.
    std::optional<Lists> Undo(const LevelData& current) { return Move(undo, redo, current); }
    std::optional<Lists> Redo(const LevelData& current) { return Move(redo, undo, current); }
    void Clear()
    {
        undo.clear();
        redo.clear();
        pending.reset();
    }

private:
    static std::optional<Lists> Move(std::vector<Lists>& from, std::vector<Lists>& to, const LevelData& current)
    {
        if (from.empty()) return std::nullopt;
        Lists lists = std::move(from.back());
        from.pop_back();
        to.push_back(Lists::Of(current));
        return lists;
    }

    std::vector<Lists> undo;
    std::vector<Lists> redo;
    std::optional<Lists> pending;
};

} // namespace DrennGames::LevelEditor
