#pragma once
// ComboRule: the combo counter as plain numbers, stepped once per placement.
// A clearing placement sets the duration to its maximum; the first of a
// streak only arms the combo, each later one raises the count. A placement
// without a clear uses up one step of the duration, and the streak ends
// (count 0, disarmed) when it runs out. The scene's rules controller plays
// its effects from the change a step reports; the rules engine only counts.
#include "Entities/RecordLimits.h"

namespace DrennGames {

struct ComboRule {
    static constexpr int MaxDuration = RecordLimits::MaxComboDuration;

    enum class Change {
        Armed,  // the first clear of a streak
        Raised, // a later clear: the count went up
        Ended,  // no clear and the duration ran out
        Waning, // no clear, the streak goes on
    };

    int Count = 0;
    int Duration = 0;
    bool Began = false;

    Change Step(bool isMatchedBlock)
    {
        if (isMatchedBlock) {
            Duration = MaxDuration;
            if (Began) {
                Count = RecordLimits::SaturatingAdd(Count, 1, RecordLimits::MaxCounter);
                return Change::Raised;
            }
            Began = true;
            return Change::Armed;
        }
        --Duration;
        if (Duration > 0) return Change::Waning;
        Duration = 0;
        Count = 0;
        Began = false;
        return Change::Ended;
    }
};

} // namespace DrennGames
