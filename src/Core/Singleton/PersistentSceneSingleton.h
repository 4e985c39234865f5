#pragma once
// PersistentSceneSingleton<T>: a scene-placed object that survives scene
// changes. On wake: when shutting down or when this object already holds an
// instance it destroys itself; otherwise it takes the T on its own node as
// its instance and keeps its root across scene changes. Instance: null when
// shutting down, the held instance while alive, otherwise the result of a
// scene search (not stored). Destruction or quit of the object that holds
// the instance sets the shutting-down flag and clears it.
// No type of the game derives from it; it is kept for scene data that does.
#include "Platform/Engine.h"

namespace DrennGames::FrameWork {

template <typename T>
class PersistentSceneSingleton : public Platform::Component {
public:
    static T* Instance()
    {
        State& s = GetState();
        if (s.shuttingDown) return nullptr;
        if (s.held) return s.held;
        return Platform::Engine::Current().FindObjectOfType<T>();
    }

    void Awake() override
    {
        State& s = GetState();
        if (s.shuttingDown || instance) {
            Platform::Node::Destroy(GetNode());
            return;
        }
        instance = GetComponent<T>();
        s.held = instance;
        node().DontDestroyOnLoad();
    }
    void OnDestroy() override { Release(); }
    void OnApplicationQuit() override { Release(); }

private:
    void Release()
    {
        if (!instance || instance != static_cast<T*>(this)) return;
        State& s = GetState();
        s.shuttingDown = true;
        if (s.held == instance) s.held = nullptr;
        instance = nullptr;
    }
    struct State {
        int generation = -1;
        bool shuttingDown = false;
        T* held = nullptr;
    };
    static State& GetState()
    {
        static State state;
        if (state.generation != Platform::Engine::Generation()) {
            state.generation = Platform::Engine::Generation();
            state.shuttingDown = false;
            state.held = nullptr;
        }
        return state;
    }
    T* instance = nullptr;
};

} // namespace DrennGames::FrameWork
