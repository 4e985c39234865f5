#include "Frameworks/SceneBase/IGameSceneController.h"

#include "Platform/Engine.h"

namespace DrennGames::FrameWork {

namespace {
struct LiveState {
    int generation = -1;
    IGameSceneController* controller = nullptr;
};
// A new Engine is a new run: a controller of the last one is forgotten.
LiveState& State()
{
    static LiveState state;
    if (state.generation != Platform::Engine::Generation()) {
        state.generation = Platform::Engine::Generation();
        state.controller = nullptr;
    }
    return state;
}
} // namespace

IGameSceneController* IGameSceneController::Live() { return State().controller; }
void IGameSceneController::SetLive(IGameSceneController* controller) { State().controller = controller; }
void IGameSceneController::ClearLive(IGameSceneController* controller)
{
    if (State().controller == controller) State().controller = nullptr;
}

} // namespace DrennGames::FrameWork
