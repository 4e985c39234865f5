#pragma once
// The HUD as the game builds it, on the virtual clock, with a recording game
// scene controller, a sound manager that knows every clip and, on request,
// the game and advertising managers.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "Core/Extensions.h"
#include "Managers/GameManager.h"
#include "Managers/SoundManager.h"
#include "Platform/Audio.h"
#include "Platform/Camera.h"
#include "Platform/Engine.h"
#include "Platform/Input.h"
#include "Platform/Resources.h"
#include "UI/ClearedPanel.h"
#include "UI/GamePlayUI.h"
#include "UI/GamePlayUIBuilder.h"
#include "UI/IGameSceneUIContext.h"
#include "UI/RatePanel.h"
#include "UI/ResultPanel.h"
#include "UI/RevivePanel.h"

namespace HudTest {

using namespace DrennGames;
using namespace DrennGames::UI;

// Counts what the panels asked of the controller.
struct RecordingController : IGameSceneUIContext {
    int revives = 0, results = 0, newGames = 0, toMain = 0, eventQueries = 0, unlockQueries = 0;
    Defines::EventType eventType = Defines::EventType::None;
    bool unlocks = false;
    std::vector<bool> newGameFailedFlags;
    void OnRevive() override { ++revives; }
    void EnableResultWithGameOverEffect() override { ++results; }
    void OnStartNewGame(bool isSendFailedEvent) override
    {
        ++newGames;
        newGameFailedFlags.push_back(isSendFailedEvent);
    }
    void ChangeSceneToMain() override { ++toMain; }
    Defines::EventType GetEventType() override
    {
        ++eventQueries;
        return eventType;
    }
    bool IsSuccessUnlockJourneyMode() override
    {
        ++unlockQueries;
        return unlocks;
    }
};

class HudFixture : public ::testing::Test {
protected:
    float Dt = 0.01f; // frame time; a test may take finer frames

    Platform::Engine engine;
    RecordingController controller;
    GamePlayUIBuilder::Parts parts;
    GamePlayUI* ui = nullptr;

    void SetUp() override
    {
        engine.SetResources(std::make_unique<Platform::FileResourceStore>(std::string(PLORRIX_SOURCE_DIR) + "/assets"));
        Platform::Node* soundRoot = engine.CreateRoot("Sound", false);
        auto* sound = soundRoot->AddComponent<FrameWork::SoundManager>();
        for (int k = 1; k < Defines::SoundKeyCount; ++k)
            sound->AddClip(Extensions::ToStringEx(static_cast<Defines::SoundKey>(k)));
        soundRoot->SetActive(true);
        Platform::Node* canvas = engine.CreateCanvas("Game");
        parts = GamePlayUIBuilder::Build(engine, canvas);
        ui = parts.ui;
        ui->Initialize();
        IGameSceneUIContext::Inst = &controller;
    }
    void TearDown() override
    {
        if (IGameSceneUIContext::Inst == &controller) IGameSceneUIContext::Inst = nullptr;
    }

    // Steps the clock by `seconds` in frames of Dt.
    void Run(float seconds)
    {
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) engine.Step(Dt);
    }
    // Runs until `done` or `limit` seconds; returns the time it took.
    template <typename F>
    float RunUntil(F done, float limit = 20.0f)
    {
        float t = 0;
        while (!done() && t < limit) {
            engine.Step(Dt);
            t += Dt;
        }
        return t;
    }

    int Heard(Defines::SoundKey key) const
    {
        const auto& heard = engine.HeadlessAudioBackend()->Heard;
        return static_cast<int>(std::count(heard.begin(), heard.end(), Extensions::ToStringEx(key)));
    }

    // A tap at the centre of a node, through the pointer events.
    void Tap(Platform::Node* node)
    {
        const Platform::Vector3 world = node->Position();
        const Platform::Vector2 screen = engine.MainCamera().WorldToScreenPoint(world);
        engine.GetInput().PointerDown(0, screen);
        engine.Step(Dt);
        engine.GetInput().PointerUp(0, screen);
        engine.Step(Dt);
    }

    FrameWork::GameManager* StartGameManager()
    {
        FrameWork::GameManager* manager = FrameWork::GameManager::Instance();
        engine.Step(Dt); // its first frame unlocks the back key
        return manager;
    }
};

inline std::string SpriteKey(const Platform::Image* image)
{
    return image && image->Sprite ? image->Sprite->Key : std::string();
}

} // namespace HudTest
