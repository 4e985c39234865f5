#pragma once
// LevelEditBlockSelector: one palette button. It names what its brush
// paints: a normal block or a jewel of a colour, or a gear (bubble, ice,
// doll boxes, the lemon box, a rocket), and which picture it shows.
#include <functional>
#include <string>
#include <vector>

#include "Core/Enums.h"
#include "LevelEditor/EditorControls.h"

namespace DrennGames::LevelEditor {

// The enumeration's name of a gear type ("BoxLemon").
const char* GearTypeName(Defines::GearType gearType);

struct LevelEditBlockSelector {
    Defines::BlockType BlockTypeEnum = Defines::BlockType::Empty;
    Defines::BlockColor BlockColorEnum = Defines::BlockColor::None;
    Defines::GearType GearTypeEnum = Defines::GearType::None;
    LevelEditor::Button button;
    std::string icon; // sprite key of the button's picture; empty keeps the template's

    void AddListenerToButton(std::function<void()> action) { button.onClick.AddListener(std::move(action)); }
    // Sets the icon as the button is first shown.
    void SetIcon();
    // A short name for lists and scripts: "Normal Red", "Jewel Blue", "Gear BoxLemon".
    std::string Name() const;

    // The editor's palettes: blocks (normal and jewel colours) and gears (with
    // the ice coatings), in the order the panels show them.
    static std::vector<LevelEditBlockSelector> BlockPalette();
    static std::vector<LevelEditBlockSelector> GearPalette();
};

} // namespace DrennGames::LevelEditor
