#pragma once
// Reading and writing mono 16-bit PCM WAV files, the only form our clips take.
#include <string>

#include "Sound.h"

namespace DrennGames::Tools {

class WavFile {
public:
    // Throws std::runtime_error when the file cannot be written.
    static void Write(const std::string& path, const Sound& sound);
    // Reads a mono 16-bit PCM file at Sound::Rate; throws std::runtime_error otherwise.
    static Sound Read(const std::string& path);
};

} // namespace DrennGames::Tools
