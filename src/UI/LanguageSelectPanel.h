#pragma once
// LanguageSelectPanel: three language buttons (Korean, Japanese, English),
// each written in its own language, with a mark on the current one. Shown:
// the mark of the stored "LanguageCode" (none when unset). A button switches
// the language at once; every bound text of every scene follows.
#include "Platform/Component.h"

namespace Platform {
class Node;
}

namespace DrennGames::UI {

class LanguageSelectPanel : public Platform::Component {
public:
    Platform::Node* imageSelectedKO = nullptr;
    Platform::Node* imageSelectedJA = nullptr;
    Platform::Node* imageSelectedEN = nullptr;

    void OnEnable() override;
    // 0 Korean, 1 Japanese, 2 English.
    void ChangeLanguage(int languageCode);
    // Shown on top of the settings panel, closed by its close button or back.
    void EnablePanel();
    void DisablePanel();

private:
    void ShowMark(int languageCode);
};

} // namespace DrennGames::UI
