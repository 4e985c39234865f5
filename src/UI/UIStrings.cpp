#include "UI/UIStrings.h"

#include <map>

namespace DrennGames::UI {

namespace {
struct State {
    UIStrings::Provider provider;
    int languageIndex = -1;
};
State& GetState()
{
    static State state;
    return state;
}

const std::map<std::string, std::string>& EnglishTable()
{
    static const std::map<std::string, std::string> table{
        {"combo_prefix", "COMBO "},
        {"combo_label", "COMBO"},
        {"score", "SCORE"},
        {"best_score", "BEST"},
        {"no_space_left", "No space left!"},
        {"level_caption", "Level {0}"},
        {"pause_title", "Paused"},
        {"pause_resume", "Resume"},
        {"pause_retry", "Restart"},
        {"pause_home", "Home"},
        {"quit_title", "Leave the game?"},
        {"quit_body", "Your round is saved and will be waiting for you."},
        {"quit_yes", "Quit"},
        {"quit_no", "Keep playing"},
        {"revive_title", "Continue?"},
        {"revive_body", "Watch an ad to get new pieces and keep your score."},
        {"revive_button", "Revive"},
        {"result_score", "SCORE"},
        {"result_best", "BEST"},
        {"result_new_record", "NEW RECORD!"},
        {"result_home", "Home"},
        {"result_retry", "Retry"},
        {"result_tap_to_skip", "Tap to skip"},
        {"journey_unlocked", "Journey mode unlocked!"},
        {"cleared_title", "Mission complete!"},
        {"rate_title", "Enjoying Plorrix?"},
        {"rate_body", "Tap a star to rate the game."},
        {"rate_button", "Rate"},
        {"rate_comment_title", "Tell us more"},
        {"rate_comment_body", "What would make the game better for you?"},
        {"rate_submit", "Send"},
        {"rate_thanks_title", "Thank you!"},
        {"rate_thanks_body", "Your feedback helps us make the game better."},
        {"ok", "OK"},
        {"mission_title", "Mission"},
        {"mission_score", "SCORE"},
        {"mission_reach", "Reach the score"},
        {"mission_collect", "Collect them all"},
        {"level_failed", "So close! Try again."},
        {"result_next", "Next"},
        {"journey_play", "Level {0}"},
        {"journey_time_left", "Time left: {0}d {1}h"},
        {"journey_sub_description", "Clear a level to reveal the next piece"},
        {"journey_all_complete", "Picture complete!"},
        {"journey_gallery", "Gallery"},
        {"journey_gallery_description", "Every season's picture, once you have finished it"},
        {"collect_locked", "Locked"},
        {"collect_current_journey", "Playing now"},
        {"ArtName", "Journey"},
        {"season1_title", "Sunny Meadow"},
        {"season2_title", "Ocean Dive"},
        {"season3_title", "Candy Hills"},
        {"season4_title", "Starry Night"},
        {"season5_title", "Autumn Forest"},
        {"season6_title", "Snow Castle"},
        {"season1_art", "A bright meadow under a smiling sun."},
        {"season2_art", "Fish and bubbles in the deep blue sea."},
        {"season3_art", "Hills of sweets beneath a pink sky."},
        {"season4_art", "A quiet night full of stars and a moon."},
        {"season5_art", "Red and orange trees on a windy day."},
        {"season6_art", "A castle of ice on a snowy mountain."},
    };
    return table;
}
} // namespace

std::optional<std::string> UIStrings::English(const std::string& tag)
{
    const auto& table = EnglishTable();
    const auto it = table.find(tag);
    if (it == table.end()) return std::nullopt;
    return it->second;
}

std::string UIStrings::Get(const std::string& tag)
{
    if (tag.empty()) return {};
    const State& s = GetState();
    if (s.provider)
        if (auto text = s.provider(tag)) return *text;
    if (auto text = English(tag)) return *text;
    return tag + ": Unknown";
}

std::string UIStrings::Format(const std::string& tag, const std::string& value)
{
    std::string text = Get(tag);
    for (auto at = text.find("{0}"); at != std::string::npos; at = text.find("{0}", at + value.size()))
        text.replace(at, 3, value);
    return text;
}

int UIStrings::LanguageIndex() { return GetState().languageIndex < 0 ? 2 : GetState().languageIndex; }
void UIStrings::SetProvider(Provider provider) { GetState().provider = std::move(provider); }
void UIStrings::SetLanguageIndex(int index) { GetState().languageIndex = index; }

} // namespace DrennGames::UI
