#pragma once
// FloatingElement: a pop-up placed at a world point and kept inside the
// screen horizontally. SetPosition moves it and marks it; on the next frame
// its left and right screen edges are measured and it is shifted right by
// what sticks out on the left or left by what sticks out on the right.
// The vertical position is never changed.
#include "Platform/Component.h"
#include "Platform/Vector.h"

namespace DrennGames::UI {

class FloatingElement : public Platform::Component {
public:
    void SetPosition(Platform::Vector3 worldPosition);
    bool IsPositionChanged() const { return isPositionChanged; }

    void LateUpdate() override;

private:
    bool isPositionChanged = false;
};

} // namespace DrennGames::UI
