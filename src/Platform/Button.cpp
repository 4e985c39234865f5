/*
 * Pointer clicks and scripted ones both end in Click, which raises OnClick only while the button
 * is interactable.
 */
#include "Platform/Button.h"

#include "Platform/CanvasGroup.h"
#include "Platform/Engine.h"

namespace Platform {

bool Button::IsInteractable() const
{
    return Interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetNode());
}

void Button::OnPointerClick(const PointerEventData&) { Click(); }

void Button::Click()
{
    if (!IsInteractable()) return;
    OnClick.Invoke();
}

} // namespace Platform
