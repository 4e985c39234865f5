#pragma once
// IGameSceneUIContext: what the HUD and the round-closing panels ask of the
// live game scene controller. The controller implements it and sets Inst
// while it is the live one (and clears it when it stops being it); the
// panels test Inst before every call, so they run without a scene (tests,
// screenshots) and never outlive a controller's turn.
#include "Core/Enums.h"
#include <string>

#include "Entities/Replay.h"

namespace DrennGames::UI {

class IGameSceneUIContext {
public:
    virtual ~IGameSceneUIContext() = default;

    static inline IGameSceneUIContext* Inst = nullptr;

    // Revive panel: the advert paid its reward / the countdown ran out.
    virtual void OnRevive() = 0;
    virtual void EnableResultWithGameOverEffect() = 0;
    // Result and pause panels.
    virtual void OnStartNewGame(bool isSendFailedEvent) = 0;
    virtual void ChangeSceneToMain() = 0;
    virtual Defines::EventType GetEventType() = 0;
    virtual bool IsSuccessUnlockJourneyMode() = 0;
    // The replay of the round that just ended and its file, for the result
    // panel's watch and share buttons; none where rounds are not recorded.
    virtual const Replay* LastReplay() const { return nullptr; }
    virtual std::string LastReplayFile() const { return {}; }
};

} // namespace DrennGames::UI
