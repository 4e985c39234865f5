#pragma once
// DynamicSingleton<T>: an application-wide manager created on first use.
// Instance: null once shutting down; otherwise, under T's lock, the stored
// live instance, else an active T found in the loaded scenes (no
// OnInitialize for it), else a new holder "<T> (Singleton)" kept across
// scene changes with a new T whose OnInitialize runs. Quitting runs
// OnApplicationQuitBefore and sets the shutting-down flag; destruction sets
// the flag and runs OnRelease. From then on the singleton is absent for the
// rest of the run (a new Engine starts a new run).
// Derived classes that override OnDestroy or OnApplicationQuit call the base.
#include <mutex>

#include "Core/Singleton/SingletonSupport.h"
#include "Platform/Engine.h"

namespace DrennGames::FrameWork {

template <typename T>
class DynamicSingleton : public Platform::Component {
public:
    static T* Instance()
    {
        State& s = GetState();
        if (s.shuttingDown) return nullptr;
        std::lock_guard<std::recursive_mutex> lock(s.lock);
        if (!s.instance) {
            Platform::Engine& engine = Platform::Engine::Current();
            s.instance = engine.FindObjectOfType<T>();
            if (!s.instance) {
                Platform::Node* holder = engine.CreateRoot(SingletonSupport::TypeName(typeid(T)) + " (Singleton)");
                holder->DontDestroyOnLoad();
                T* created = holder->AddComponent<T>();
                s.instance = created;
                engine.Guard(holder, "OnInitialize", [created] { created->OnInitialize(); });
            }
        }
        return s.instance;
    }

    static bool IsExist()
    {
        const State& s = GetState();
        return !s.shuttingDown && s.instance != nullptr;
    }

    bool IsInitialized() const { return isInitialized; }

    virtual void OnInitialize() { isInitialized = true; }
    virtual void OnApplicationQuitBefore() {}
    // Forgets the stored instance and destroys the component.
    virtual void ReleaseSingleton()
    {
        State& s = GetState();
        if (s.instance == this) s.instance = nullptr;
        Platform::Component::Destroy(this);
    }
    // Does nothing; `T::Instance()->Create()` only forces creation.
    virtual void Create() {}
    virtual void OnRelease() {}

    void OnApplicationQuit() override
    {
        OnApplicationQuitBefore();
        GetState().shuttingDown = true;
    }
    void OnDestroy() override
    {
        State& s = GetState();
        s.shuttingDown = true;
        if (s.instance == this) s.instance = nullptr; // never read again: the flag is set
        OnRelease();
    }

private:
    struct State {
        int generation = -1;
        bool shuttingDown = false;
        T* instance = nullptr;
        std::recursive_mutex lock;
    };
    static State& GetState()
    {
        static State state;
        if (state.generation != Platform::Engine::Generation()) {
            state.generation = Platform::Engine::Generation();
            state.shuttingDown = false;
            state.instance = nullptr;
        }
        return state;
    }
    bool isInitialized = false;
};

} // namespace DrennGames::FrameWork
