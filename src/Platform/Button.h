#pragma once
// Button: raises OnClick when a pointer goes down and up on it (or on a child
// without a handler of its own) while it is Interactable and every
// CanvasGroup above is interactable. Needs a raycast-target Graphic on its
// node or below to be hit. Keys and pads reach it through KeyFocus unless it
// is not Focusable (a dimmed backdrop that closes a panel, the round's own
// controls); MainAction marks where the focus starts on its panel.
#include "Platform/Component.h"
#include "Platform/Event.h"
#include "Platform/Input.h"

namespace Platform {

class Button : public Cloneable<Button>, public IPointerClickHandler {
public:
    Event<> OnClick;
    bool Interactable = true;
    bool Focusable = true;
    bool MainAction = false;

    bool IsInteractable() const;
    void OnPointerClick(const PointerEventData& data) override;
    // Same as a tap, for tests and scripted runs.
    void Click();
};

} // namespace Platform
