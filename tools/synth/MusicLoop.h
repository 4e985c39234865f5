#pragma once
// The background music: a calm 16-bar loop in F major at 100 BPM (38.4 s).
// Every note is mixed in modulo the loop length, echoes included, so the end
// flows into the start and the loop plays without a seam.
#include "Sound.h"

namespace DrennGames::Tools {

class MusicLoop {
public:
    static constexpr double Bpm = 100.0;
    static constexpr int Bars = 16;
    // Quieter than the effects so they sit on top of it.
    static constexpr double TargetRmsPeakDb = -17.0;

    static Sound Make();
};

} // namespace DrennGames::Tools
