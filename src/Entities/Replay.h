#pragma once
// Replay: one round as it was played, enough to play it again: the rules
// version it was dealt under, the mode, the round's seed (or the round record
// it was resumed from), every placement in order, the revives and the
// result. A round follows from its seed and its placements alone, so the
// trays are never stored.
//
// The file is one JSON object (ToJson / ReadReplay):
//   {"format":"plorrix-replay","formatVersion":1,"rulesVersion":1,
//    "mode":"classic"|"daily"|"journey","date":"YYYY-MM-DD","startedAt":"YYYY-MM-DDTHH:MM:SS",
//    "seed":"<decimal>",
//    "level":{"season":s,"level":l,"fingerprint":"<16 hex>","failedBefore":n}   (journey only),
//    "start":{ClassicModeData or, in journey, JourneyModeData}?,
//    "moves":[[slot,row,column,scoreAfter],...],
//    "revives":[{"afterMove":n,"taken":true},...],
//    "score":n,"lines":n,"over":true|false,
//    "cleared":true|false,"mission":[collected, ...]   (journey only)}
// A move's first cell is the board cell under the shape's first cell; its
// fourth member is the round's score after it (-1: not recorded). Classic
// and daily files are the same as before journey attempts were recorded.
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Entities/ClassicModeData.h"
#include "Entities/JourneyModeData.h"
#include "Utils/JsonParser.h"

namespace DrennGames {

struct ReplayMove {
    int Slot = 0;
    int Row = 0;
    int Column = 0;
    int Score = -1; // the score after this move; -1 when not recorded (a shared code)
    bool operator==(const ReplayMove&) const = default;
};

struct ReplayRevive {
    int AfterMove = 0; // how many moves had been played when it was offered
    bool Taken = false;
    bool operator==(const ReplayRevive&) const = default;
};

// The journey level an attempt was played on. The fingerprint is of the
// level's data, so a replay of a level that has changed since is refused
// rather than played wrongly; the failures before the attempt choose the
// level's spawn table, so they are part of its deal.
struct ReplayLevel {
    int Season = 0;
    int Level = 0;
    std::string Fingerprint;
    int FailedBefore = 0;
    bool operator==(const ReplayLevel&) const = default;
};

struct LevelData;
// FNV-1a of the level's compact JSON, as 16 lowercase hex digits.
std::string LevelFingerprint(const LevelData& level);

struct Replay {
    static constexpr const char* FormatName = "plorrix-replay";
    static constexpr int FormatVersion = 1;
    // Raised whenever a change to the rules or the spawners deals other
    // trays for the same seed and placements: older replays are refused
    // rather than played wrongly.
    static constexpr int CurrentRulesVersion = 1;
    // A round longer than this stops being recorded (about 300 KB of moves).
    static constexpr size_t MaxMoves = 20000;
    // The size and depth limits of a stored save record.
    static constexpr JsonLimits FileLimits = JsonParser::StoredRecord;

    int RulesVersion = CurrentRulesVersion;
    std::string Mode = "classic";
    std::string Date;      // the local date the round began on
    std::string StartedAt; // the local time it began (or was resumed without its replay)
    uint64_t Seed = 0;
    std::optional<ClassicModeData> Start;      // the round record it was resumed from, when it was
    std::optional<ReplayLevel> Level;          // journey: the level played
    std::optional<JourneyModeData> LevelStart; // journey: the attempt record it was resumed from
    std::vector<ReplayMove> Moves;
    std::vector<ReplayRevive> Revives;
    int Score = 0;
    int Lines = 0;
    bool Over = false;        // the round ended (in journey: failed or cleared)
    bool Cleared = false;     // journey: the mission was met
    std::vector<int> Mission; // journey: the mission keeper's counts, one per collect target

    bool IsJourney() const { return Level.has_value(); }
    // Moves played before the first recorded one (a round resumed without its replay).
    int MovesBefore() const { return Start ? Start->MovesCount : LevelStart ? LevelStart->MovesCount : 0; }

    bool operator==(const Replay&) const = default;
};

// The file's text (compact, one line).
std::string ToJson(const Replay& replay);
// Reads a replay file's text within FileLimits; no value and `error` saying
// why (not JSON, a member missing or of the wrong kind, another format, or
// another rules version: "recorded under rules version N, this game plays M").
std::optional<Replay> ReadReplay(std::string_view text, std::string& error);

// The share code: "PX1-" and the replay packed (seed, mode, date, score,
// 10 bits a move) in unpadded URL-safe Base64. A resumed round has no code
// (its start is a whole board), nor a journey attempt (its level is a file);
// moves keep no scores.
std::optional<std::string> ReplayToCode(const Replay& replay);
std::optional<Replay> ReplayFromCode(std::string_view code, std::string& error);

} // namespace DrennGames
