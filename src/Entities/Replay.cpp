/*
 * Turns a replay into JSON and back, and a classic or daily round that began without a start
 * record into a short share code and back. For JSON, small readers throw ReadError on a bad member
 * and ReadReplay turns that into a message and no replay. The code is a bare run of bits without
 * names or tags, so ReplayToCode and ReplayFromCode must use the same fields, widths and order.
 * Both ways of reading refuse a replay recorded under other rules, since its moves could not be
 * played again.
 */
#include "Entities/Replay.h"

#include <charconv>
#include <cstdio>

#include <nlohmann/json.hpp>

#include "Entities/BoardSize.h"
#include "Entities/LevelData.h"
#include "Entities/RecordLimits.h"
#include "Utils/EncDec.h"
#include "Utils/Fingerprint.h"

namespace DrennGames {

namespace {

using Reader = nlohmann::json;
using Writer = nlohmann::ordered_json;

// The order matters: a share code stores its mode as an index into this list, 0 for classic and 1
// for daily.
constexpr const char* ModeNames[] = {"classic", "daily", "journey"};
constexpr const char* JourneyMode = "journey";

bool IsKnownMode(const std::string& mode)
{
    for (const char* name : ModeNames)
        if (mode == name) return true;
    return false;
}

// Thrown by the readers below and caught in ReadReplay, so each reader can return a plain value
// and leave the error path to one place.
struct ReadError {
    std::string message;
};

// The test comes first because operator[] on a const JSON object has no defined result for a
// missing key. The reference returned points into `document` and lives as long as it does.
const Reader& Member(const Reader& document, const char* name)
{
    if (!document.contains(name)) throw ReadError{"the member \"" + std::string(name) + "\" is missing"};
    return document[name];
}

// Reads 64 bits before judging the range, so 3000000000 is refused as too large instead of
// wrapping into a negative int. A number written as 3.0 is refused too, being a floating-point
// value in JSON.
int IntegerIn(const Reader& value, const std::string& what, int low, int high)
{
    if (!value.is_number_integer()) throw ReadError{what + " must be a whole number"};
    const auto number = value.get<int64_t>();
    if (number < low || number > high)
        throw ReadError{what + " must be from " + std::to_string(low) + " to " + std::to_string(high)};
    return static_cast<int>(number);
}

std::string Text(const Reader& value, const std::string& what)
{
    if (!value.is_string()) throw ReadError{what + " must be a text"};
    return value.get<std::string>();
}

uint64_t SeedOf(const Reader& value)
{
    // Decimal text: a 64-bit seed does not survive every JSON reader as a number.
    const std::string text = Text(value, "\"seed\"");
    uint64_t seed = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seed);
    // The parse must use up the text: "12x" stops after two characters and is refused. A minus
    // sign, or a number too large for 64 bits, fails as well.
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        throw ReadError{"\"seed\" must be decimal digits"};
    return seed;
}

// Classic and daily rounds are played on the classic board, journey levels on theirs.
constexpr int MaxCell = BoardSize::Classic - 1;
// A replay does not name its level's board size, so journey moves are held to the largest board at
// this stage.
constexpr int MaxLevelCell = BoardSize::Max - 1;

ReplayMove MoveOf(const Reader& value, size_t index, int maxCell)
{
    const std::string what = "move " + std::to_string(index);
    if (!value.is_array() || value.size() < 3 || value.size() > 4)
        throw ReadError{what + " must be [slot, row, column, score]"};
    ReplayMove move;
    move.Slot = IntegerIn(value[0], what + "'s slot", 0, 2);
    move.Row = IntegerIn(value[1], what + "'s row", 0, maxCell);
    move.Column = IntegerIn(value[2], what + "'s column", 0, maxCell);
    // The score may be left out. -1 is allowed because moves read from a share code carry it, the
    // code having no room for scores.
    if (value.size() == 4) move.Score = IntegerIn(value[3], what + "'s score", -1, RecordLimits::MaxScore);
    return move;
}

template <class TRecord>
TRecord RecordOf(const Reader& value)
{
    if (!value.is_object()) throw ReadError{"\"start\" must be a round record"};
    // Collects the issues ReadJson reports while it is alive, so it must be created before that
    // call.
    Json::IssueScope scope;
    TRecord start;
    ReadJson(value, start);
    // One issue refuses the whole record; a replay that started from a repaired or partial state
    // would not play out as recorded.
    if (!scope.Issues.empty()) throw ReadError{"\"start\": member " + scope.Issues.front().Describe()};
    return start;
}

template <class TRecord>
Writer RecordJson(const TRecord& record)
{
    Writer out;
    WriteJson(out, record);
    return out;
}

// Checks the form only. The fingerprint is kept as text and is not compared with a level here.
ReplayLevel LevelOf(const Reader& value)
{
    if (!value.is_object()) throw ReadError{"\"level\" must be an object"};
    ReplayLevel level;
    level.Season = IntegerIn(Member(value, "season"), "the level's \"season\"", 1, RecordLimits::MaxCounter);
    level.Level = IntegerIn(Member(value, "level"), "the level's \"level\"", 1, RecordLimits::MaxCounter);
    level.Fingerprint = Text(Member(value, "fingerprint"), "the level's \"fingerprint\"");
    if (value.contains("failedBefore"))
        level.FailedBefore =
            IntegerIn(value["failedBefore"], "the level's \"failedBefore\"", 0, RecordLimits::MaxCounter);
    return level;
}

} // namespace

// Taken from the level written out again, so spacing in the level's source file has no effect. A
// change to what LevelData::ToJson writes changes the fingerprints, and recorded ones then no
// longer match.
std::string LevelFingerprint(const LevelData& level) { return Fingerprint::Of(level.ToJson()); }

std::string ToJson(const Replay& replay)
{
    Writer out;
    out["format"] = Replay::FormatName;
    out["formatVersion"] = Replay::FormatVersion;
    out["rulesVersion"] = replay.RulesVersion;
    out["mode"] = replay.Mode;
    out["date"] = replay.Date;
    out["startedAt"] = replay.StartedAt;
    // Written as text because SeedOf accepts nothing else.
    out["seed"] = std::to_string(replay.Seed);
    if (replay.Level)
        out["level"] = Writer{{"season", replay.Level->Season},
                              {"level", replay.Level->Level},
                              {"fingerprint", replay.Level->Fingerprint},
                              {"failedBefore", replay.Level->FailedBefore}};
    // Both kinds of record go under the one key "start"; on reading, the mode tells which of them
    // it is.
    if (replay.Start) out["start"] = RecordJson(*replay.Start);
    if (replay.LevelStart) out["start"] = RecordJson(*replay.LevelStart);
    Writer moves = Writer::array();
    for (const ReplayMove& move : replay.Moves) moves.push_back({move.Slot, move.Row, move.Column, move.Score});
    out["moves"] = std::move(moves);
    Writer revives = Writer::array();
    for (const ReplayRevive& revive : replay.Revives)
        revives.push_back(Writer{{"afterMove", revive.AfterMove}, {"taken", revive.Taken}});
    out["revives"] = std::move(revives);
    out["score"] = replay.Score;
    out["lines"] = replay.Lines;
    out["over"] = replay.Over;
    // Tied to a level being present, as a round without one has no mission to report.
    if (replay.Level) {
        out["cleared"] = replay.Cleared;
        out["mission"] = replay.Mission;
    }
    return out.dump();
}

std::optional<Replay> ReadReplay(std::string_view text, std::string& error)
{
    const auto document = JsonParser::Parse(text, Replay::FileLimits, error);
    if (!document) return std::nullopt;
    try {
        if (!document->is_object()) throw ReadError{"a replay is a JSON object"};
        const Reader& root = *document;
        // Tested before anything else, so that some other JSON file is called "not a replay" and
        // not blamed for a missing member.
        if (!root.contains("format") || !root["format"].is_string() || root["format"] != Replay::FormatName)
            throw ReadError{"not a replay (its \"format\" is not \"" + std::string(Replay::FormatName) + "\")"};
        // A missing version is accepted and read as the current format.
        if (root.contains("formatVersion") &&
            IntegerIn(root["formatVersion"], "\"formatVersion\"", 1, 1 << 20) != Replay::FormatVersion)
            throw ReadError{"written in replay format version " + root["formatVersion"].dump() +
                            ", this game reads version " + std::to_string(Replay::FormatVersion)};
        Replay replay;
        replay.RulesVersion = IntegerIn(Member(root, "rulesVersion"), "\"rulesVersion\"", 0, 1 << 20);
        // Refused before the other members are read, so the player hears the real reason and not a
        // complaint about a detail.
        if (replay.RulesVersion != Replay::CurrentRulesVersion)
            throw ReadError{"recorded under rules version " + std::to_string(replay.RulesVersion) +
                            ", this game plays rules version " + std::to_string(Replay::CurrentRulesVersion) +
                            ": it cannot be replayed"};
        replay.Mode = Text(Member(root, "mode"), "\"mode\"");
        if (!IsKnownMode(replay.Mode))
            throw ReadError{"the mode \"" + replay.Mode + "\" is not classic, daily or journey"};
        // Needed from here on: it decides whether a level is required, which record type "start"
        // holds and how far a move's cell may reach.
        const bool journey = replay.Mode == JourneyMode;
        if (journey) replay.Level = LevelOf(Member(root, "level"));
        if (root.contains("date")) replay.Date = Text(root["date"], "\"date\"");
        if (root.contains("startedAt")) replay.StartedAt = Text(root["startedAt"], "\"startedAt\"");
        replay.Seed = SeedOf(Member(root, "seed"));
        // A null "start" counts as none.
        if (root.contains("start") && !root["start"].is_null()) {
            if (journey)
                replay.LevelStart = RecordOf<JourneyModeData>(root["start"]);
            else
                replay.Start = RecordOf<ClassicModeData>(root["start"]);
        }
        const Reader& moves = Member(root, "moves");
        if (!moves.is_array()) throw ReadError{"\"moves\" must be a list"};
        // Checked before the loop, so an oversized list is refused without building its moves.
        if (moves.size() > Replay::MaxMoves)
            throw ReadError{"more than " + std::to_string(Replay::MaxMoves) + " moves"};
        for (size_t i = 0; i < moves.size(); ++i)
            replay.Moves.push_back(MoveOf(moves[i], i, journey ? MaxLevelCell : MaxCell));
        if (root.contains("revives")) {
            const Reader& revives = root["revives"];
            if (!revives.is_array() || revives.size() > Replay::MaxMoves) throw ReadError{"\"revives\" must be a list"};
            for (size_t i = 0; i < revives.size(); ++i) {
                const std::string what = "revive " + std::to_string(i);
                if (!revives[i].is_object()) throw ReadError{what + " must be an object"};
                ReplayRevive revive;
                revive.AfterMove =
                    IntegerIn(Member(revives[i], "afterMove"), what + "'s \"afterMove\"", 0, Replay::MaxMoves);
                const Reader& taken = Member(revives[i], "taken");
                if (!taken.is_boolean()) throw ReadError{what + "'s \"taken\" must be true or false"};
                revive.Taken = taken.get<bool>();
                replay.Revives.push_back(revive);
            }
        }
        replay.Score = IntegerIn(Member(root, "score"), "\"score\"", 0, RecordLimits::MaxScore);
        if (root.contains("lines")) replay.Lines = IntegerIn(root["lines"], "\"lines\"", 0, RecordLimits::MaxCounter);
        const Reader& over = Member(root, "over");
        if (!over.is_boolean()) throw ReadError{"\"over\" must be true or false"};
        replay.Over = over.get<bool>();
        // Outside journey mode "cleared" and "mission" are ignored, even when they are malformed.
        if (journey && root.contains("cleared")) {
            if (!root["cleared"].is_boolean()) throw ReadError{"\"cleared\" must be true or false"};
            replay.Cleared = root["cleared"].get<bool>();
        }
        if (journey && root.contains("mission")) {
            const Reader& mission = root["mission"];
            if (!mission.is_array() || mission.size() > 64) throw ReadError{"\"mission\" must be a short list"};
            for (size_t i = 0; i < mission.size(); ++i)
                replay.Mission.push_back(
                    IntegerIn(mission[i], "\"mission\" count " + std::to_string(i), 0, RecordLimits::MaxCounter));
        }
        return replay;
    } catch (const ReadError& e) {
        // The partly filled replay is discarded; the caller gets the message alone.
        error = e.message;
        return std::nullopt;
    }
}

// ---- the share code ----------------------------------------------------------

namespace {

constexpr std::string_view CodePrefix = "PX1-";
// Moves use slots 0 to 2, which leaves the fourth value of the two slot bits free for this mark.
constexpr int ReviveSlot = 3; // a 10-bit entry with slot 3 is a revive, taken when its row is 1

// Packs values bit by bit, highest bit first, with no gap between them. Put(5, 3) on an empty
// writer sets the bits 101 and leaves the byte 0xA0. Bits of `value` above the given width are
// lost, so callers must pass values that fit.
class BitWriter {
public:
    void Put(uint32_t value, int bits)
    {
        for (int b = bits - 1; b >= 0; --b) {
            // A new zero byte starts at every eighth bit, so unused bits at the end stay 0.
            if (used % 8 == 0) bytes.push_back('\0');
            if ((value >> b) & 1u) bytes.back() = static_cast<char>(bytes.back() | (0x80 >> (used % 8)));
            ++used;
        }
    }
    std::string bytes;

private:
    size_t used = 0;
};

// The counterpart of BitWriter: three bits read from 0xA0 give 5 again. It only views the bytes,
// so their owner has to outlive it.
class BitReader {
public:
    explicit BitReader(std::string_view bytes) : bytes(bytes) {}
    bool Get(int bits, uint32_t& value)
    {
        value = 0;
        for (int b = 0; b < bits; ++b) {
            // Running out of bytes fails the read, and `value` then holds only part of the number.
            if (used / 8 >= bytes.size()) return false;
            const auto byte = static_cast<unsigned char>(bytes[used / 8]);
            value = (value << 1) | ((byte >> (7 - used % 8)) & 1u);
            ++used;
        }
        return true;
    }

private:
    std::string_view bytes;
    size_t used = 0;
};

// The date as its digits, 0 when it is not YYYY-MM-DD.
uint32_t DateNumber(const std::string& date)
{
    // Checks the form and not the calendar: a month of 13 would pass.
    if (date.size() != 10 || date[4] != '-' || date[7] != '-') return 0;
    uint32_t number = 0;
    for (char c : date) {
        if (c == '-') continue;
        if (c < '0' || c > '9') return 0;
        number = number * 10 + static_cast<uint32_t>(c - '0');
    }
    return number;
}

std::string DateText(uint32_t number)
{
    if (number == 0) return {};
    char text[16];
    // Splits the digits again: 1230405 gives 123, 4 and 5, printed as 0123-04-05. Even the largest
    // 32-bit number makes only 12 characters, so the buffer holds a damaged date too.
    std::snprintf(text, sizeof text, "%04u-%02u-%02u", number / 10000, number / 100 % 100, number % 100);
    return text;
}

} // namespace

// Gives no code for a journey round, a round that began from a record, or one with too many moves.
// The code leaves out the start time and the score of each move, so these do not come back.
std::optional<std::string> ReplayToCode(const Replay& replay)
{
    if (replay.Start || replay.IsJourney() || replay.Moves.size() > Replay::MaxMoves) return std::nullopt;
    BitWriter out;
    out.Put(static_cast<uint32_t>(replay.RulesVersion), 16);
    out.Put(replay.Mode == "daily" ? 1u : 0u, 4);
    // Put takes at most 32 bits, so the seed goes out in two halves, the high one first.
    out.Put(static_cast<uint32_t>(replay.Seed >> 32), 32);
    out.Put(static_cast<uint32_t>(replay.Seed), 32);
    out.Put(DateNumber(replay.Date), 32);
    out.Put(static_cast<uint32_t>(replay.Score), 32);
    out.Put(static_cast<uint32_t>(replay.Lines), 32);
    out.Put(replay.Over ? 1u : 0u, 1);
    // Counts moves and revives together, as both become 10-bit entries in one stream.
    out.Put(static_cast<uint32_t>(replay.Moves.size() + replay.Revives.size()), 16);
    size_t nextRevive = 0;
    // Writes the revives due once `moves` moves are out. nextRevive only goes forward, so the list
    // has to be in ascending AfterMove order. One with AfterMove 2 lands between the second and
    // the third move.
    const auto putRevivesAt = [&](size_t moves) {
        for (; nextRevive < replay.Revives.size() && replay.Revives[nextRevive].AfterMove <= static_cast<int>(moves);
             ++nextRevive)
            out.Put((ReviveSlot << 8) | ((replay.Revives[nextRevive].Taken ? 1u : 0u) << 4), 10);
    };
    for (size_t i = 0; i < replay.Moves.size(); ++i) {
        putRevivesAt(i);
        const ReplayMove& move = replay.Moves[i];
        // Two bits of slot, four of row, four of column: slot 1, row 7, column 2 make 256 + 112 +
        // 2 = 370.
        out.Put((static_cast<uint32_t>(move.Slot) << 8) | (static_cast<uint32_t>(move.Row) << 4) |
                    static_cast<uint32_t>(move.Column),
                10);
    }
    // Revives that follow the last move have no later move to precede, so they are written here.
    putRevivesAt(replay.Moves.size());
    std::string code = EncDec::ToBase64(out.bytes);
    // Swaps the two Base64 signs that have a meaning in web addresses; the reader swaps them back
    // and restores the padding.
    for (char& c : code) c = c == '+' ? '-' : c == '/' ? '_' : c;
    while (!code.empty() && code.back() == '=') code.pop_back();
    return std::string(CodePrefix) + code;
}

std::optional<Replay> ReplayFromCode(std::string_view code, std::string& error)
{
    // A code is at most what MaxMoves packs; anything longer is not one of ours.
    constexpr size_t MaxCodeLength = CodePrefix.size() + (Replay::MaxMoves * 2 + 64) * 4 / 3 + 4;
    while (!code.empty() && (code.back() == '\n' || code.back() == ' ')) code.remove_suffix(1);
    if (!code.starts_with(CodePrefix) || code.size() > MaxCodeLength) {
        error = "not a replay code (it starts with \"" + std::string(CodePrefix) + "\")";
        return std::nullopt;
    }
    // The prefix has to go before the signs are swapped, since it contains a '-' itself.
    std::string text(code.substr(CodePrefix.size()));
    for (char& c : text) c = c == '-' ? '+' : c == '_' ? '/' : c;
    while (text.size() % 4 != 0) text.push_back('=');
    const auto bytes = EncDec::FromBase64(text);
    if (!bytes) {
        error = "the replay code is damaged (not Base64)";
        return std::nullopt;
    }
    BitReader in(*bytes);
    Replay replay;
    uint32_t rules = 0, mode = 0, seedHigh = 0, seedLow = 0, date = 0, score = 0, lines = 0, over = 0, count = 0;
    // The reads run left to right and stop at the first failure, so this order and these widths
    // must stay those of ReplayToCode.
    if (!in.Get(16, rules) || !in.Get(4, mode) || !in.Get(32, seedHigh) || !in.Get(32, seedLow) || !in.Get(32, date) ||
        !in.Get(32, score) || !in.Get(32, lines) || !in.Get(1, over) || !in.Get(16, count)) {
        error = "the replay code is cut short";
        return std::nullopt;
    }
    if (static_cast<int>(rules) != Replay::CurrentRulesVersion) {
        error = "recorded under rules version " + std::to_string(rules) + ", this game plays rules version " +
                std::to_string(Replay::CurrentRulesVersion) + ": it cannot be replayed";
        return std::nullopt;
    }
    // Tested while still unsigned, before the casts to int below. Mode 2 would name journey, which
    // a code cannot carry.
    if (mode > 1 || score > static_cast<uint32_t>(RecordLimits::MaxScore) ||
        lines > static_cast<uint32_t>(RecordLimits::MaxCounter)) {
        error = "the replay code is damaged";
        return std::nullopt;
    }
    replay.RulesVersion = static_cast<int>(rules);
    replay.Mode = ModeNames[mode];
    // Widened before the shift, because shifting a 32-bit value by 32 is undefined.
    replay.Seed = (static_cast<uint64_t>(seedHigh) << 32) | seedLow;
    replay.Date = DateText(date);
    replay.Score = static_cast<int>(score);
    replay.Lines = static_cast<int>(lines);
    replay.Over = over != 0;
    for (uint32_t i = 0; i < count; ++i) {
        uint32_t entry = 0;
        // The count comes from the code and may promise more entries than there are bytes; the
        // failed read ends the loop.
        if (!in.Get(10, entry)) {
            error = "the replay code is cut short";
            return std::nullopt;
        }
        // Undoes the packing: 370 gives slot 1, row 7 and column 2.
        const int slot = static_cast<int>(entry >> 8);
        const int row = static_cast<int>((entry >> 4) & 15u);
        const int column = static_cast<int>(entry & 15u);
        if (slot == ReviveSlot) {
            // AfterMove is not stored; it is the number of moves read so far, which is why the
            // place of a revive in the stream matters.
            replay.Revives.push_back({static_cast<int>(replay.Moves.size()), row == 1});
            continue;
        }
        // Four bits can hold up to 15, more than MaxCell, so a damaged code can name a cell that
        // does not exist.
        if (row > MaxCell || column > MaxCell) {
            error = "the replay code is damaged (a cell off every board)";
            return std::nullopt;
        }
        replay.Moves.push_back({slot, row, column, -1});
    }
    return replay;
}

} // namespace DrennGames
