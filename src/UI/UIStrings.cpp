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
        {"house_ad_label", "AD"},
        {"house_ad_journey_title", "Journey mode"},
        {"house_ad_journey_body", "Missions, rockets and a new board every level."},
        {"house_ad_season_title", "A new season"},
        {"house_ad_season_body", "Fresh levels are waiting in Journey mode."},
        {"house_ad_rewarded_title", "Keep your round"},
        {"house_ad_rewarded_body", "Watch to the end to revive."},
        {"house_ad_reward_note", "Reward when the countdown ends"},
        {"house_ad_banner", "Plorrix Journey: play the missions!"},
        {"notify_permission_title", "Daily reminder"},
        {"notify_permission_body", "May Plorrix show you a reminder once a day?"},
        {"notify_permission_yes", "Allow"},
        {"notify_permission_no", "Not now"},
        {"title", "Plorrix"},
        {"push_1", "Your board is waiting. One more round?"},
        {"push_2", "A new day, a new best score. Come and play!"},
        {"push_3", "We miss you!"},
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
        {"quit_body_menu", "Your progress is saved and will be waiting for you."},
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
