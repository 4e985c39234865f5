/*
 * Converts between a Sound's float samples and mono 16-bit PCM WAV bytes. Writing builds the whole
 * file in memory, header first, and then sends it to disk in one call. Reading loads the whole
 * file and walks its chunks until it meets the samples, skipping chunks it doesn't know. The small
 * helpers assemble numbers byte by byte, lowest first, so the result doesn't depend on the host's
 * byte order.
 */
#include "WavFile.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <stdexcept>
#include <vector>

namespace DrennGames::Tools {

namespace {
void Put16(std::vector<uint8_t>& b, uint16_t v)
{
    b.push_back(static_cast<uint8_t>(v & 0xff));
    b.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& b, uint32_t v)
{
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>((v >> (8 * i)) & 0xff));
}
void PutTag(std::vector<uint8_t>& b, const char* tag) { b.insert(b.end(), tag, tag + 4); }
// The top byte is widened to unsigned first, because shifting a value of 128 or more by 24 would
// overflow a signed int.
uint32_t Get32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Get16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }
} // namespace

void WavFile::Write(const std::string& path, const Sound& sound)
{
    const auto frames = static_cast<uint32_t>(sound.Size());
    std::vector<uint8_t> b;
    b.reserve(44 + frames * 2);
    PutTag(b, "RIFF");
    // Counts everything after this field: the 44 header bytes less the first 8, plus two bytes per
    // sample.
    Put32(b, 36 + frames * 2);
    PutTag(b, "WAVE");
    PutTag(b, "fmt ");
    Put32(b, 16);
    Put16(b, 1); // PCM
    Put16(b, 1); // mono
    Put32(b, Sound::Rate);
    Put32(b, Sound::Rate * 2);
    Put16(b, 2);
    Put16(b, 16);
    PutTag(b, "data");
    Put32(b, frames * 2);
    for (float v : sound.Data()) {
        // Clamping keeps loud samples from wrapping to the opposite sign in the 16-bit cast; 1.5
        // becomes 32767.
        const long q = std::lround(std::clamp(v, -1.0f, 1.0f) * 32767.0f);
        Put16(b, static_cast<uint16_t>(static_cast<int16_t>(q)));
    }
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(b.data()), static_cast<std::streamsize>(b.size()));
    if (!out) throw std::runtime_error("cannot write " + path);
}

Sound WavFile::Read(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that can't be opened gives an empty buffer and is rejected here too.
    if (b.size() < 12 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0)
        throw std::runtime_error(path + ": not a RIFF/WAVE file");
    std::size_t pos = 12;
    bool formatOk = false;
    while (pos + 8 <= b.size()) {
        const uint32_t size = Get32(b.data() + pos + 4);
        const uint8_t* body = b.data() + pos + 8;
        if (pos + 8 + size > b.size()) break;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            formatOk =
                Get16(body) == 1 && Get16(body + 2) == 1 && Get32(body + 4) == Sound::Rate && Get16(body + 14) == 16;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0) {
            // The format chunk must come before the samples.
            if (!formatOk) throw std::runtime_error(path + ": need mono 16-bit PCM at 44100 Hz");
            const std::size_t samples = size / 2; // 16-bit mono
            Sound s(static_cast<double>(samples) / Sound::Rate);
            for (std::size_t i = 0; i < s.Size(); ++i)
                s[i] = static_cast<float>(static_cast<int16_t>(Get16(body + 2 * i))) / 32768.0f;
            return s;
        }
        // Chunks are padded to even length, so a 5-byte body advances 14 bytes.
        pos += 8 + size + (size & 1);
    }
    throw std::runtime_error(path + ": no data chunk");
}

} // namespace DrennGames::Tools
