#pragma once
// SaveFailureNotice: a short strip at the foot of the screen that says a save
// failed (UserDataManager::OnSaveFailed), or that save data was repaired and
// where its copy is kept (UserDataManager::OnDataRepaired, in the player's
// language), and goes by itself. It catches no touch and stops nothing: play
// goes on while the game tries again.
#include <string>

#include "Platform/Component.h"
#include "Platform/Text.h"

namespace DrennGames::UI {

class SaveFailureNotice : public Platform::Component {
public:
    static constexpr float ShowSeconds = 3.0f;
    // A path to read takes longer.
    static constexpr float RepairShowSeconds = 8.0f;

    // A strip under `canvas`, hidden until a save fails.
    static SaveFailureNotice* Build(Platform::Node* canvas);

    void Show(const std::string& line);
    void ShowRepaired(const std::string& text);
    bool IsShowing() const;
    bool IsShowingRepaired() const;

    Platform::Node* strip = nullptr;
    Platform::Text* label = nullptr;
    Platform::Node* repairStrip = nullptr;
    Platform::Text* repairLabel = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int listenerId = 0;
    int repairListenerId = 0;
    float secondsLeft = 0.0f;
    float repairSecondsLeft = 0.0f;
};

} // namespace DrennGames::UI
