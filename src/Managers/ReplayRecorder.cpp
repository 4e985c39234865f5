/*
 * Holds one round at a time as a Replay in memory and rewrites its file after each change. Begin
 * and BeginLevel build a fresh Replay and pass it to Start, which takes up the round's earlier
 * file or opens a new one. Placed and Revive then add to it, and Finish writes the end and may
 * copy it as the best. The recording flag gates these later calls: Start sets it, and a failed
 * write, a full replay or Finish clears it.
 */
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

// A name of its own that sorts after every earlier round's: rounds begun in
// the same millisecond (the bots') take the next ones, so "last" is the last.
fs::path NewFile(const fs::path& folder, const std::string& mode, uint64_t seed)
{
    constexpr int64_t TicksPerMillisecond = Platform::DateTime::TicksPerSecond / 1000;
    static int64_t lastMillisecond = 0;
    const Platform::DateTime now = Platform::DateTime::UtcNow();
    // If the last name used millisecond 5000 and the clock still says 5000, or was set back to
    // 4990, this round takes 5001.
    int64_t millisecond = std::max(now.Ticks() / TicksPerMillisecond, lastMillisecond + 1);
    std::error_code ec;
    for (;; ++millisecond) {
        // The name is built from the chosen millisecond, not from the clock, so a shifted value
        // shows in it.
        const Platform::DateTime at(millisecond * TicksPerMillisecond, Platform::DateTime::Kind::Utc);
        char text[128];
        std::snprintf(text, sizeof text, "%04d%02d%02dT%02d%02d%02d.%03d-%s-%llu.json", at.Year(), at.Month(), at.Day(),
                      at.Hour(), at.Minute(), at.Second(), static_cast<int>(millisecond % 1000), mode.c_str(),
                      static_cast<unsigned long long>(seed));
        fs::path path = folder / text;
        // lastMillisecond only knows this run of the program; this check covers names left by an
        // earlier one. An error counts as a free name, so the loop ends.
        if (!fs::exists(path, ec)) {
            lastMillisecond = millisecond;
            return path;
        }
    }
}

// The rounds' files (not the best copies, not a writer's leftovers), oldest first.
std::vector<fs::path> RoundFiles(const fs::path& folder)
{
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder gives an empty list, and an error on the way ends the walk with what was
    // found so far.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (!it->is_regular_file(ec) || !name.ends_with(".json") || name.starts_with(BestPrefix) ||
            name.starts_with("."))
            continue;
        files.push_back(it->path());
    }
    // Names begin with a fixed-width UTC time, so sorting by name is sorting by age.
    std::sort(files.begin(), files.end());
    return files;
}

// A file that is missing, too large or not a replay gives no value in each case; the error text is
// dropped because the callers simply go on without it.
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
    // An unknown word leaves the mode empty and finds nothing.
    const std::string mode = which == "best" ? "classic" : which == "best-daily" ? "daily" : "";
    if (mode.empty()) return std::nullopt;
    const fs::path best = BestFile(folder, mode);
    if (!fs::is_regular_file(best, ec)) return std::nullopt;
    return best;
}

void ReplayRecorder::Begin(const std::string& mode, const std::string& date, uint64_t seed,
                           const ClassicModeData* resumedFrom)
{
    Replay fresh;
    fresh.Mode = mode;
    fresh.Seed = seed;
    fresh.Date = date;
    if (resumedFrom) {
        fresh.Start = *resumedFrom;
        fresh.Score = resumedFrom->Score;
    }
    // A new round is marked by -1 and not 0, since a round saved before its first move resumes
    // with 0.
    Start(std::move(fresh), resumedFrom ? resumedFrom->MovesCount : -1);
}

void ReplayRecorder::BeginLevel(const ReplayLevel& level, uint64_t seed, const JourneyModeData* resumedFrom)
{
    Replay fresh;
    fresh.Mode = "journey";
    fresh.Seed = seed;
    fresh.Level = level;
    if (resumedFrom) {
        fresh.LevelStart = *resumedFrom;
        fresh.Score = resumedFrom->Score;
        fresh.Mission = resumedFrom->AchievementCollectData;
    }
    Start(std::move(fresh), resumedFrom ? resumedFrom->MovesCount : -1);
}

void ReplayRecorder::Start(Replay fresh, int resumedMoves)
{
    // Cleared first, so that a return without a folder does not leave the previous round
    // recording.
    recording = false;
    if (Folder.empty()) return;
    std::error_code ec;
    fs::create_directories(Folder, ec);
    const Platform::DateTime now = Platform::DateTime::Now();
    if (resumedMoves >= 0) {
        // The round's own replay goes on when it holds the round up to the record.
        const std::string tail = "-" + fresh.Mode + "-" + std::to_string(fresh.Seed) + ".json";
        const auto files = RoundFiles(Folder);
        for (auto it = files.rbegin(); it != files.rend(); ++it) {
            if (!it->filename().string().ends_with(tail)) continue;
            auto replay = ReadFile(*it);
            // Only the newest file with this name ending is tried. If it has ended or does not
            // match, the search stops and a fresh replay starts from the record.
            if (!replay || replay->Over || replay->Seed != fresh.Seed || replay->Level != fresh.Level) break;
            const int movesBefore = replay->MovesBefore();
            const int recorded = movesBefore + static_cast<int>(replay->Moves.size());
            // A replay that begins after 10 moves and holds 5 reaches move 15. A record at 13
            // keeps the first 3 of them; one at 16 would leave a gap and one at 9 lies before the
            // start, so both get a fresh replay.
            if (recorded < resumedMoves || movesBefore > resumedMoves) break;
            // A kill between the replay's write and the round record's: the record is what resumes.
            replay->Moves.resize(static_cast<size_t>(resumedMoves - movesBefore));
            // Revives beyond the cut go too: with 3 moves kept, one after move 3 stays and one
            // after move 4 is dropped.
            std::erase_if(replay->Revives,
                          [&](const ReplayRevive& r) { return r.AfterMove > static_cast<int>(replay->Moves.size()); });
            current = std::move(*replay);
            file = *it;
            recording = true;
            Write();
            return;
        }
    }
    current = std::move(fresh);
    if (current.Date.empty()) current.Date = LocalDate(now);
    current.StartedAt = LocalTime(now);
    file = NewFile(Folder, current.Mode, current.Seed);
    recording = true;
    Write();
    // Runs after Write so that the new file counts among the kept ones.
    Prune();
}

void ReplayRecorder::Placed(int movesCount, const ReplayMove& move, int linesBroken, const std::vector<int>& mission)
{
    // movesCount is the round's total, so a move already held is ignored: with 10 moves before and
    // 5 held, 15 is skipped and 16 is appended.
    if (!recording || movesCount <= MovesBefore() + static_cast<int>(current.Moves.size())) return;
    if (current.Moves.size() >= Replay::MaxMoves) {
        // Past the bound the replay stops growing; it stays readable up to there.
        Platform::Log::Info("replay: " + file.string() + " is full; the rest of the round is not recorded");
        recording = false;
        return;
    }
    current.Moves.push_back(move);
    // The move carries the score reached so far, so it replaces the old one, while the broken
    // lines add up.
    current.Score = std::max(0, move.Score);
    current.Lines += linesBroken;
    if (current.IsJourney()) current.Mission = mission;
    Write();
}

void ReplayRecorder::Revive(bool taken)
{
    if (!recording) return;
    // The position counts moves in this replay, not in the whole round; Start compares it the same
    // way when it cuts.
    current.Revives.push_back({static_cast<int>(current.Moves.size()), taken});
    Write();
}

void ReplayRecorder::Finish(int score, bool over, bool cleared)
{
    if (!recording) return;
    current.Score = score;
    current.Over = over;
    current.Cleared = cleared;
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
        // One failed write ends the recording, so later steps do not try and log again.
        recording = false;
    }
}

void ReplayRecorder::Prune() const
{
    if (KeepLast <= 0) return;
    const auto files = RoundFiles(Folder);
    std::error_code ec;
    // With 23 files and KeepLast 20, indexes 0 to 2, the oldest, are removed. Adding on the left
    // avoids an unsigned subtraction that would wrap when there are fewer files than KeepLast.
    for (size_t i = 0; i + static_cast<size_t>(KeepLast) < files.size(); ++i) fs::remove(files[i], ec);
}

void ReplayRecorder::KeepIfBest() const
{
    // A round given up has Over false and so never becomes the best.
    if (KeepLast <= 0 || !current.Over || current.IsJourney()) return;
    const fs::path best = BestFile(Folder, current.Mode);
    const auto kept = ReadFile(best);
    // An equal score keeps the older copy; when there is no readable best file, any score is kept.
    if (kept && kept->Score >= current.Score) return;
    std::string error;
    if (!Platform::WriteFileAtomically(best, ToJson(current), error)) Platform::Log::Warning("replay: " + error);
}

} // namespace DrennGames::FrameWork
