#pragma once
// IShapeSpawner: what a Shape tells the tray that offered it. The tray stops
// re-arranging its slots and draws the picked slot above the others.
#include "Platform/Node.h"

namespace DrennGames {

class Shape;

class IShapeSpawner {
public:
    virtual ~IShapeSpawner() = default;
    virtual void OnShapeSelected(Shape* selectedShape, Platform::Node* selectedShapeContainerTr) = 0;
};

} // namespace DrennGames
