/*
 * Checks that the sprite and sound files, their two manifests and the keys the game builds agree
 * with each other. Two functions collect the keys, partly from the game's own key functions and
 * partly from number ranges written out here; the tests then look each key up on disk and in the
 * manifest. Clips are also parsed chunk by chunk by InspectWav, which reports a fault as text in
 * WavInfo, so one test can expect no error and another can expect one.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "Core/Exceptions.h"
#include "Core/Extensions.h"

using namespace DrennGames;
using namespace DrennGames::Defines;
namespace Ext = DrennGames::Extensions;
namespace fs = std::filesystem;

// Every key the game asks the resource and sound stores for must have its file
// under assets/, or the player sees a magenta cell or hears nothing.
namespace {
const fs::path Assets = fs::path(PLORRIX_SOURCE_DIR) / "assets";

// Blank lines are dropped. A file that cannot be opened gives an empty list, which the tests then
// show as keys missing from the manifest.
std::vector<std::string> ReadLines(const fs::path& p)
{
    std::ifstream in(p);
    std::vector<std::string> lines;
    for (std::string line; std::getline(in, line);)
        if (!line.empty()) lines.push_back(line);
    return lines;
}

// Looks in dir itself, not in its subfolders. The extension includes its dot: with ".svg",
// num_3.svg gives "num_3".
std::set<std::string> Stems(const fs::path& dir, const std::string& ext)
{
    std::set<std::string> out;
    for (const auto& e : fs::directory_iterator(dir))
        if (e.path().extension() == ext) out.insert(e.path().stem().string());
    return out;
}

// Calls f and keeps its key unless the key function rejects the value (colours without a jewel).
template <typename F>
void AddKey(std::vector<std::string>& keys, F&& f)
{
    // When f throws, push_back is not reached and the list stays as it was. Other exception types
    // pass through and fail the test.
    try {
        keys.push_back(f());
    } catch (const ArgumentOutOfRangeException&) {}
}

// The ranges with literal bounds do not follow the game's enumerations, so a new colour, theme or
// season is checked only once its bound is raised here.
std::vector<std::string> SpriteKeysOfTheGame()
{
    std::vector<std::string> keys;
    for (int c = 1; c <= 8; ++c) {
        const auto color = static_cast<BlockColor>(c);
        // Each key has its own call, so a colour rejected by one key function still gets its other
        // keys.
        AddKey(keys, [&] { return Ext::ToKeyNormalBlock(color); });
        AddKey(keys, [&] { return Ext::ToKeyJewelBlock(color); });
        AddKey(keys, [&] { return Ext::ToKeyJewel(color); });
    }
    for (int g = 1; g < GearTypeCount; ++g) {
        keys.push_back(Ext::ToKey(static_cast<GearType>(g)));
        keys.push_back(Ext::ToIconKey(static_cast<GearType>(g)));
    }
    keys.push_back(Ext::ToKey(LayerType::Ice1Layer));
    keys.push_back(Ext::ToKey(LayerType::Ice2Layer));
    for (int c = 1; c <= 13; ++c) keys.push_back(Ext::ToKey(static_cast<ExtendedBlockColor>(c)));
    // Five counts of four parts each, from lemon_0_0 to lemon_4_3, make 20 keys.
    for (int count = 0; count <= 4; ++count)
        for (int i = 0; i < 4; ++i) keys.push_back("lemon_" + std::to_string(count) + "_" + std::to_string(i));
    for (int layers = 1; layers <= 2; ++layers)
        for (int i = 0; i < 4; ++i) keys.push_back("2x2Ice_" + std::to_string(layers) + "_" + std::to_string(i));
    for (int d = 0; d <= 9; ++d) keys.push_back("num_" + std::to_string(d));
    for (int s = 1; s <= 6; ++s) keys.push_back("season" + std::to_string(s) + "_preview");
    for (int t = 1; t <= 5; ++t)
        for (int k = 0; k < 7; ++k) keys.push_back("theme" + std::to_string(t) + "_" + std::to_string(k));
    for (int i = 0; i < 3; ++i) {
        keys.push_back("gauge_fill_" + std::to_string(i));
        keys.push_back("gauge_cover_" + std::to_string(i));
    }
    for (int i = 0; i < 6; ++i) {
        keys.push_back("match_line_" + std::to_string(i));
        keys.push_back("match_line_jp_" + std::to_string(i));
    }
    return keys;
}

std::vector<std::string> ClipNamesOfTheGame()
{
    std::vector<std::string> names;
    for (int k = 1; k < SoundKeyCount; ++k) names.push_back(Ext::ToStringEx(static_cast<SoundKey>(k)));
    names.push_back(Ext::ToStringEx(MusicKey::DefaultMusic));
    return names;
}

// Joins the bytes one by one, so neither the host's byte order nor alignment matters: 22 56 00 00
// in hex gives 0x5622, or 22050. The top byte is widened to unsigned before the shift, since a
// value of 128 or more would otherwise reach the sign bit of an int.
uint32_t Le32(const uint8_t* p) { return p[0] | (p[1] << 8) | (p[2] << 16) | (static_cast<uint32_t>(p[3]) << 24); }
uint16_t Le16(const uint8_t* p) { return static_cast<uint16_t>(p[0] | (p[1] << 8)); }

// The figures are filled in as the file is read, so after an error they may still be 0.
struct WavInfo {
    std::string error; // empty when the file is a valid mono 16-bit PCM WAV
    uint32_t rate = 0;
    std::size_t frames = 0;
    // Largest distance of a sample from zero, from 0 to 32768.
    int peak = 0;
};

// Walks the chunks after the 12-byte RIFF header and returns at the first data chunk that follows
// a valid fmt chunk. A missing file reads as empty and fails the header check.
WavInfo InspectWav(const fs::path& p)
{
    WavInfo info;
    std::ifstream in(p, std::ios::binary);
    const std::vector<uint8_t> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // 44 bytes is the RIFF header (12), a plain fmt chunk (8 + 16) and the header of the data
    // chunk (8).
    if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) != 0 || std::memcmp(b.data() + 8, "WAVE", 4) != 0) {
        info.error = "no RIFF/WAVE header";
        return info;
    }
    // The stored size leaves out the first 8 bytes of the file, so a 44-byte file stores 36.
    if (Le32(b.data() + 4) + 8 != b.size()) {
        info.error = "RIFF size does not match the file size";
        return info;
    }
    bool fmt = false;
    for (std::size_t pos = 12; pos + 8 <= b.size();) {
        const uint32_t size = Le32(b.data() + pos + 4);
        const uint8_t* body = b.data() + pos + 8;
        // A chunk that claims more bytes than the file has left ends the walk, which keeps the
        // reads of body below inside the vector.
        if (pos + 8 + size > b.size()) break;
        if (std::memcmp(b.data() + pos, "fmt ", 4) == 0 && size >= 16) {
            if (Le16(body) != 1 || Le16(body + 2) != 1 || Le16(body + 14) != 16) {
                info.error = "not mono 16-bit PCM";
                return info;
            }
            info.rate = Le32(body + 4);
            fmt = true;
        } else if (std::memcmp(b.data() + pos, "data", 4) == 0 && fmt) {
            info.frames = size / 2;
            // The cast to int16_t brings back the sign, and widening to int before abs lets -32768
            // become 32768, which 16 bits cannot hold.
            for (std::size_t i = 0; i < info.frames; ++i)
                info.peak = std::max(info.peak, std::abs(static_cast<int>(static_cast<int16_t>(Le16(body + 2 * i)))));
            return info;
        }
        // Chunks start at even offsets and the padding byte is not counted in size: a size of 5
        // moves on by 8 + 5 + 1 = 14.
        pos += 8 + size + (size & 1);
    }
    info.error = fmt ? "no data chunk" : "no fmt chunk before the data";
    return info;
}
} // namespace

TEST(Assets, EverySpriteKeyOfTheGameHasItsFile)
{
    const auto keys = SpriteKeysOfTheGame();
    const auto manifest = ReadLines(Assets / "manifest" / "sprites.txt");
    const std::set<std::string> listed(manifest.begin(), manifest.end());
    for (const auto& key : keys) {
        EXPECT_TRUE(fs::exists(Assets / "sprites" / (key + ".svg"))) << "sprite " << key;
        EXPECT_TRUE(listed.count(key)) << "sprite " << key << " missing from the manifest";
    }
}

TEST(Assets, SpriteManifestMatchesTheFolder)
{
    const auto manifest = ReadLines(Assets / "manifest" / "sprites.txt");
    const std::set<std::string> listed(manifest.begin(), manifest.end());
    // The set drops repeats, so a key listed twice makes it smaller than the list.
    EXPECT_EQ(listed.size(), manifest.size()) << "a key is listed twice";
    EXPECT_EQ(listed, Stems(Assets / "sprites", ".svg"));
    for (const auto& key : listed) {
        std::ifstream in(Assets / "sprites" / (key + ".svg"));
        std::string head(200, '\0');
        in.read(head.data(), static_cast<std::streamsize>(head.size()));
        // The file must open with the svg tag itself, with no XML declaration or comment before
        // it, and viewBox must come within the first 200 bytes.
        EXPECT_EQ(head.rfind("<svg", 0), 0u) << key;
        EXPECT_NE(head.find("viewBox="), std::string::npos) << key << " has no viewBox to scale by";
    }
}

TEST(Assets, EveryClipOfTheGameIsAValidUnclippedWav)
{
    const auto manifest = ReadLines(Assets / "manifest" / "sounds.txt");
    const std::set<std::string> listed(manifest.begin(), manifest.end());
    EXPECT_EQ(listed, Stems(Assets / "sounds", ".wav"));
    // -1 dBFS of full scale: the clips leave headroom for the mixer.
    const int ceiling = static_cast<int>(32768.0 * std::pow(10.0, -1.0 / 20.0));
    for (const auto& name : ClipNamesOfTheGame()) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(listed.count(name)) << "missing from the manifest";
        const auto path = Assets / "sounds" / (name + ".wav");
        // Ends the whole test at the first missing clip, while the other checks let the loop go
        // on.
        ASSERT_TRUE(fs::exists(path));
        const WavInfo info = InspectWav(path);
        EXPECT_EQ(info.error, "");
        EXPECT_TRUE(info.rate == 22050 || info.rate == 44100) << info.rate;
        // At 22050 Hz this asks for more than 441 frames, at 44100 Hz for more than 882.
        EXPECT_GT(info.frames, info.rate / 50) << "shorter than 20 ms";
        EXPECT_GT(info.peak, 0) << "silent";
        // The ceiling comes to 29204: 32768 times about 0.891, cut to a whole number.
        EXPECT_LE(info.peak, ceiling) << "peaks above -1 dBFS";
    }
}

TEST(Assets, WavCheckRejectsABrokenHeader)
{
    const fs::path p = fs::temp_directory_path() / "plorrix_broken.wav";
    {
        // The enclosing block closes the stream, so the text is on disk before InspectWav opens
        // the file.
        std::ofstream out(p, std::ios::binary);
        // The text is longer than 44 bytes and has WAVE in its place, so RIFX is what the header
        // check must reject.
        out << "RIFX....WAVEfmt junk that is long enough to pass the size test";
    }
    EXPECT_NE(InspectWav(p).error, "");
    fs::remove(p);
}
