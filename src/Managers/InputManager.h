#pragma once
// InputManager: holds the input event system and applies the multi-touch
// setting (designer data) when it starts. Inst is set on wake and cleared on
// destroy. DisableTouch/EnableTouch switch pointer delivery to controls off
// and on; no game flow calls them, scene data may bind them to buttons.
#include "Platform/Component.h"
#include "Platform/Input.h"

namespace DrennGames::FrameWork {

class InputManager : public Platform::Component {
public:
    static InputManager* Inst;

    bool IsTouchAvailable = true;
    bool IsMultiTouchEnabled = false;
    Platform::Input* CurrentEventSystem = nullptr;

    void DisableTouch();
    void EnableTouch();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;
};

} // namespace DrennGames::FrameWork
