#pragma once
// DrawList: what the renderer draws this frame, in draw order. Walks the
// active roots depth first (a node before its children, siblings in order)
// and lists every enabled Image, Text and ParticleEmitter with its world
// transform, rectangle and the alpha of the canvas groups above it. The SDL
// backend draws exactly this list; headless runs can inspect it.
#include <vector>

#include "Platform/Node.h"

namespace Platform {

class Engine;
class Image;
class Text;
class ParticleEmitter;

struct DrawItem {
    const Node* node = nullptr;
    const Image* image = nullptr; // exactly one of the three is set
    const Text* text = nullptr;
    const ParticleEmitter* particles = nullptr;
    Matrix2D world;          // own space -> world
    Rect rect;               // own space
    float groupAlpha = 1.0f; // product of the canvas groups above
};

void BuildDrawList(const Engine& engine, std::vector<DrawItem>& out);

} // namespace Platform
