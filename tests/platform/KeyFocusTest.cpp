// Buttons reached by keys: the focus starts on the main action of what is
// on top, arrows go to the nearest button that way, Tab in reading order,
// Enter presses, a panel over buttons takes them out of reach, the mouse
// hides the ring and Escape is left to the back key.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Input.h"

using namespace Platform;

namespace {

// A menu of five buttons:      Top
//                           Left   Right
//                              Play (main action)
//                              Wide
struct Menu : ::testing::Test {
    Engine engine;
    // Members are initialised in the order they are declared, so the engine must stay above the
    // canvas it creates.
    Node* canvas = engine.CreateCanvas("Canvas");
    std::map<std::string, Button*> buttons;
    std::vector<std::string> clicked;

    void SetUp() override
    {
        Add(canvas, "Top", {0, 400}, {120, 120});
        Add(canvas, "Left", {-200, 150}, {200, 100});
        Add(canvas, "Right", {200, 170}, {200, 100});
        Add(canvas, "Play", {0, -100}, {400, 150})->MainAction = true;
        Add(canvas, "Wide", {0, -400}, {600, 100});
        engine.Step(0.016f);
    }
    // Makes a child with an image and a button, and files the button under its name. Positions are
    // of the centre, measured from the parent's centre with y upwards: Left spans x -300 to -100
    // and y 100 to 200.
    Button* Add(Node* parent, const std::string& name, Vector2 at, Vector2 size)
    {
        Node* n = parent->CreateChild(name);
        n->SetAnchoredPosition(at);
        n->SetSizeDelta(size);
        n->AddComponent<Image>();
        auto* button = n->AddComponent<Button>();
        // The name is captured by value because the listener outlives this call; each press adds
        // one entry to `clicked`, in order.
        button->OnClick.AddListener([this, name] { clicked.push_back(name); });
        buttons[name] = button;
        return button;
    }
    // Sends the key and steps one frame, so that checks after it see the settled focus. The result
    // is whether the input took the key, not whether the focus moved.
    bool Press(Key key, bool shift = false)
    {
        const bool taken = engine.GetInput().KeyDown({key, shift});
        engine.Step(0.016f);
        return taken;
    }
    std::string Focused()
    {
        const Button* b = engine.GetInput().Focus().Focused();
        return b ? b->GetNode()->Name() : "-";
    }
    bool Ring() { return engine.GetInput().Focus().RingShown(); }
};

TEST_F(Menu, TheFirstKeyShowsTheRingOnTheMainActionWithoutMovingOrPressing)
{
    EXPECT_FALSE(Ring());
    for (Key key : {Key::Enter, Key::Down, Key::Tab}) {
        // Hiding the ring makes each key of the loop a first key again, so Enter, Down and Tab are
        // each seen only to show the ring.
        engine.GetInput().Focus().HideRing();
        EXPECT_TRUE(Press(key));
        EXPECT_TRUE(Ring());
        EXPECT_EQ(Focused(), "Play");
    }
    EXPECT_TRUE(clicked.empty());
    // With the ring shown the same Enter now presses, and so does Space: two entries of Play.
    EXPECT_TRUE(Press(Key::Enter));
    EXPECT_TRUE(Press(Key::Space));
    EXPECT_EQ(clicked, (std::vector<std::string>{"Play", "Play"}));
}

TEST_F(Menu, ArrowsGoToTheNearestButtonThatWay)
{
    // The first key only shows the ring on Play; the steps below start from there.
    Press(Key::Tab);
    struct Step {
        Key key;
        const char* to;
    };
    // Up from Play: Left's edge is the nearest that way (Top is further, Right's edge a little).
    for (const Step& s :
         {Step{Key::Up, "Left"}, Step{Key::Right, "Right"}, Step{Key::Right, "Right"}, Step{Key::Up, "Top"},
          Step{Key::Up, "Top"}, Step{Key::Down, "Right"}, Step{Key::Left, "Left"}, Step{Key::Down, "Play"},
          Step{Key::Down, "Wide"}, Step{Key::Down, "Wide"}, Step{Key::Left, "Wide"}}) {
        EXPECT_TRUE(Press(s.key)) << "taken even where nothing lies that way";
        EXPECT_EQ(Focused(), s.to);
    }
}

TEST_F(Menu, TabGoesInReadingOrderAndWraps)
{
    // Shows the ring on Play, so the five presses after it walk from Play through the whole menu
    // once.
    Press(Key::Tab);
    std::vector<std::string> order;
    for (int i = 0; i < 5; ++i) {
        Press(Key::Tab);
        order.push_back(Focused());
    }
    // Left and Right share a row (20 units apart); Play wraps round to itself.
    EXPECT_EQ(order, (std::vector<std::string>{"Wide", "Top", "Left", "Right", "Play"}));
    // Shift turns the order round: from Play back to Right.
    Press(Key::Tab, true);
    EXPECT_EQ(Focused(), "Right");
}

TEST_F(Menu, APanelOnTopTakesTheFocusAndGivesItBackWhenItCloses)
{
    Press(Key::Tab);
    Press(Key::Up);
    ASSERT_EQ(Focused(), "Left");
    // A dimmed panel over the whole menu, with two buttons of its own.
    Node* panel = canvas->CreateChild("Panel");
    panel->Stretch();
    panel->AddComponent<Image>();
    Add(panel, "No", {-120, 0}, {200, 100});
    Add(panel, "Yes", {120, 0}, {200, 100})->MainAction = true;
    engine.Step(0.016f);
    EXPECT_EQ(Focused(), "Yes") << "the focus went to the panel's main action at once";
    EXPECT_TRUE(Ring());
    std::vector<std::string> reachable;
    for (Button* b : engine.GetInput().Focus().Reachable()) reachable.push_back(b->GetNode()->Name());
    EXPECT_EQ(reachable, (std::vector<std::string>{"No", "Yes"})) << "nothing behind the panel";
    // No and Yes are level with each other, and the menu's buttons above them are out of reach, so
    // Up has nowhere to go.
    Press(Key::Up);
    EXPECT_EQ(Focused(), "Yes");
    Press(Key::Left);
    EXPECT_EQ(Focused(), "No");

    // The focus had been on Left before the panel opened; closing it does not bring that back but
    // starts again at the main action.
    panel->SetActive(false);
    engine.Step(0.016f);
    EXPECT_EQ(Focused(), "Play") << "back on the menu's main action";
}

TEST_F(Menu, ButtonsThatCannotBePressedOrAreNotFocusableAreSkipped)
{
    // Three ways to be left out: not interactable, not focusable, on an inactive node. Only Left
    // and Right remain.
    buttons["Play"]->Interactable = false;
    buttons["Top"]->Focusable = false;
    buttons["Wide"]->GetNode()->SetActive(false);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Left") << "no main action: the first in reading order";
    Press(Key::Down);
    EXPECT_EQ(Focused(), "Left");
    // Right's centre is 20 units higher than Left's, yet it is a neighbour in the same row and not
    // a button above.
    Press(Key::Up);
    EXPECT_EQ(Focused(), "Left");
    // Two tabs go Left, Right, Left: the order wraps over the two that remain.
    Press(Key::Tab);
    Press(Key::Tab);
    EXPECT_EQ(Focused(), "Left");

    for (auto& [name, b] : buttons) b->GetNode()->SetActive(false);
    engine.Step(0.016f);
    EXPECT_FALSE(Press(Key::Enter)) << "no button: the key is not taken";
    EXPECT_FALSE(Ring());
}

TEST_F(Menu, TheMouseHidesTheRingAndEscapeStaysTheBackKey)
{
    Press(Key::Tab);
    Press(Key::Down);
    ASSERT_EQ(Focused(), "Wide");
    Input& input = engine.GetInput();
    input.PointerHover({10, 10});
    EXPECT_FALSE(Ring());
    Press(Key::Up);
    EXPECT_EQ(Focused(), "Wide") << "the ring comes back where it was";
    EXPECT_TRUE(Ring());
    input.PointerHover({10, 10});
    EXPECT_TRUE(Ring()) << "a mouse that does not move";
    // The point is far from the buttons, so the touch hides the ring without a click, as the empty
    // `clicked` below confirms.
    input.PointerDown(0, {10, 10}, PointerKind::Touch);
    input.PointerUp(0, {10, 10});
    EXPECT_FALSE(Ring()) << "a press";
    EXPECT_FALSE(Press(Key::Escape));
    EXPECT_TRUE(clicked.empty());
}

TEST_F(Menu, TheHoveredButtonIsTheOneUnderTheMouse)
{
    Input& input = engine.GetInput();
    EXPECT_EQ(input.HoveredButton(), nullptr);
    // Pointer positions have their origin in a corner, and the canvas centre is at (360, 640);
    // adding a button's own position gives its centre.
    input.PointerHover({360 - 200, 640 + 150}); // over Left
    engine.Step(0.016f);
    EXPECT_EQ(input.HoveredButton(), buttons["Left"]);
    // No frame is stepped before the next check: the answer must follow the button's state at
    // once, not at the next frame.
    buttons["Left"]->Interactable = false;
    EXPECT_EQ(input.HoveredButton(), nullptr) << "a button that cannot be pressed shows no hover";
    buttons["Left"]->Interactable = true;
    // 20 above the centre lies between Play's upper edge at -25 and Left's lower edge at 100.
    input.PointerHover({360, 640 + 20}); // between the rows
    engine.Step(0.016f);
    EXPECT_EQ(input.HoveredButton(), nullptr);
    input.PointerHover({360, 640 - 100});
    engine.Step(0.016f);
    EXPECT_EQ(input.HoveredButton(), buttons["Play"]);
    input.PointerLeft();
    engine.Step(0.016f);
    EXPECT_EQ(input.HoveredButton(), nullptr);
}

} // namespace
