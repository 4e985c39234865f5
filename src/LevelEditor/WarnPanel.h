#pragma once
// WarnPanel: the editor's confirm-or-cancel question. Anything may ask through
// the channel OnWarningPanelOpen(confirm, cancel, text); the panel shows the
// text until Confirm (its button or Return) or Cancel (its button or Escape)
// runs the pending actions of that kind. While it is open
// (IsEnableWarnPanel) the editor's keyboard shortcuts are off.
#include <functional>
#include <string>
#include <vector>

#include "LevelEditor/EditorControls.h"
#include "LevelEditor/EditorInput.h"
#include "Platform/Event.h"

namespace DrennGames::LevelEditor {

class WarnPanel {
public:
    using Action = std::function<void()>;
    static Platform::Event<Action, Action, const std::string&>& OnWarningPanelOpen()
    {
        static Platform::Event<Action, Action, const std::string&> channel;
        return channel;
    }
    static bool IsEnableWarnPanel;
    static void Ask(Action confirm, Action cancel, const std::string& text)
    {
        OnWarningPanelOpen().Invoke(std::move(confirm), std::move(cancel), text);
    }

    WarnPanel();
    ~WarnPanel();
    WarnPanel(const WarnPanel&) = delete;
    WarnPanel& operator=(const WarnPanel&) = delete;

    Panel warningPanelRectTr{{false}};
    Label tmpDesc;
    Button buttonConfirm;
    Button buttonCancel;

    void ButtonOnConfirm();
    void ButtonOnCancel();
    // Return confirms, Escape cancels (also with nothing pending: then they only close).
    void Update(const EditorInput& input);

private:
    void OnPanelOpen(Action confirm, Action cancel, const std::string& text);
    void Close();

    std::vector<Action> onClickedConfirm;
    std::vector<Action> onClickedCancel;
    int listenerId = 0;
};

} // namespace DrennGames::LevelEditor
