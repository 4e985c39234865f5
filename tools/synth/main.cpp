// plorrix-synth: writes the game's sound clips. Run it after changing a
// recipe; the WAV files it writes are committed and shipped as they are.
//
//   plorrix-synth                      every synthesised clip and bg-music
//   plorrix-synth --only blockchoose   one clip
//   plorrix-synth --level in.wav out.wav   level a recorded clip (the voices)
#include <CLI/CLI.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "ClipBook.h"
#include "Core/Extensions.h"
#include "Loudness.h"
#include "MusicLoop.h"
#include "WavFile.h"

using namespace DrennGames;
using namespace DrennGames::Tools;

namespace {
void Report(const std::string& name, const Sound& s)
{
    const auto m = Loudness::Of(s);
    std::printf("%-30s %6.2f s  peak %6.1f dB  rms %6.1f dB  rms-pk %6.1f dB\n", name.c_str(), s.Seconds(), m.peakDb,
                m.rmsDb, m.rmsPeakDb);
}
} // namespace

int main(int argc, char** argv)
{
    CLI::App app{"Writes the sound clips of Plorrix into assets/sounds."};
    std::string out = std::string(PLORRIX_SOURCE_DIR) + "/assets/sounds";
    std::string manifest = std::string(PLORRIX_SOURCE_DIR) + "/assets/manifest/sounds.txt";
    std::string only;
    std::vector<std::string> level;
    bool list = false;
    bool measure = false;
    app.add_option("--out", out, "Folder for the WAV files")->capture_default_str();
    app.add_option("--manifest", manifest, "Clip list written after a full run")->capture_default_str();
    app.add_option("--only", only, "Write only this clip (a clip name or bg-music)");
    app.add_option("--level", level, "Level a recorded clip: IN OUT (mono 16-bit 44100 Hz WAV)")->expected(2);
    app.add_flag("--list", list, "List every clip name and where it comes from");
    app.add_flag("--measure", measure, "Print the loudness of every clip listed in the manifest");
    CLI11_PARSE(app, argc, argv);

    try {
        if (measure) {
            std::ifstream in(manifest);
            for (std::string n; std::getline(in, n);)
                if (!n.empty()) Report(n, WavFile::Read(out + "/" + n + ".wav"));
            return 0;
        }
        if (!level.empty()) {
            Sound s = WavFile::Read(level[0]);
            ClipBook::Finish(s, 0.0);
            WavFile::Write(level[1], s);
            Report(level[1], s);
            return 0;
        }
        // The clip names come from the game's own key table, so a new sound key
        // without a recipe shows up here at once.
        std::vector<std::string> names;
        for (int k = 1; k < Defines::SoundKeyCount; ++k)
            names.push_back(Extensions::ToStringEx(static_cast<Defines::SoundKey>(k)));
        const std::string music = Extensions::ToStringEx(Defines::MusicKey::DefaultMusic);
        if (list) {
            for (const auto& n : names) std::cout << n << (ClipBook::Has(n) ? "  synth" : "  voice") << "\n";
            std::cout << music << "  music\n";
            return 0;
        }
        std::filesystem::create_directories(out);
        int missing = 0;
        for (const auto& n : names) {
            if (!only.empty() && n != only) continue;
            if (!ClipBook::Has(n)) {
                if (!std::filesystem::exists(out + "/" + n + ".wav")) {
                    std::cerr << "no recipe and no recorded file for " << n << " (run render_voices.sh)\n";
                    ++missing;
                }
                continue;
            }
            Sound s = ClipBook::Make(n);
            WavFile::Write(out + "/" + n + ".wav", s);
            Report(n, s);
        }
        if (only.empty() || only == music) {
            Sound s = MusicLoop::Make();
            WavFile::Write(out + "/" + music + ".wav", s);
            Report(music, s);
        }
        if (only.empty()) {
            // The list the game and its tests check the folder against.
            std::filesystem::create_directories(std::filesystem::path(manifest).parent_path());
            std::ofstream list(manifest, std::ios::trunc);
            for (const auto& n : names) list << n << "\n";
            list << music << "\n";
            if (!list) throw std::runtime_error("cannot write " + manifest);
        }
        return missing == 0 ? 0 : 1;
    } catch (const std::exception& e) {
        std::cerr << "plorrix-synth: " << e.what() << "\n";
        return 1;
    }
}
