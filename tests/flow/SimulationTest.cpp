/*
 * Plays classic rounds without a screen and checks what comes out at three levels. PlayGame turns
 * a seed and a bot kind into a report, Summary::Of reduces a list of reports to averages and
 * rates, and RunScenario carries out scripted steps given as JSON and writes one JSON line for a
 * step it handles. The tests share one simulation object, built from the asset folder, and read
 * scenario output back through the line parser.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "Simulation/ClassicSimulation.h"

using namespace DrennGames;
using namespace DrennGames::Simulation;
using nlohmann::json;

namespace {

const ClassicSimulation& Sim()
{
    // A function-local static is built on the first call, so the assets are loaded once and reused
    // by the later tests. It is const, so no test can leave changed state behind for the next
    // through it.
    static const ClassicSimulation simulation(PLORRIX_SOURCE_DIR "/assets");
    return simulation;
}

std::vector<json> Lines(const std::string& text)
{
    std::vector<json> lines;
    std::istringstream in(text);
    // Each line must be a complete JSON document: parse throws on a broken or blank line, which
    // fails the calling test.
    for (std::string line; std::getline(in, line);) lines.push_back(json::parse(line));
    return lines;
}

} // namespace

TEST(SimPlay, ASeedReplaysTheSameRoundAndTheGreedyBotOutscoresTheRandomOne)
{
    const GameReport first = Sim().PlayGame(11, ClassicBot::Kind::Greedy);
    const GameReport again = Sim().PlayGame(11, ClassicBot::Kind::Greedy);
    EXPECT_EQ(first.ToJson(), again.ToJson());
    EXPECT_GT(first.Moves, 0);
    // Waves must equal the tier counts added up, so a wave counted without a tier, or the reverse,
    // shows here.
    EXPECT_EQ(first.Waves, [&] {
        int n = 0;
        for (auto& [tier, count] : first.Tiers) n += count;
        return n;
    }());

    double greedy = 0, random = 0;
    // Scores are summed over four seeds so that one lucky random round cannot decide the
    // comparison.
    for (uint64_t seed = 1; seed <= 4; ++seed) {
        greedy += Sim().PlayGame(seed, ClassicBot::Kind::Greedy).Score;
        random += Sim().PlayGame(seed, ClassicBot::Kind::Random).Score;
    }
    EXPECT_GT(greedy, random * 2);
}

TEST(SimPlay, SummaryTakesMeanMedianAndNearestRankPercentile)
{
    std::vector<GameReport> games;
    // Moves are a tenth of the score: 1, 2, 3, 4 and 10, with median 3. The scores add up to 200,
    // so the mean is 40. The nearest rank for 90% of five games is 4.5 rounded up, the fifth
    // value, 100. Five games in 2.0 seconds make 2.5 per second.
    for (int score : {10, 20, 30, 40, 100}) games.push_back(GameReport{0, score, score / 10, 1, 0, {}});
    const Summary s = Summary::Of(games, 2.0);
    EXPECT_DOUBLE_EQ(s.MeanScore, 40.0);
    EXPECT_DOUBLE_EQ(s.MedianScore, 30.0);
    EXPECT_DOUBLE_EQ(s.P90Score, 100.0);
    EXPECT_DOUBLE_EQ(s.MedianMoves, 3.0);
    EXPECT_DOUBLE_EQ(s.GamesPerSecond, 2.5);
}

TEST(SimScenario, TutorialRoundRefusesWhatTheLessonDoesNotTeach)
{
    // Both steps use slot 1: a refused step must leave its shape in the tray for the second one to
    // place.
    const json scenario = json::parse(R"({"seed": 2, "tutorial": true, "steps": [
        {"slot": 1, "row": 0, "column": 0},
        {"slot": 1, "row": 4, "column": 3}]})");
    std::ostringstream out;
    std::string error;
    // A refused placement is a result, not an error, so the run still returns 0 and writes a line
    // for it.
    ASSERT_EQ(Sim().RunScenario(scenario, out, error), 0) << error;
    const auto lines = Lines(out.str());
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_FALSE(lines[0]["placed"]);
    EXPECT_EQ(lines[0]["board"].size(), 14u) << "the guide blocks, untouched";
    EXPECT_TRUE(lines[1]["placed"]);
    EXPECT_EQ(lines[1]["columns"], json::parse("[3, 4]"));
    EXPECT_EQ(lines[1]["scoreGain"], 2 + 20);
}

TEST(SimScenario, StopsAtGameOver)
{
    // Filling (0, 0) leaves row 0 open at columns 3 and 6, and column 0 open at rows 3 and 6, so
    // no line breaks.
    json scenario = json::parse(R"({"seed": 4, "steps": [
        {"tray": [[0, 1], [7, 2]], "slot": 0, "row": 0, "column": 0},
        {"slot": 1, "row": 0, "column": 1}]})");
    // Lone holes where (r + c) % 3 == 0: a single breaks nothing and no 2x2 fits.
    for (int r = 0; r < 8; ++r)
        for (int c = 0; c < 8; ++c)
            if ((r + c) % 3 != 0)
                scenario["board"].push_back(
                    {{"RowId", r}, {"ColumnId", c}, {"BlockType", 1}, {"BlockColor", 2}, {"BlockId", 2}});
    std::ostringstream out;
    std::string error;
    ASSERT_EQ(Sim().RunScenario(scenario, out, error), 0) << error;
    const auto lines = Lines(out.str());
    // Two steps were given but one line is expected, because the run ends with the step that
    // finished the game.
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_TRUE(lines[0]["gameOver"]);
    EXPECT_EQ(lines[0]["scoreGain"], 1);
}

TEST(SimScenario, BadFilesAreRefusedWithAReason)
{
    struct Case {
        const char* text;
        const char* reason;
    };
    for (const Case& c :
         {Case{R"([])", "JSON object"}, Case{R"({"steps": []})", "\"seed\""}, Case{R"({"seed": 1})", "\"steps\""},
          Case{R"({"seed": 1, "steps": [{"slot": 3, "row": 0, "column": 0}]})", "0, 1 or 2"},
          Case{R"({"seed": 1, "steps": [{"tray": [[999, 1]], "slot": 0, "row": 0, "column": 0}]})",
               "not in the catalogue"},
          Case{R"({"seed": 1, "steps": [{"tray": [[0, 9]], "slot": 0, "row": 0, "column": 0}]})",
               "colour must be 1 to 7"},
          Case{R"({"seed": 1, "board": [{"RowId": 8, "ColumnId": 0, "BlockType": 1, "BlockColor": 1}],
                                   "steps": []})",
               "off the 8x8 board"},
          Case{R"({"seed": 1, "board": [{"RowId": 0, "ColumnId": 0, "BlockType": 3, "BlockColor": 1}],
                                   "steps": []})",
               "BlockType"}}) {
        SCOPED_TRACE(c.text);
        std::ostringstream out;
        std::string error;
        EXPECT_EQ(Sim().RunScenario(json::parse(c.text), out, error), 1) << "the work failed";
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
        // The faults sit in the header, the board or the first step, so no earlier step could have
        // written a line.
        EXPECT_TRUE(out.str().empty());
    }
}
