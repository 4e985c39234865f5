#pragma once
// SettingsPanelBuilder: lays out the settings panel (inside a card of the
// caller: the HUD's sliding pause body, or the menu's own screen panel) and
// the language panel, in code like every other screen.
namespace Platform {
class Node;
}

namespace DrennGames::UI {

class LanguageSelectPanel;
class SettingsPanel;

struct SettingsPanelBuilder {
    // The card size the settings need; retry and home only in a game.
    static constexpr float CardWidth = 560.0f;
    // As tall as the rows take, with about 45 units under the last one.
    static float CardHeight(bool inGame) { return inGame ? 970.0f : 850.0f; }
    static constexpr float TopMargin = 85.0f;

    // Switches, language, contact, terms / privacy / consent and, in a game,
    // retry and home, under `card`. The panel component goes on `card`.
    static SettingsPanel* BuildBody(Platform::Node* card, bool inGame);
    // A full-screen language panel under `parent`, hidden.
    static LanguageSelectPanel* BuildLanguagePanel(Platform::Node* parent);
    // The menu's settings panel: a screen panel with its card and its own
    // language panel; hidden; pushed on the closable stack when shown.
    static SettingsPanel* BuildMenuPanel(Platform::Node* root);
    static void ShowMenuPanel(SettingsPanel* panel);
};

} // namespace DrennGames::UI
