#pragma once
// HeadlessSession: one game scene (ClassicScene or LevelScene) on its own
// headless engine, with the game's text assets, stepped on the virtual clock.
// The owner sets up the managers the scene reads, then calls Start.
#include <cstdint>
#include <memory>
#include <string>
#include <utility>

#include "Core/Extensions.h"
#include "Platform/Engine.h"
#include "Rules/RoundSeed.h"
#include "Simulation/HeadlessAssetStore.h"

namespace DrennGames::Simulation {

template <class Scene>
struct HeadlessSession {
    static constexpr float FrameSeconds = 1.0f / 60.0f;

    std::unique_ptr<Platform::Engine> engine = std::make_unique<Platform::Engine>();
    Scene scene;

    HeadlessSession(const std::string& assetsRoot, uint64_t seed, std::shared_ptr<TextCache> texts = nullptr)
    {
        engine->SetResources(std::make_unique<HeadlessAssetStore>(assetsRoot, std::move(texts)));
        // Round n of this session is dealt from the seed and n; effects follow the seed too.
        RoundSeed::SetRunSeed(seed);
        Extensions::EffectsRandom().SetSeed(seed);
    }
    // Builds the scene under a fresh canvas and enables it, which starts the round.
    template <class... Options>
    void Start(const char* canvasName, Options&&... options)
    {
        Platform::Node* root = engine->CreateCanvas(canvasName, false);
        scene = Scene::Build(root, std::forward<Options>(options)...);
        root->SetActive(true);
    }
    bool IsOver() const { return scene.Controller->IsGameStateEnded; }
    bool IsWaitingForPlayer() const
    {
        return !IsOver() && !scene.Player->IsLockedInput() && !scene.Player->IsResolving();
    }
    // Frames until the round waits for the player again or is over.
    void Settle()
    {
        for (int frame = 0; frame < 6000 && !IsWaitingForPlayer() && !IsOver(); ++frame) engine->Step(FrameSeconds);
    }
    void Frames(int count)
    {
        for (int f = 0; f < count; ++f) engine->Step(FrameSeconds);
    }
};

} // namespace DrennGames::Simulation
