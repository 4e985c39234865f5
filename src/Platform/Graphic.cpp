/*
 * Resolves state that drawables inherit: the group queries walk from a node up to its root and
 * combine the enabled groups they meet.
 */
#include "Platform/Graphic.h"

#include <algorithm>

#include "Platform/CanvasGroup.h"
#include "Platform/Image.h"

namespace Platform {

float Graphic::EffectiveAlpha() const { return color_.a * CanvasGroup::EffectiveAlpha(GetNode()); }

void Image::SetNativeSize()
{
    // Without a sprite or a node the size stays as it was.
    if (Sprite && GetNode()) GetNode()->SetSizeDelta(Sprite->Size);
}

float CanvasGroup::EffectiveAlpha(const Node* node)
{
    float alpha = 1.0f;
    for (const Node* n = node; n; n = n->Parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            alpha *= g->Alpha;
            if (g->IgnoreParentGroups) break;
        }
    }
    return alpha;
}

bool CanvasGroup::IsInteractable(const Node* node)
{
    for (const Node* n = node; n; n = n->Parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!g->Interactable) return false;
            if (g->IgnoreParentGroups) break;
        }
    }
    return true;
}

bool CanvasGroup::BlocksRaycastsAt(const Node* node)
{
    for (const Node* n = node; n; n = n->Parent()) {
        if (auto* g = n->GetComponent<CanvasGroup>(); g && g->Enabled()) {
            if (!g->BlocksRaycasts) return false;
            if (g->IgnoreParentGroups) break;
        }
    }
    return true;
}

} // namespace Platform
