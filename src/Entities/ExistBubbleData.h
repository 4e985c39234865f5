#pragma once
// The cell under a bubble, as saved.
#include <nlohmann/json_fwd.hpp>

namespace DrennGames {

struct ExistBubbleData {
    int Row = 0;
    int Column = 0;

    static ExistBubbleData CreateBubbleData(int row, int column) { return ExistBubbleData{row, column}; }

    bool operator==(const ExistBubbleData&) const = default;
};

void WriteJson(nlohmann::ordered_json& out, const ExistBubbleData& value);
void ReadJson(const nlohmann::json& in, ExistBubbleData& value);

} // namespace DrennGames
