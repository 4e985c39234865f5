#pragma once
// SaveFailureNotice: a short strip at the foot of the screen that says a save
// failed (UserDataManager::OnSaveFailed) and fades by itself. It catches no
// touch and stops nothing: play goes on while the game tries again.
#include <string>

#include "Platform/Component.h"
#include "Platform/Text.h"

namespace DrennGames::UI {

class SaveFailureNotice : public Platform::Component {
public:
    static constexpr float ShowSeconds = 3.0f;

    // A strip under `canvas`, hidden until a save fails.
    static SaveFailureNotice* Build(Platform::Node* canvas);

    void Show(const std::string& line);
    bool IsShowing() const;

    Platform::Node* strip = nullptr;
    Platform::Text* label = nullptr;

protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

private:
    int listenerId = 0;
    float secondsLeft = 0.0f;
};

} // namespace DrennGames::UI
