#include "EditorWindow/TestPlayStage.h"

#include <SDL.h>

#include "Managers/GameManager.h"
#include "Managers/ObjectPoolManager.h"
#include "Managers/UserDataManager.h"
#include "Platform/Application.h"
#include "Platform/Camera.h"
#include "Platform/Engine.h"
#include "Platform/Input.h"
#include "Platform/Preferences/MemoryPreferenceStore.h"
#include "Rules/ContentsServices.h"
#include "Scenes/SceneAssembly.h"
#include "Sdl/MixerAudio.h"
#include "Sdl/SdlResourceStore.h"
#include "Sdl/SdlSystem.h"

namespace DrennGames::LevelEditor::Window {

using FrameWork::GameManager;

TestPlayStage::TestPlayStage(SDL_Renderer* renderer, SDL_Surface* directSurface, const std::string& assetsRoot,
                             int width, int height)
    : width_(width), height_(height), assets_(assetsRoot)
{
    // Constructed last, this engine is the current one until it goes.
    engine_ = std::make_unique<Platform::Engine>();
    engine_->SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(assetsRoot));
    engine_->SetPreferences(std::make_unique<Platform::MemoryPreferenceStore>());
    engine_->App().SystemLanguage = Platform::Sdl::SdlSystem::PreferredLanguage();
    renderer_ = std::make_unique<Platform::Sdl::Renderer>(renderer, assetsRoot);
    if (directSurface) renderer_->UseDirectSurface(directSurface);
    Resize(width, height);
}

TestPlayStage::~TestPlayStage()
{
    // The game's pools go with its engine; the editor binds its own again.
    ContentsServices::ClearPool();
    renderer_.reset();
    engine_.reset();
}

void TestPlayStage::Start(const LevelData& level, int failedCount, int waveCount, bool withSound)
{
    Platform::Engine& engine = *engine_;
    if (withSound) {
        auto audio = std::make_unique<Platform::Sdl::MixerAudio>(assets_);
        if (audio->Open()) engine.SetAudio(std::move(audio));
    }
    FrameWork::SceneAssembly::BuildManagers(engine);
    // The managers a level scene asks for, as the start-up makes them; no
    // adverts, analytics or notifications in a test.
    FrameWork::UserDataManager::Instance()->Create();
    GameManager::Instance()->Create();
    FrameWork::ObjectPoolManager::Instance()->Create();
    if (FrameWork::UserDataManager* data = FrameWork::UserDataManager::Instance()) {
        // A player past the tutorial, on the level's own season and number.
        data->UserData.IsPlayedTutorial = true;
        data->UserData.IsUnLockedJourneyMode = true;
        data->UserData.Season = level.SeasonNumber;
        data->UserData.Level = level.LevelNumber;
    }
    GameManager::Instance()->SetLoadTargetLevelDataForced(level);
    GameManager::Instance()->SetLevelEditTestPlayMode(true, failedCount, waveCount);

    Platform::Node* root = engine.CreateCanvas("LevelScene", false);
    FrameWork::LevelSceneOptions options;
    options.GameHud = true;
    scene_ = FrameWork::LevelScene::Build(root, options);
    root->SetActive(true); // starts the target level
}

void TestPlayStage::Resize(int width, int height)
{
    width_ = std::max(width, 1);
    height_ = std::max(height, 1);
    // Portrait in any window: the test-play panel stands in the band beside it.
    viewport_ = Platform::Sdl::Renderer::FitPortraitViewport(width_, height_);
    engine_->App().SetScreenSize(viewport_.width, viewport_.height);
}

Platform::Vector2 TestPlayStage::WindowPixel(Platform::Vector3 world) const
{
    const Platform::Vector2 screen = engine_->MainCamera().WorldToScreenPoint(world);
    return {viewport_.x + screen.x, viewport_.y + (viewport_.height - screen.y)};
}

void TestPlayStage::HandleEvent(const SDL_Event& e)
{
    switch (e.type) {
    case SDL_KEYDOWN:
        if (e.key.keysym.scancode == SDL_SCANCODE_ESCAPE) finished_ = true;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEMOTION:
    case SDL_MOUSEBUTTONUP:
        // The editor's events already come in the drawing's pixels.
        mouse_.HandleEvent(e, viewport_, {1, 1}, {1, 1}, engine_->GetInput());
        break;
    case SDL_WINDOWEVENT:
        if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) Resize(e.window.data1, e.window.data2);
        break;
    default: break;
    }
}

void TestPlayStage::Frame(float dt)
{
    engine_->Step(dt);
    // The level's end: its banner and result stay a moment, then the editor comes back.
    if (scene_.Controller && scene_.Controller->IsGameStateEnded && endedFor_ < 0) endedFor_ = 0;
    if (endedFor_ >= 0 && (endedFor_ += dt) >= EndShowSeconds) finished_ = true;
    renderer_->Draw(*engine_, viewport_);
}

} // namespace DrennGames::LevelEditor::Window
