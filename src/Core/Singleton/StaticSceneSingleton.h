#pragma once
// StaticSceneSingleton<T>: a controller placed in a scene, one per type.
// On wake it stores itself as T's instance (replacing any earlier one) and
// runs Initialize. Instance: under T's lock, the stored instance, else an
// active T found in the scenes (stored), else the error
// "Static Scene Singleton: T Is Not Exist !" (std::runtime_error; the letter
// T as the game has always written it). IsExist tests the stored instance
// only. Destruction clears it; quitting runs OnApplicationQuitBefore and
// clears it. A controller on a merely deactivated root keeps its instance.
// Derived classes that override Awake, OnDestroy or OnApplicationQuit call
// the base.
#include <mutex>
#include <stdexcept>

#include "Platform/Engine.h"

namespace DrennGames::FrameWork {

template <typename T>
class StaticSceneSingleton : public Platform::Component {
public:
    static constexpr const char* NotExistMessage = "Static Scene Singleton: T Is Not Exist !";

    static T* Instance()
    {
        State& s = GetState();
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        if (!s.instance) s.instance = Platform::Engine::Current().FindObjectOfType<T>();
        if (!s.instance) throw std::runtime_error(NotExistMessage);
        return s.instance;
    }

    static bool IsExist() { return GetState().instance != nullptr; }

    virtual void Initialize() {}
    virtual void OnApplicationQuitBefore() {}

    void Awake() override
    {
        GetState().instance = static_cast<T*>(this);
        Initialize();
    }
    void OnDestroy() override
    {
        State& s = GetState();
        if (s.instance == this) s.instance = nullptr;
    }
    void OnApplicationQuit() override
    {
        OnApplicationQuitBefore();
        State& s = GetState();
        if (s.instance == this) s.instance = nullptr;
    }

private:
    struct State {
        int generation = -1;
        T* instance = nullptr;
        std::recursive_mutex lock;
    };
    static State& GetState()
    {
        static State state;
        if (state.generation != Platform::Engine::Generation()) {
            state.generation = Platform::Engine::Generation();
            state.instance = nullptr;
        }
        return state;
    }
};

} // namespace DrennGames::FrameWork
