#pragma once
// AchievementPanel: the mission keeper and display of the journey HUD. The
// keeping (counts, queries, the two static events OnUpdateCollect and
// OnUpdateScore, progress of a level in progress) is MissionState, which the
// rules see; this panel is what the HUD adds on top of it and what the HUD
// and the scene hold. Until the display is drawn, queued collect effects are
// handed to OnPlayCollectParticles (or to nobody).
#include "Contents/MissionState.h"

namespace DrennGames::UI {

class AchievementPanel : public MissionState {
public:
    using ParticleTask = MissionState::ParticleTask;
};

} // namespace DrennGames::UI
