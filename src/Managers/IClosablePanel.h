#pragma once
// The closable-panel interface: what a panel on the game manager's stack
// tells the back button. Panels without it are simply popped and hidden.
// The journey panel is closed by the main scene controller in its own way;
// the result panels take the press themselves and leave the stack alone.
namespace DrennGames::FrameWork {

class IClosablePanel {
public:
    enum class BackButtonRole { Close, JourneyPanel, HandledByPanel };

    virtual ~IClosablePanel() = default;
    virtual BackButtonRole GetBackButtonRole() const { return BackButtonRole::Close; }
    // Called for HandledByPanel while the panel is on top.
    virtual void OnPressedBackButton() {}
};

} // namespace DrennGames::FrameWork
