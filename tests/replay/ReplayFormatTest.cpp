// The replay file and the share code: what is written reads back the same,
// and what is not a replay of these rules is refused with the reason.
#include <gtest/gtest.h>

#include <string>

#include "Entities/Replay.h"
#include "Platform/TextFile.h"

using namespace DrennGames;

namespace {

// A finished daily round that reads back without errors, used as the starting point for the tests
// below. The refusal cases find parts of its JSON by exact text, such as "[2,7,7,9]" or
// "\"over\":true", so changing a value here means changing those search strings too.
Replay Sample()
{
    Replay replay;
    replay.Mode = "daily";
    replay.Date = "2027-01-05";
    replay.StartedAt = "2027-01-05T23:59:10";
    // The value is 2^64 - 59. A double holds whole numbers exactly only up to 2^53, which is why
    // the file carries the seed as text, and the refusal cases check that a bare number is turned
    // down.
    replay.Seed = 18446744073709551557ull; // beyond what a JSON number keeps exactly
    // Each move is slot, row, column and the score after it, so the last move's 30 equals the
    // replay's Score. The second move sits on the highest slot (2) and the highest row (7) an 8x8
    // round accepts, so one step further in either must be refused.
    replay.Moves = {{0, 0, 0, 4}, {2, 7, 7, 9}, {1, 3, 5, 30}};
    replay.Revives = {{3, true}};
    replay.Score = 30;
    replay.Lines = 1;
    replay.Over = true;
    return replay;
}

// Returns the message ReadReplay leaves behind when it turns the text down. If the text is
// accepted after all, the expectation fails and prints it, but the test goes on with whatever the
// message holds.
std::string Refusal(const std::string& text)
{
    std::string error;
    EXPECT_FALSE(ReadReplay(text, error).has_value()) << text;
    return error;
}

} // namespace

TEST(ReplayFile, ReadsBackWhatWasWrittenWithAResumedStart)
{
    Replay replay = Sample();
    ClassicModeData start;
    start.IsExistPlayData = true;
    start.Score = 120;
    start.MovesCount = 17;
    start.RandomSeed = "42";
    start.ExistBlocks = std::vector<ExistBlockData>{};
    start.SpawnedShapeDatas = std::vector<SpawnedShapesData>{};
    replay.Start = start;
    std::string error;
    const auto read = ReadReplay(ToJson(replay), error);
    ASSERT_TRUE(read) << error;
    // Compares the whole struct, so the resumed start record has to survive the trip as well as
    // the moves and the result.
    EXPECT_EQ(*read, replay);
}

TEST(ReplayFile, AJourneyAttemptReadsBackWithItsLevelEndAndMission)
{
    Replay replay;
    replay.Mode = "journey";
    replay.Seed = 9;
    replay.Level = ReplayLevel{3, 12, "00ff00ff00ff00ff", 2};
    replay.Moves = {{0, 11, 11, 20}, {1, 0, 9, 45}}; // a 12x12 board's far cells
    replay.Score = 45;
    replay.Lines = 1;
    replay.Over = true;
    replay.Cleared = true;
    replay.Mission = {4, 0, 7};
    std::string error;
    auto read = ReadReplay(ToJson(replay), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, replay);
    EXPECT_FALSE(ReplayToCode(replay)) << "a journey attempt's level is a file: it has no code";

    // Resumed without its replay: the journey record it went on from.
    JourneyModeData start;
    start.IsExistPlayData = true;
    start.MovesCount = 6;
    start.FailedCount = 2;
    start.AchievementCollectData = {1, 0, 3};
    start.ExistBlocks = std::vector<ExistBlockData>{};
    start.ExistGears = std::vector<ExistGearData>{};
    start.ExistBubbles = std::vector<ExistBubbleData>{};
    start.SpawnedShapeDatas = std::vector<SpawnedShapesData>{};
    // The same attempt is written again with a start record added, so the second round trip covers
    // the level and the record it resumed from together.
    replay.LevelStart = start;
    read = ReadReplay(ToJson(replay), error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, replay);
    // The count of moves made before this replay comes from the start record's MovesCount, here 6,
    // and not from the two moves in the list.
    EXPECT_EQ(read->MovesBefore(), 6);

    // A classic file never carries the journey members.
    EXPECT_EQ(ToJson(Sample()).find("\"level\""), std::string::npos);
    EXPECT_EQ(ToJson(Sample()).find("\"cleared\""), std::string::npos);
}

TEST(ReplayFile, ReplaysOfTheFirstFormatStillRead)
{
    // Written by the game before journey attempts were recorded; kept as they were.
    struct Case {
        const char* file;
        const char* mode;
        uint64_t seed;
        size_t moves;
        int score;
    };
    // Both files are expected to read as finished rounds with these values. The daily seed is
    // above 2^63, so it also needs the full unsigned 64-bit range.
    const Case cases[] = {{"classic-format1.json", "classic", 2092789425003139053ull, 41, 467},
                          {"daily-format1.json", "daily", 14586638811454197144ull, 14, 48}};
    for (const Case& c : cases) {
        std::string error;
        const auto text =
            Platform::ReadTextFile(std::string(PLORRIX_TEST_DATA_DIR) + "/replays/" + c.file, 1 << 20, error);
        ASSERT_TRUE(text) << error;
        const auto replay = ReadReplay(*text, error);
        ASSERT_TRUE(replay) << c.file << ": " << error;
        EXPECT_EQ(replay->Mode, c.mode);
        EXPECT_EQ(replay->Seed, c.seed);
        EXPECT_EQ(replay->Moves.size(), c.moves);
        EXPECT_EQ(replay->Score, c.score);
        EXPECT_TRUE(replay->Over);
        EXPECT_FALSE(replay->IsJourney());
        // And written again, it is the same text: the format did not move.
        EXPECT_EQ(ToJson(*replay), *text);
    }
}

TEST(ReplayFile, RefusesWhatIsNotAReplayOfTheseRules)
{
    const std::string good = ToJson(Sample());
    // Makes a copy of the good text with the first occurrence of one piece replaced, so each case
    // differs from a valid replay in a known place. A piece that is not found fails the
    // expectation first; replace would then throw std::out_of_range. The lambda's return type is
    // deduced as a plain std::string, so the result is copied out before the local text goes away.
    const auto with = [&](const std::string& from, const std::string& to) {
        std::string text = good;
        const size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return text.replace(at, from.size(), to);
    };
    // A journey attempt's cells reach as far as the largest board, no further.
    std::string journeyOffBoard =
        with("\"mode\":\"daily\"", "\"mode\":\"journey\",\"level\":{\"season\":1,\"level\":2,\"fingerprint\":\"ab\"}");
    // The 9 is the length of "[2,7,7,9]". Row 12 is the first one past the journey range of 0 to
    // 11, while the daily case below already fails at row 8.
    journeyOffBoard.replace(journeyOffBoard.find("[2,7,7,9]"), 9, "[2,12,7,9]");
    struct Case {
        std::string text;
        std::string reason;
    };
    // Each reason is a fragment that has to appear in the message, not the whole message. Moves
    // are counted from 0 there, so "move 1" is the second entry of the sample, the one these cases
    // alter.
    const Case cases[] = {
        {"not json", "JSON"},
        {"[]", "a replay is a JSON object"},
        {with("\"plorrix-replay\"", "\"something-else\""), "not a replay"},
        {with("\"rulesVersion\":1", "\"rulesVersion\":2"),
         "recorded under rules version 2, this game plays rules version 1"},
        {with("\"rulesVersion\":1,", ""), "\"rulesVersion\" is missing"},
        {with("[2,7,7,9]", "[3,7,7,9]"), "move 1's slot must be from 0 to 2"},
        {with("[2,7,7,9]", "[2,8,7,9]"), "move 1's row must be from 0 to 7"},
        {journeyOffBoard, "move 1's row must be from 0 to 11"},
        {with("\"mode\":\"daily\"", "\"mode\":\"journey\",\"level\":{\"season\":1,\"level\":2}"),
         "the member \"fingerprint\" is missing"},
        {with("\"mode\":\"daily\"", "\"mode\":\"journey\",\"level\":{\"season\":0,\"level\":2,"
                                    "\"fingerprint\":\"ab\"}"),
         "the level's \"season\" must be from 1"},
        {with("[2,7,7,9]", "[2,7]"), "move 1 must be [slot, row, column, score]"},
        {with("\"mode\":\"daily\"", "\"mode\":\"other\""), "not classic, daily or journey"},
        {with("\"mode\":\"daily\"", "\"mode\":\"journey\""), "the member \"level\" is missing"},
        {with("\"seed\":\"18446744073709551557\"", "\"seed\":12"), "\"seed\" must be a text"},
        {with("\"over\":true", "\"over\":1"), "\"over\" must be true or false"},
        {with("\"taken\":true", "\"taken\":\"yes\""), "\"taken\" must be true or false"},
    };
    for (const Case& c : cases) EXPECT_NE(Refusal(c.text).find(c.reason), std::string::npos) << c.text;
}

TEST(ReplayFile, RefusesTextBeyondTheLimitsOfAStoredRecord)
{
    // A hundred arrays inside each other are well-formed JSON, so the refusal has to come from
    // something other than the syntax.
    std::string deep(100, '[');
    EXPECT_FALSE(Refusal(deep + std::string(100, ']')).empty());
    std::string big = ToJson(Sample());
    // The padding goes in just before the last character. It is MaxBytes long by itself, so the
    // whole text is over the limit whatever the size of the sample.
    big.insert(big.size() - 1, ",\"pad\":\"" + std::string(Replay::FileLimits.MaxBytes, 'x') + "\"");
    EXPECT_FALSE(Refusal(big).empty());
}

TEST(ReplayCode, CarriesTheMovesRevivesAndResult)
{
    const Replay replay = Sample();
    const auto code = ReplayToCode(replay);
    ASSERT_TRUE(code);
    // Searching backwards from position 0 can match only at the very start, so this is a
    // starts-with check.
    EXPECT_EQ(code->rfind("PX1-", 0), 0u);
    // These include the characters of standard Base64 that its URL-safe form without padding
    // avoids; the code must not contain spaces or line breaks either.
    EXPECT_EQ(code->find_first_of("+/= \n"), std::string::npos) << *code;
    std::string error;
    const auto back = ReplayFromCode(*code, error);
    ASSERT_TRUE(back) << error;
    Replay expected = replay;
    // The code drops the start time as well, while the date, seed, revives and final result must
    // still come back equal.
    expected.StartedAt.clear();
    for (ReplayMove& move : expected.Moves) move.Score = -1; // a code keeps no per-move scores
    EXPECT_EQ(*back, expected);
}

TEST(ReplayCode, AResumedRoundHasNoCode)
{
    Replay replay = Sample();
    // Even a default start record marks the replay as resumed; its contents do not matter.
    replay.Start = ClassicModeData{};
    EXPECT_FALSE(ReplayToCode(replay));
}

TEST(ReplayCode, RefusesDamagedCodes)
{
    // Dereferenced directly because the sample has no start record and is not a journey attempt,
    // the two cases that yield no code.
    const std::string code = *ReplayToCode(Sample());
    struct Case {
        std::string code;
        std::string reason;
    };
    // Base64 packs three bytes into four characters. Cutting four characters keeps the grouping,
    // so the rest still decodes and is found to be three bytes short. Cutting three breaks the
    // grouping, so it is refused as not Base64. The 12 character case keeps the "PX1-" prefix and
    // eight characters, which is six bytes.
    const Case cases[] = {
        {"hello", "not a replay code"},
        {"PX1-***", "not Base64"},
        {code.substr(0, 12), "cut short"},
        {code.substr(0, code.size() - 4), "cut short"},
        {code.substr(0, code.size() - 3), "not Base64"},
    };
    for (const Case& c : cases) {
        std::string error;
        EXPECT_FALSE(ReplayFromCode(c.code, error)) << c.code;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.code << ": " << error;
    }
}
