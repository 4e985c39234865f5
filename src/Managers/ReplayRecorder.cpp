#include "Managers/ReplayRecorder.h"

#include <algorithm>
#include <cstdio>
#include <vector>

#include "Platform/DateTime.h"
#include "Platform/Log.h"
#include "Platform/TextFile.h"

namespace DrennGames::FrameWork {

namespace fs = std::filesystem;

namespace {

constexpr const char* BestPrefix = "best-";

std::string LocalDate(const Platform::DateTime& at)
{
    char text[16];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", at.Year(), at.Month(), at.Day());
    return text;
}

std::string LocalTime(const Platform::DateTime& at)
{
    char text[32];
    std::snprintf(text, sizeof text, "%sT%02d:%02d:%02d", LocalDate(at).c_str(), at.Hour(), at.Minute(), at.Second());
    return text;
}

// A name of its own: two rounds begun in the same millisecond (the bots') get the next one.
fs::path NewFile(const fs::path& folder, const std::string& mode, uint64_t seed)
{
    const Platform::DateTime at = Platform::DateTime::UtcNow();
    auto millisecond = static_cast<int>(at.Ticks() / (Platform::DateTime::TicksPerSecond / 1000) % 1000);
    std::error_code ec;
    for (;; ++millisecond) {
        char text[128];
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03d-%s-%llu.json", at.Year(), at.Month(), at.Day(),
                      at.Hour(), at.Minute(), at.Second(), millisecond, mode.c_str(),
                      static_cast<unsigned long long>(seed));
        fs::path path = folder / text;
        if (!fs::exists(path, ec)) return path;
    }
}

// The rounds' files (not the best copies, not a writer's leftovers), oldest first.
std::vector<fs::path> RoundFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || !name.ends_with(".json") || name.starts_with(BestPrefix) ||
            name.starts_with("."))
            continue;
        files.push_back(it->path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::optional<Replay> ReadFile(const fs::path& path)
{
    std::string error;
    const auto text = Platform::ReadTextFile(path, Replay::FileLimits.MaxBytes, error);
    if (!text) return std::nullopt;
    return ReadReplay(*text, error);
}

} // namespace

fs::path ReplayRecorder::BestFile(const fs::path& folder, const std::string& mode)
{
    return folder / (BestPrefix + mode + ".json");
}

std::optional<fs::path> ReplayRecorder::Find(const fs::path& folder, const std::string& which)
{
    std::error_code ec;
    if (which == "last") {
        const auto files = RoundFiles(folder);
        if (files.empty()) return std::nullopt;
        return files.back();
    }
    const std::string mode = which == "best" ? "classic" : which == "best-daily" ? "daily" : "";
    if (mode.empty()) return std::nullopt;
    const fs::path best = BestFile(folder, mode);
    if (!fs::is_regular_file(best, ec)) return std::nullopt;
    return best;
}

void ReplayRecorder::Begin(const std::string& mode, const std::string& date, uint64_t seed,
                           const ClassicModeData* resumedFrom)
{
    recording = false;
    if (Folder.empty()) return;
    std::error_code ec;
    fs::create_directories(Folder, ec);
    const Platform::DateTime now = Platform::DateTime::Now();
    if (resumedFrom) {
        // The round's own replay goes on when it holds the round up to the record.
        const std::string tail = "-" + mode + "-" + std::to_string(seed) + ".json";
        const auto files = RoundFiles(Folder);
        for (auto it = files.rbegin(); it != files.rend(); ++it) {
            if (!it->filename().string().ends_with(tail)) continue;
            auto replay = ReadFile(*it);
            if (!replay || replay->Over || replay->Seed != seed) break;
            const int movesBefore = replay->Start ? replay->Start->MovesCount : 0;
            const int recorded = movesBefore + static_cast<int>(replay->Moves.size());
            if (recorded < resumedFrom->MovesCount || movesBefore > resumedFrom->MovesCount) break;
            // A kill between the replay's write and the round record's: the record is what resumes.
            replay->Moves.resize(static_cast<size_t>(resumedFrom->MovesCount - movesBefore));
            std::erase_if(replay->Revives,
                          [&](const ReplayRevive& r) { return r.AfterMove > static_cast<int>(replay->Moves.size()); });
            current = std::move(*replay);
            file = *it;
            recording = true;
            Write();
            return;
        }
    }
    current = Replay{};
    current.Mode = mode;
    current.Seed = seed;
    current.Date = date.empty() ? LocalDate(now) : date;
    current.StartedAt = LocalTime(now);
    if (resumedFrom) {
        current.Start = *resumedFrom;
        current.Score = resumedFrom->Score;
    }
    file = NewFile(Folder, mode, seed);
    recording = true;
    Write();
    Prune();
}

void ReplayRecorder::Placed(int movesCount, const ReplayMove& move, int linesBroken)
{
    if (!recording || movesCount <= MovesBefore() + static_cast<int>(current.Moves.size())) return;
    if (current.Moves.size() >= Replay::MaxMoves) {
        // Past the bound the replay stops growing; it stays readable up to there.
        Platform::Log::Info("replay: " + file.string() + " is full; the rest of the round is not recorded");
        recording = false;
        return;
    }
    current.Moves.push_back(move);
    current.Score = std::max(0, move.Score);
    current.Lines += linesBroken;
    Write();
}

void ReplayRecorder::Revive(bool taken)
{
    if (!recording) return;
    current.Revives.push_back({static_cast<int>(current.Moves.size()), taken});
    Write();
}

void ReplayRecorder::Finish(int score, bool over)
{
    if (!recording) return;
    current.Score = score;
    current.Over = over;
    Write();
    recording = false;
    KeepIfBest();
}

void ReplayRecorder::Write()
{
    std::string error;
    // The round record's own step does not wait for the disk; nor does this.
    if (!Platform::WriteFileAtomically(file, ToJson(current), error, false)) {
        Platform::Log::Warning("replay: " + error);
        recording = false;
    }
}

void ReplayRecorder::Prune() const
{
    if (KeepLast <= 0) return;
    const auto files = RoundFiles(Folder);
    std::error_code ec;
    for (size_t i = 0; i + static_cast<size_t>(KeepLast) < files.size(); ++i) fs::remove(files[i], ec);
}

void ReplayRecorder::KeepIfBest() const
{
    if (KeepLast <= 0 || !current.Over) return;
    const fs::path best = BestFile(Folder, current.Mode);
    const auto kept = ReadFile(best);
    if (kept && kept->Score >= current.Score) return;
    std::string error;
    if (!Platform::WriteFileAtomically(best, ToJson(current), error)) Platform::Log::Warning("replay: " + error);
}

} // namespace DrennGames::FrameWork
