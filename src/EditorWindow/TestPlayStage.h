#pragma once
// TestPlayStage: the edited level played in the editor's window with the
// game's own journey level scene (LevelScene with the game's HUD, effects
// and sounds), as the game would play it.
//
// It runs in an engine of its own with a save store in memory: nothing of a
// test play reaches a file or the player's save data, and the editor's
// engine is left alone while it runs (it is not stepped). The game manager
// gets the level as its forced target together with the test settings
// (failed count, first wave); the level scene reads them when it starts.
//
// Input: the left mouse button is the first touch, in the game's viewport
// (the 720x1280 canvas fitted into the window), through the game window's MouseTouch.
// Escape ends the test; so does the level's end (a clear or a failure)
// once its banner and result have had EndShowSeconds on screen.
#include <memory>
#include <string>

#include "Entities/LevelData.h"
#include "Scenes/LevelScene.h"
#include "Sdl/MouseTouch.h"
#include "Sdl/Renderer.h"

struct SDL_Renderer;
struct SDL_Surface;
union SDL_Event;

namespace Platform {
class Engine;
}

namespace DrennGames::LevelEditor::Window {

class TestPlayStage {
public:
    static constexpr float EndShowSeconds = 2.5f;

    TestPlayStage(SDL_Renderer* renderer, SDL_Surface* directSurface, const std::string& assetsRoot, int width,
                  int height);
    ~TestPlayStage();
    TestPlayStage(const TestPlayStage&) = delete;
    TestPlayStage& operator=(const TestPlayStage&) = delete;

    // Builds the game around a copy of `level` and starts it; with sound, the
    // game's sounds and music play when an audio device opens.
    void Start(const LevelData& level, int failedCount, int waveCount, bool withSound = false);

    void Resize(int width, int height);
    void HandleEvent(const SDL_Event& event);
    // One frame of the game (dt seconds), drawn into the whole output.
    void Frame(float dt);
    bool Finished() const { return finished_; }
    void Finish() { finished_ = true; }

    const Platform::Sdl::Viewport& GameViewport() const { return viewport_; }
    // The output pixel showing a world point of the game.
    Platform::Vector2 WindowPixel(Platform::Vector3 world) const;
    Platform::Engine& Engine() { return *engine_; }
    FrameWork::LevelScene& Scene() { return scene_; }

private:
    std::unique_ptr<Platform::Engine> engine_;
    std::unique_ptr<Platform::Sdl::Renderer> renderer_;
    FrameWork::LevelScene scene_;
    Platform::Sdl::Viewport viewport_;
    int width_, height_;
    Platform::Sdl::MouseTouch mouse_;
    float endedFor_ = -1;
    bool finished_ = false;
    std::string assets_;
};

} // namespace DrennGames::LevelEditor::Window
