/*
 * Keeps the daily scores and the streak of days played in a row. Day translates between text,
 * calendar date and a running day number; records store the text, and streaks compare the numbers.
 * Finish is the step that changes a record during play, while ToJson and FromJson carry it to and
 * from storage, the latter checking each value it takes in.
 */
#include "Rules/DailyChallenge.h"

#include <algorithm>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Rules/RoundSeed.h"
#include "Utils/JsonParser.h"

namespace DrennGames::DailyChallenge {

namespace {

bool IsLeap(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

// The month must be 1 to 12, as it indexes the table. Parse tests the month first and relies on ||
// stopping there.
int DaysIn(int year, int month)
{
    static constexpr int Days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return month == 2 && IsLeap(year) ? 29 : Days[month - 1];
}

} // namespace

std::string Day::Text() const
{
    char text[16];
    // The zero padding makes text order equal date order for four-digit years, which the sort in
    // Finish relies on.
    std::snprintf(text, sizeof text, "%04d-%02d-%02d", Year, Month, DayOfMonth);
    return text;
}

std::optional<Day> Day::Parse(std::string_view text)
{
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return std::nullopt;
    // Gives -1 for anything but digits, which the range tests below then reject. The length check
    // above keeps its indices inside the text.
    const auto number = [&](size_t from, size_t count) {
        int value = 0;
        for (size_t i = from; i < from + count; ++i) {
            if (text[i] < '0' || text[i] > '9') return -1;
            value = value * 10 + (text[i] - '0');
        }
        return value;
    };
    Day day{number(0, 4), number(5, 2), number(8, 2)};
    if (day.Year < 1 || day.Month < 1 || day.Month > 12 || day.DayOfMonth < 1 ||
        day.DayOfMonth > DaysIn(day.Year, day.Month))
        return std::nullopt;
    return day;
}

int64_t Day::Number() const
{
    // Days from civil (proleptic Gregorian), shifted so March starts the year.
    const int y = Year - (Month <= 2 ? 1 : 0);
    const int era = y / 400;
    const int yoe = y - era * 400;
    const int mp = (Month + 9) % 12;
    // Days before the month, counted from March: April has mp 1 and gives 155 / 5 = 31. With
    // February last, a leap day falls at the year's end and shifts no month. In year 4, 29
    // February becomes 1460 and 1 March 1461.
    const int doy = (153 * mp + 2) / 5 + DayOfMonth - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return static_cast<int64_t>(era) * 146097 + doe;
}

uint64_t Seed(const Day& day) { return RoundSeed::ForDate(day.Year, day.Month, day.DayOfMonth); }

std::optional<int> ScoreOn(const Record& record, const Day& day)
{
    const std::string text = day.Text();
    for (const Record::Entry& entry : record.Days)
        if (entry.Day == text) return entry.Score;
    return std::nullopt;
}

int BestScore(const Record& record)
{
    // Only the days still kept are searched; an empty record gives 0.
    int best = 0;
    for (const Record::Entry& entry : record.Days) best = std::max(best, entry.Score);
    return best;
}

int StreakOn(const Record& record, const Day& today)
{
    const auto last = Day::Parse(record.LastDay);
    if (!last) return 0;
    const int64_t gap = today.Number() - last->Number();
    // A gap of 1 means the last day played was yesterday, so the streak can still be continued
    // today. The record itself is left as it is.
    return gap == 0 || gap == 1 ? record.Streak : 0;
}

bool Finish(Record& record, const Day& day, int score)
{
    // The first score of a day stands; a second finish changes nothing.
    if (ScoreOn(record, day)) return false;
    record.Days.push_back({day.Text(), score});
    std::sort(record.Days.begin(), record.Days.end(),
              [](const Record::Entry& a, const Record::Entry& b) { return a.Day < b.Day; });
    if (record.Days.size() > KeptDays)
        record.Days.erase(record.Days.begin(), record.Days.end() - static_cast<std::ptrdiff_t>(KeptDays));
    const auto last = Day::Parse(record.LastDay);
    // A day before the last one (a clock set back) counts its score but not the streak.
    if (!last || day.Number() > last->Number()) {
        // Needs the old LastDay, so it comes before the overwrite. With a streak of 4, playing the
        // next day makes 5, and skipping a day makes 1.
        record.Streak = last && day.Number() - last->Number() == 1 ? record.Streak + 1 : 1;
        record.LastDay = day.Text();
    }
    record.BestStreak = std::max(record.BestStreak, record.Streak);
    return true;
}

std::string ToJson(const Record& record)
{
    nlohmann::ordered_json out;
    // Made an array up front so that a record without days is written as [] and not null. Each day
    // becomes a pair of text and score.
    nlohmann::ordered_json days = nlohmann::ordered_json::array();
    for (const Record::Entry& entry : record.Days) days.push_back({entry.Day, entry.Score});
    out["Days"] = std::move(days);
    out["Streak"] = record.Streak;
    out["BestStreak"] = record.BestStreak;
    out["LastDay"] = record.LastDay;
    return out.dump();
}

Record FromJson(std::string_view text)
{
    Record record;
    const auto document = JsonParser::Parse(text, JsonParser::StoredRecord);
    // Unreadable text gives an empty record, and a single bad field below falls back to its
    // default without losing the rest.
    if (!document || !document->is_object()) return record;
    const nlohmann::json& root = *document;
    const auto count = [&](const char* name) {
        if (!root.contains(name) || !root[name].is_number_integer()) return 0;
        // Clamped as 64 bits before narrowing, so a huge stored number becomes the cap instead of
        // wrapping.
        return static_cast<int>(std::clamp<int64_t>(root[name].get<int64_t>(), 0, 1'000'000));
    };
    record.Streak = count("Streak");
    record.BestStreak = count("BestStreak");
    if (root.contains("LastDay") && root["LastDay"].is_string() && Day::Parse(root["LastDay"].get<std::string>()))
        record.LastDay = root["LastDay"].get<std::string>();
    if (root.contains("Days") && root["Days"].is_array())
        for (const auto& item : root["Days"]) {
            if (!item.is_array() || item.size() != 2 || !item[0].is_string() || !item[1].is_number_integer()) continue;
            const auto day = Day::Parse(item[0].get<std::string>());
            // Of two entries for one day the first is kept, which preserves the one score per day
            // that Finish keeps.
            if (!day || ScoreOn(record, *day)) continue;
            record.Days.push_back(
                {day->Text(), static_cast<int>(std::clamp<int64_t>(item[1].get<int64_t>(), 0, 999'999'999))});
            if (record.Days.size() >= KeptDays) break;
        }
    return record;
}

} // namespace DrennGames::DailyChallenge
