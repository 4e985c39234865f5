#pragma once
// Small helpers shared by the HUD and the panels: sounds and the game
// manager's closable stack, each a no-op when its manager is absent
// (tests, screenshots, scenes torn down on quit).
#include "Core/Enums.h"

namespace Platform {
class Node;
}

namespace DrennGames::UI::Support {

void PlaySound(Defines::SoundKey key);
void PushClosable(Platform::Node* panel);
void PopClosable();
void LockBackButton();
void UnlockBackButton();
// The panel on top of the closable stack, or null.
Platform::Node* TopClosable();
// An interstitial, when the pacing allows one.
void ShowInterstitialAdWithDelay();
// Shows or hides a node the builder may have left out (null: nothing to do).
void SetActive(Platform::Node* node, bool active);

} // namespace DrennGames::UI::Support
