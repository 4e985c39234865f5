#pragma once
// The pool-object interface: a pooled display object (cell, shape, bubble,
// effect) that knows how to reset itself and go back to its pool.
namespace DrennGames::FrameWork {

class IPoolObject {
public:
    virtual ~IPoolObject() = default;
    // Resets the object and returns it to the object pool.
    virtual void Despawn() = 0;
};

} // namespace DrennGames::FrameWork
