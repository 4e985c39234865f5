#pragma once
// LandscapeLayout: a scene laid out side by side on a landscape screen
// (Platform::Camera::IsLandscape), from the portrait layout it was built in.
// Its nodes are put in groups; each group takes one half of the screen (its
// column) and a band of heights in it, keeps its portrait arrangement, and
// is centred in that band, grown up to its largest scale while it fits
// (never below 1, so a board's cells are never smaller than on a portrait
// screen of the same height).
// Only a node's anchors and scale change: its anchored position stays as
// built, so a tween that moves it (a bobbing logo, a sliding card) works in
// either layout. On a portrait screen every node is as built. The layout is
// chosen again whenever the screen's size changes, before that frame draws.
// Members are anchored at their parent's centre or stretched over it, and
// their parents span the canvas.
#include <vector>

#include "Platform/Component.h"
#include "Platform/Node.h"
#include "Platform/Vector.h"

namespace DrennGames::UI {

class LandscapeLayout : public Platform::Component {
public:
    enum class Column { Left, Right };
    struct Group {
        Column column = Column::Left;
        Platform::Rect portrait; // the group's bounds on the portrait canvas (origin at the centre)
        float bottom = -640.0f;  // the band of heights it takes in its column
        float top = 640.0f;
        float largestScale = 1.0f;
    };
    static constexpr float ColumnMargin = 24.0f; // canvas units kept free at a column's sides

    // The group's index, for Add.
    int AddGroup(const Group& group);
    // Adds a node to a group, with its anchors and scale as they are now (portrait).
    void Add(int group, Platform::Node* node);
    void Add(int group, std::initializer_list<Platform::Node*> nodes);

    bool IsLandscape() const { return landscape; }
    // The scale the group has in the layout in force.
    float ScaleOf(int group) const;
    // Lays the members out for the screen as it is now.
    void Apply();

    void OnEnable() override;
    void Update() override;

private:
    struct Member {
        Platform::NodeRef node;
        int group = 0;
        Platform::Vector2 position; // its pivot on the portrait canvas
        Platform::Vector2 anchorMin, anchorMax;
        Platform::Vector3 scale;
    };
    struct Placed {
        float scale = 1.0f;
        Platform::Vector2 centre; // where the portrait bounds' centre goes
    };
    Placed Place(const Group& group, float canvasWidth) const;

    std::vector<Group> groups;
    std::vector<Member> members;
    std::vector<float> scales;
    int appliedWidth = 0, appliedHeight = 0;
    bool landscape = false;
};

} // namespace DrennGames::UI
