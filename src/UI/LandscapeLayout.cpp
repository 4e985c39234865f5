/*
 * Moves registered nodes into side-by-side halves on a landscape screen and puts their recorded
 * values back on a portrait one. Groups are registered first, then nodes under the index AddGroup
 * returned. Add records each node's built position, anchors and scale, and Apply works from those
 * records, so running it again does not add one shift to another. Update runs Apply when the
 * screen size differs from the one last applied.
 */
#include "UI/LandscapeLayout.h"

#include <algorithm>

#include "Platform/Camera.h"
#include "Platform/Engine.h"

namespace DrennGames::UI {

using Platform::Vector2;

int LandscapeLayout::AddGroup(const Group& group)
{
    groups.push_back(group);
    scales.push_back(1.0f);
    return static_cast<int>(groups.size()) - 1;
}

void LandscapeLayout::Add(int group, Platform::Node* node)
{
    // A null node or an unknown group index is dropped silently, so a group must exist before its
    // members are added.
    if (!node || group < 0 || group >= static_cast<int>(groups.size())) return;
    members.push_back(
        {node->Ref(), group, node->LocalPosition().XY(), node->AnchorMin(), node->AnchorMax(), node->LocalScale()});
    // A member added after the layout was chosen takes it at once.
    if (landscape) appliedWidth = 0;
}

void LandscapeLayout::Add(int group, std::initializer_list<Platform::Node*> nodes)
{
    for (Platform::Node* node : nodes) Add(group, node);
}

float LandscapeLayout::ScaleOf(int group) const
{
    if (group < 0 || group >= static_cast<int>(scales.size())) return 1.0f;
    return scales[static_cast<size_t>(group)];
}

LandscapeLayout::Placed LandscapeLayout::Place(const Group& group, float canvasWidth) const
{
    const float columnWidth = canvasWidth * 0.5f;
    const float bandHeight = group.top - group.bottom;
    // The tightest limit wins. With a canvas 2000 wide, a 600 wide group allows (1000 - 48) / 600
    // = 1.59. A band of 1280 and a height of 1000 allow 1.28, so a largest scale of 1.4 ends as
    // 1.28.
    float scale = group.largestScale;
    if (group.portrait.width > 0) scale = std::min(scale, (columnWidth - 2.0f * ColumnMargin) / group.portrait.width);
    if (group.portrait.height > 0) scale = std::min(scale, bandHeight / group.portrait.height);
    const float side = group.column == Column::Left ? -1.0f : 1.0f;
    return {std::max(1.0f, scale), {side * columnWidth * 0.5f, (group.top + group.bottom) * 0.5f}};
}

void LandscapeLayout::Apply()
{
    const Platform::Camera& camera = node().GetEngine().MainCamera();
    appliedWidth = camera.ScreenWidth();
    appliedHeight = camera.ScreenHeight();
    const bool wide = camera.IsLandscape();
    if (!wide && !landscape) return; // portrait as built: nothing to put back
    landscape = wide;
    const float canvasWidth = Platform::Engine::ReferenceHeight * camera.Aspect();
    std::vector<Placed> placed;
    for (size_t g = 0; g < groups.size(); ++g) {
        placed.push_back(wide ? Place(groups[g], canvasWidth) : Placed{});
        scales[g] = placed.back().scale;
    }
    // Dead nodes go first, so the loop below can use Get() without a check.
    std::erase_if(members, [](const Member& m) { return !m.node.IsAlive(); });
    for (const Member& m : members) {
        Platform::Node* n = m.node.Get();
        if (!wide) {
            n->SetAnchors(m.anchorMin, m.anchorMax);
            n->SetLocalScale(m.scale);
            continue;
        }
        const Group& group = groups[static_cast<size_t>(m.group)];
        const Placed& at = placed[static_cast<size_t>(m.group)];
        // The offset from the group's centre grows with the scale. A member 100 right of that
        // centre, at scale 1.5 in a column centred on -500, goes to -350.
        const Vector2 target = at.centre + (m.position - group.portrait.Center()) * at.scale;
        const Vector2 shift = target - m.position;
        const Platform::Rect parent = n->Parent() ? n->Parent()->LocalRect() : Platform::Rect{};
        // Anchors are fractions of the parent, so the shift is divided by its size. A parent
        // without size gives no shift instead of a division by zero.
        const Vector2 byAnchor{parent.width > 0 ? shift.x / parent.width : 0.0f,
                               parent.height > 0 ? shift.y / parent.height : 0.0f};
        n->SetAnchors(m.anchorMin + byAnchor, m.anchorMax + byAnchor);
        n->SetLocalScale(m.scale * at.scale);
    }
}

void LandscapeLayout::OnEnable() { Apply(); }

void LandscapeLayout::Update()
{
    const Platform::Camera& camera = node().GetEngine().MainCamera();
    if (camera.ScreenWidth() != appliedWidth || camera.ScreenHeight() != appliedHeight) Apply();
}

} // namespace DrennGames::UI
