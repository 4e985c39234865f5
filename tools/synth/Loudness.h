#pragma once
// Measuring and levelling clips so effects sit at one loudness. Loudness here
// is the loudest 50 ms window RMS ("RMS Pk" in sox's stats), which tracks how
// loud a short effect sounds far better than the RMS of the whole file, whose
// value mostly depends on the length of the tail.
#include "Sound.h"

namespace DrennGames::Tools {

class Loudness {
public:
    struct Measure {
        double peakDb = -120.0;
        double rmsDb = -120.0;     // whole clip
        double rmsPeakDb = -120.0; // loudest 50 ms window
    };

    static Measure Of(const Sound& s);
    // Gains the clip to targetRmsPeakDb, then turns down any peak above the
    // ceiling with a look-ahead limiter so nothing clips; repeats so the limiter's
    // small loss of loudness is made up.
    static void Level(Sound& s, double targetRmsPeakDb, double ceilingDb = -1.0);
};

} // namespace DrennGames::Tools
