#pragma once
// The recipes of the synthesised sound effects, by clip name. A recipe builds
// the raw clip; Finish trims, de-clicks and levels it the same way for every
// clip, so all effects come out at one loudness and below -1 dBFS. The spoken
// lines are not here: they are rendered once by render_voices.sh and levelled
// with Finish through `plorrix-synth --level`.
#include <string>
#include <vector>

#include "Platform/Random.h"
#include "Sound.h"

namespace DrennGames::Tools {

class ClipBook {
public:
    // Loudest 50 ms RMS every effect is levelled to, in dBFS.
    static constexpr double TargetRmsPeakDb = -12.0;

    static bool Has(const std::string& name);
    static std::vector<std::string> Names();
    // The finished clip; throws std::out_of_range for a name without a recipe.
    static Sound Make(const std::string& name);
    // Trim, de-click and level; trimDb moves the clip off the common target.
    static void Finish(Sound& s, double trimDb);
};

} // namespace DrennGames::Tools
