/*
 * Flattens the node tree into draw items, passing each node's world matrix and group alpha down to
 * its children. The items hold bare pointers into the tree, so the list must be used before those
 * nodes or components are freed.
 */
#include "Platform/DrawList.h"

#include "Platform/CanvasGroup.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Text.h"

namespace Platform {

namespace {
void Walk(const Node& n, const Matrix2D& parentWorld, float parentAlpha, std::vector<DrawItem>& out)
{
    // Returning here skips the whole subtree.
    if (!n.ActiveInHierarchy() || n.IsDestroyed()) return;
    const Matrix2D world = parentWorld * n.LocalMatrix();
    float alpha = parentAlpha;
    // Under a parent alpha of 0.5, a group of 0.5 gives 0.25, or 0.5 if it ignores its parents.
    if (auto* g = n.GetComponent<CanvasGroup>(); g && g->Enabled())
        alpha = g->IgnoreParentGroups ? g->Alpha : alpha * g->Alpha;
    const Rect rect = n.LocalRect();
    for (int i = 0; i < n.ComponentCount(); ++i) {
        const Component* c = n.ComponentAt(i);
        if (!c->IsActiveAndEnabled()) continue;
        DrawItem item{&n, nullptr, nullptr, nullptr, world, rect, alpha};
        if (auto* img = dynamic_cast<const Image*>(c))
            item.image = img;
        else if (auto* txt = dynamic_cast<const Text*>(c))
            item.text = txt;
        else if (auto* ps = dynamic_cast<const ParticleEmitter*>(c))
            item.particles = ps;
        else
            continue;
        out.push_back(item);
    }
    for (int i = 0; i < n.ChildCount(); ++i) Walk(*n.Child(i), world, alpha, out);
}
} // namespace

void BuildDrawList(const Engine& engine, std::vector<DrawItem>& out)
{
    // The caller's vector is emptied and refilled, so nothing from an earlier call remains.
    out.clear();
    for (const Node* root : engine.Roots()) Walk(*root, Matrix2D{}, 1.0f, out);
}

} // namespace Platform
