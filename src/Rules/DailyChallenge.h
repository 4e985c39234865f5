#pragma once
// DailyChallenge: the rules of the daily challenge, on plain data. A day's
// round is a classic round dealt from the day's seed (the local date when the
// round starts), so every player of that day gets the same first tray and
// the same trays for the same moves. The first round finished on a day
// counts for the record (the day's score); later ones are practice. The
// streak counts consecutive local dates with a counted round.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace DrennGames::DailyChallenge {

struct Day {
    int Year = 0;
    int Month = 0;
    int DayOfMonth = 0;
    // "YYYY-MM-DD".
    std::string Text() const;
    // A real calendar date written YYYY-MM-DD, or no value.
    static std::optional<Day> Parse(std::string_view text);
    // Days since 0001-01-01, for counting streaks.
    int64_t Number() const;
    bool operator==(const Day&) const = default;
};

// The day's seed: the same for every player.
uint64_t Seed(const Day& day);

// What the player has done with the daily challenge.
struct Record {
    struct Entry {
        std::string Day; // YYYY-MM-DD
        int Score = 0;
        bool operator==(const Entry&) const = default;
    };
    std::vector<Entry> Days; // counted rounds, oldest first, at most KeptDays
    int Streak = 0;          // consecutive days up to LastDay
    int BestStreak = 0;
    std::string LastDay;
    bool operator==(const Record&) const = default;
};
inline constexpr size_t KeptDays = 400;

// The day's counted score, if the day was played.
std::optional<int> ScoreOn(const Record& record, const Day& day);
// The best counted score of all days kept.
int BestScore(const Record& record);
// The streak as it stands today: kept while the last counted day is today or yesterday.
int StreakOn(const Record& record, const Day& today);
// A finished round of `day`: counts (true) when the day has none yet, else it was practice (false).
bool Finish(Record& record, const Day& day, int score);

// The record as JSON text and back (within the stored-record limits; a
// damaged text gives an empty record).
std::string ToJson(const Record& record);
Record FromJson(std::string_view text);

} // namespace DrennGames::DailyChallenge
