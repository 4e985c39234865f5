#pragma once
// CanvasGroup: alpha and input switches for a whole subtree. Alpha multiplies
// with the groups above; Interactable false makes buttons below ignore clicks;
// BlocksRaycasts false lets pointer queries pass through the subtree.
// IgnoreParentGroups stops the walk upwards at this group.
#include "Platform/Component.h"

namespace Platform {

class CanvasGroup : public Cloneable<CanvasGroup> {
public:
    float Alpha = 1.0f;
    bool Interactable = true;
    bool BlocksRaycasts = true;
    bool IgnoreParentGroups = false;

    // Product of the enabled groups from node up (stopping at an ignoring one).
    static float EffectiveAlpha(const Node* node);
    static bool IsInteractable(const Node* node);
    static bool BlocksRaycastsAt(const Node* node);
};

} // namespace Platform
