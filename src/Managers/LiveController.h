#pragma once
// LiveController<T>: the one controller of kind T that is live in this run,
// as the application-wide managers see it. A scene controller sets itself
// when it becomes the live one and clears itself when it stops being it, so
// the managers reach the scene on screen through an interface they own and
// never include the scenes above them. A new Engine is a new run: a
// controller of the last one is forgotten.
#include "Platform/Engine.h"

namespace DrennGames::FrameWork {

template <typename T>
class LiveController {
public:
    // The live controller of this run, or null.
    static T* Live() { return State().controller; }
    static void SetLive(T* controller) { State().controller = controller; }
    // Clears only when `controller` is the live one.
    static void ClearLive(T* controller)
    {
        if (State().controller == controller) State().controller = nullptr;
    }

private:
    struct LiveState {
        int generation = -1;
        T* controller = nullptr;
    };
    static LiveState& State()
    {
        static LiveState state;
        if (state.generation != Platform::Engine::Generation()) {
            state.generation = Platform::Engine::Generation();
            state.controller = nullptr;
        }
        return state;
    }
};

} // namespace DrennGames::FrameWork
