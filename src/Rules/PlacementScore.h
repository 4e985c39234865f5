#pragma once
// PlacementScore: the points of one placement, P + S + K: P the cells
// placed, S for the lines it breaks (10 for one line, n * (10n - 10) for n),
// K for the combo count it scores at (10c + 10 once the count is above 0).
// Without a line only the cells count, whatever the combo.
namespace DrennGames {

struct PlacementScore {
    int Total = 0;      // P + S + K
    int LineScore = 0;  // S
    int ComboScore = 0; // K

    static constexpr PlacementScore Of(int placedCount, int lineCount, int comboCount)
    {
        PlacementScore score;
        if (lineCount <= 0) {
            score.Total = placedCount;
            return score;
        }
        score.LineScore = lineCount == 1 ? 10 : lineCount * (10 * lineCount - 10);
        score.ComboScore = comboCount <= 0 ? 0 : 10 * comboCount + 10;
        score.Total = placedCount + score.LineScore + score.ComboScore;
        return score;
    }
};

} // namespace DrennGames
