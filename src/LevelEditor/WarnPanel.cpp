/*
 * Collects the actions of asked questions and settles them together on one answer. OnPanelOpen
 * appends to two lists, so a question asked while another is open replaces the text but keeps the
 * earlier actions. Either answer closes the panel, drops the other list and runs its own.
 */
#include "LevelEditor/WarnPanel.h"

namespace DrennGames::LevelEditor {

bool WarnPanel::IsEnableWarnPanel = false;

WarnPanel::WarnPanel()
{
    IsEnableWarnPanel = false;
    listenerId = OnWarningPanelOpen().AddListener([this](Action confirm, Action cancel, const std::string& text) {
        OnPanelOpen(std::move(confirm), std::move(cancel), text);
    });
    buttonConfirm.onClick.AddListener([this] { ButtonOnConfirm(); });
    buttonCancel.onClick.AddListener([this] { ButtonOnCancel(); });
}

WarnPanel::~WarnPanel()
{
    // The listener holds this panel's address, so it must go before the panel does.
    OnWarningPanelOpen().RemoveListener(listenerId);
    IsEnableWarnPanel = false;
}

void WarnPanel::OnPanelOpen(Action confirm, Action cancel, const std::string& text)
{
    if (confirm) onClickedConfirm.push_back(std::move(confirm));
    if (cancel) onClickedCancel.push_back(std::move(cancel));
    tmpDesc.text = text;
    IsEnableWarnPanel = true;
    warningPanelRectTr.shown = true;
}

void WarnPanel::Close()
{
    onClickedConfirm.clear();
    onClickedCancel.clear();
    warningPanelRectTr.shown = false;
    IsEnableWarnPanel = false;
}

void WarnPanel::ButtonOnConfirm()
{
    // Taken out first: an action may ask the next question.
    const auto actions = std::move(onClickedConfirm);
    Close();
    // If an action throws, the ones after it are lost, but the panel is already closed.
    for (const auto& a : actions) a();
}

void WarnPanel::ButtonOnCancel()
{
    const auto actions = std::move(onClickedCancel);
    Close();
    for (const auto& a : actions) a();
}

void WarnPanel::Update(const EditorInput& input)
{
    if (!IsEnableWarnPanel) return;
    if (input.GetKeyDown(EditorKey::Return))
        ButtonOnConfirm();
    else if (input.GetKeyDown(EditorKey::Escape))
        ButtonOnCancel();
}

} // namespace DrennGames::LevelEditor
