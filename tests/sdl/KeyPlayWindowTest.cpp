// A classic round played through the window's own input path (SDL events
// into KeyEvents, PadEvents and MouseTouch) by keys, by SDL's virtual game
// controller and by mouse: the same placements give the same
// board, score and saved round; a mouse drops a shape on the cell under the
// pointer while a touch keeps the finger's lift; the wheel and the right
// button do nothing.
#include <SDL.h>

#include <set>
#include <utility>
#include <vector>

#include "GameRenderSupport.h"
#include "Managers/UserDataManager.h"
#include "Platform/Camera.h"
#include "Rules/GamePlay.h"
#include "Rules/Shape.h"
#include "Sdl/KeyEvents.h"
#include "Sdl/MouseTouch.h"
#include "Sdl/PadEvents.h"
#include "Sdl/Renderer.h"

using namespace SdlTest;
using namespace DrennGames;
using Defines::BlockColor;

namespace {

// The shape ids StartRowRound puts in the tray. The score and the cells expected later rest on 0
// being one cell and 1 being two cells side by side.
constexpr int Single = 0;
constexpr int Line2H = 1;
// Not zero, so a round that dropped its saved score on loading would end at 14 instead of 54.
constexpr int StartScore = 40;

enum class Device { Keys, Pad, Mouse };

// Shared ground for the tests that go through SDL's event queue. The helpers push an event or
// change the virtual pad's state, then call Pump, which hands the queue to the readers and draws
// frames; a test can therefore check the game straight after a helper returns.
class WindowPlayTest : public GameRenderFixture {
protected:
    void SetUp() override
    {
        GameRenderFixture::SetUp();
        // The base SetUp has to come first because the key reader takes the engine it makes, and
        // the pad reader in turn takes the key reader.
        keys = std::make_unique<Platform::Sdl::KeyEvents>(*engine);
        pads = std::make_unique<Platform::Sdl::PadEvents>(*keys);
    }
    void TearDown() override
    {
        // Unplug calls Pump, which uses the pad reader and draws a frame, so it must run before
        // the reader is reset and before the base fixture is torn down.
        Unplug();
        pads.reset();
        GameRenderFixture::TearDown();
    }
    // A controller plugged in: SDL's virtual joystick in the game controller's layout.
    void PlugIn()
    {
        SDL_VirtualJoystickDesc desc{};
        desc.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
        desc.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
        // The axis and button counts are SDL's enum limits, so PadButton and Stick can pass a
        // controller enum value straight through as the joystick's index.
        desc.naxes = SDL_CONTROLLER_AXIS_MAX;
        desc.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
        desc.name = "Test pad";
        // This is a device index, not an instance id. It is kept in padIndex because detaching
        // needs it, while setting buttons and axes needs the opened joystick.
        const int index = SDL_JoystickAttachVirtualEx(&desc);
        ASSERT_GE(index, 0) << SDL_GetError();
        pad = SDL_JoystickOpen(index);
        ASSERT_NE(pad, nullptr) << SDL_GetError();
        padIndex = index;
        // Lets the pad reader see the added device, so OpenCount is right as soon as PlugIn
        // returns.
        Pump();
    }
    void Unplug()
    {
        // A null pad means nothing is plugged in. TearDown can therefore call this after a test
        // that never plugged in or has already unplugged.
        if (!pad) return;
        SDL_JoystickClose(pad);
        pad = nullptr;
        SDL_JoystickDetachVirtual(padIndex);
        // The removal reaches the pad reader only when the queue is read; without this OpenCount
        // would still be 1.
        Pump();
    }
    void PadButton(SDL_GameControllerButton button)
    {
        // SDL takes over a virtual button's state at its next joystick update, which polling for
        // events sets off. With both states set before a single Pump, the release would overwrite
        // the press and no event would come of it.
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, SDL_PRESSED), 0) << SDL_GetError();
        Pump();
        ASSERT_EQ(SDL_JoystickSetVirtualButton(pad, button, SDL_RELEASED), 0) << SDL_GetError();
        Pump();
    }
    void Stick(SDL_GameControllerAxis axis, Sint16 value)
    {
        // The value is held until the next call, as with a real stick. For the vertical axis
        // positive is down, so 30000 is a push down and 0 lets go.
        ASSERT_EQ(SDL_JoystickSetVirtualAxis(pad, axis, value), 0) << SDL_GetError();
        Pump();
    }
    // What SDL has queued goes through the window's readers, as GameWindow::HandleEvent does.
    void Pump()
    {
        SDL_Event out;
        // Window points are canvas pixels here, y down as SDL gives them.
        const Platform::Sdl::Viewport whole{0, 0, 720, 1280};
        // The pads come first, and an event they take goes no further. Anything else is offered to
        // both the key reader and the mouse reader.
        while (SDL_PollEvent(&out)) {
            if (pads->HandleEvent(out)) continue;
            keys->Deliver(out);
            mouse.HandleEvent(out, whole, {720, 1280}, {720, 1280}, engine->GetInput());
        }
        Draw(2);
    }
    // Row 4 full but for its two middle cells; a domino and two single cells in the tray.
    void StartRowRound()
    {
        ClassicModeData round;
        round.IsExistPlayData = true;
        round.Score = StartScore;
        std::vector<ExistBlockData> board;
        // Fills columns 0, 1, 2, 5, 6 and 7. The gap at 3 and 4 is just the domino's width, so one
        // placement completes the row.
        for (int c = 0; c < 8; ++c)
            if (c != 3 && c != 4) board.push_back(ExistBlockData::CreateNormalBlockData(4, c, BlockColor::Blue, 0));
        round.ExistBlocks = board;
        round.SpawnedShapeDatas = std::vector<SpawnedShapesData>{
            {Line2H, BlockColor::Red}, {Single, BlockColor::Green}, {Single, BlockColor::Yellow}};
        StartRound(round);
        // Tests send input as soon as this returns, so the wait must outlast the input lock at the
        // start of a round; the check below stops a round that is still locked.
        Draw(60);
        ASSERT_FALSE(game.Player->IsLockedInput());
    }
    // Events go into SDL's queue and come out of it as the window reads them.
    void Send(SDL_Event e)
    {
        // SDL_PushEvent gives 1 when the event is queued, 0 when a filter drops it and a negative
        // number on error, so this catches a dropped event too.
        ASSERT_EQ(SDL_PushEvent(&e), 1) << SDL_GetError();
        Pump();
    }
    // Sends the press without a key-up, and with repeat left at 0, so it counts as a fresh press
    // and not as a held key.
    void Key(SDL_Keycode key, Uint16 mod = KMOD_NONE)
    {
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = key;
        e.key.keysym.mod = mod;
        Send(e);
    }
    SDL_Point WindowPoint(Platform::Vector3 world) const
    {
        const Platform::Vector2 s = engine->MainCamera().WorldToScreenPoint(world);
        // The camera's y counts up and SDL's counts down: on the 1280 high canvas a camera y of
        // 1000 becomes 280.
        return {static_cast<int>(s.x), 1280 - static_cast<int>(s.y)};
    }
    // The which field tells a real mouse (0 here) from the mouse events SDL makes from a touch
    // (SDL_TOUCH_MOUSEID). Press and release differ by type alone; the event's state field stays
    // 0.
    void Button(Uint32 type, SDL_Point at, Uint8 button = SDL_BUTTON_LEFT, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = type;
        e.button.button = button;
        e.button.which = which;
        e.button.x = at.x;
        e.button.y = at.y;
        Send(e);
    }
    void Motion(SDL_Point at, Uint32 which = 0)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.which = which;
        // The motion's own button mask stays 0, so a drag rests on the press sent before it.
        e.motion.x = at.x;
        e.motion.y = at.y;
        Send(e);
    }
    // A left-button drag of a tray shape to a window point.
    void Drag(int slot, SDL_Point to, Uint32 which = 0)
    {
        Shape* shape = game.Spawner->GetShapeInSlot(slot);
        ASSERT_NE(shape, nullptr);
        // Aims at the middle of one block rather than of the whole shape, so the press lands on
        // the shape whatever its outline.
        Button(SDL_MOUSEBUTTONDOWN, WindowPoint(shape->FirstBlock().BlockTr->Position()), SDL_BUTTON_LEFT, which);
        // A missed grab stops here instead of showing up later as a wrong drop.
        ASSERT_EQ(game.Player->CurrentShape(), shape);
        Motion(to, which);
        Draw(20); // caught up with the pointer
        Button(SDL_MOUSEBUTTONUP, to, SDL_BUTTON_LEFT, which);
        // Gives the placement and a possible row clear time to finish before the next grab.
        Draw(40);
    }
    std::set<std::pair<int, int>> FilledCells() const
    {
        std::set<std::pair<int, int>> cells;
        // The board's list holds empty cells too, hence the filter. Pairs are row first, then
        // column, and being a set the result compares without regard to order.
        for (const Block* cell : game.Board->SpawnedCellBlocks())
            if (cell->IsFilled) cells.insert({cell->RowId, cell->ColumnId});
        return cells;
    }
    std::unique_ptr<Platform::Sdl::KeyEvents> keys;
    std::unique_ptr<Platform::Sdl::PadEvents> pads;
    Platform::Sdl::MouseTouch mouse;
    // Null while unplugged; padIndex has a meaning only while this is set.
    SDL_Joystick* pad = nullptr;
    int padIndex = -1;
};

class RoundByDevice : public WindowPlayTest, public ::testing::WithParamInterface<Device> {};

// The branches differ in input but must meet the same checks: three moves, cells (3,3) and (3,4)
// left, and a score of 54 both in play and in the save.
TEST_P(RoundByDevice, ThreePlacementsClearARowScoreAndSaveAlike)
{
    StartRowRound();
    if (GetParam() == Device::Keys) {
        // The domino appears over row 3's middle; one step down completes row 4.
        Key(SDLK_1);
        ASSERT_NE(game.Player->KeyAnchor(), nullptr);
        // The anchor is the domino's left cell, so it covers columns 3 and 4, and one step down
        // fits the gap with no step sideways.
        EXPECT_EQ(game.Player->KeyAnchor(), Cell(3, 3));
        Key(SDLK_s);
        EXPECT_EQ(game.Player->BreakableRowLines().size(), 1u) << "the preview shows the row it completes";
        Key(SDLK_RETURN);
        Draw(40);
        Key(SDLK_2);
        // Neither single is moved before it is placed. The cells expected at the end mean the
        // first goes down at (3,3) and the next comes up beside it at (3,4).
        Key(SDLK_SPACE);
        Draw(40);
        Key(SDLK_TAB); // the last one waiting
        Key(SDLK_KP_ENTER);
    } else if (GetParam() == Device::Pad) {
        PlugIn();
        ASSERT_EQ(pads->OpenCount(), 1);
        PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER); // the first waiting: the domino
        ASSERT_NE(game.Player->KeyAnchor(), nullptr);
        EXPECT_EQ(game.Player->KeyAnchor(), Cell(3, 3));
        Stick(SDL_CONTROLLER_AXIS_LEFTY, 30000); // down
        // The stick must come back before another push can count as a step.
        Stick(SDL_CONTROLLER_AXIS_LEFTY, 0);
        EXPECT_EQ(game.Player->BreakableRowLines().size(), 1u) << "the preview shows the row it completes";
        PadButton(SDL_CONTROLLER_BUTTON_A);
        Draw(40);
        // The yellow single goes before the green one here, unlike in the key round. The checks
        // compare cells and not colours, so the order makes no difference.
        PadButton(SDL_CONTROLLER_BUTTON_LEFTSHOULDER); // the one before: the last single
        PadButton(SDL_CONTROLLER_BUTTON_A);
        Draw(40);
        PadButton(SDL_CONTROLLER_BUTTON_Y); // the one left
        PadButton(SDL_CONTROLLER_BUTTON_A);
    } else {
        // A mouse holds the domino by its middle, right under the pointer.
        Drag(0, WindowPoint((Cell(4, 3)->GetNode()->Position() + Cell(4, 4)->GetNode()->Position()) * 0.5f));
        // A drag has no starting cell, so the mouse aims at the cells the singles reach by
        // themselves with keys and pad.
        Drag(1, WindowPoint(Cell(3, 3)->GetNode()->Position()));
        Drag(2, WindowPoint(Cell(3, 4)->GetNode()->Position()));
    }
    Draw(60);
    EXPECT_EQ(game.Player->MovesCount(), 3);
    EXPECT_EQ(FilledCells(), (std::set<std::pair<int, int>>{{3, 3}, {3, 4}})) << "row 4 was cleared";
    const int score = game.Controller->CurrentScore();
    // 40 + 2 + 10 + 1 + 1 = 54.
    EXPECT_EQ(score, StartScore + 2 + 10 + 1 + 1) << "the domino's cells and its row, then one for each single";

    engine->App().SetPaused(true); // the background notice saves the round
    const auto text = engine->Preferences().GetString(Defines::DrennDefines::PPKEY_CLASSIC_MODE_DATA);
    // The stored text is encrypted JSON, so it is decrypted and then parsed; each result is
    // optional and is checked before it is used.
    const auto json = EncDec::Decrypt(text);
    ASSERT_TRUE(json.has_value());
    const auto saved = JsonParser::FromJson<ClassicModeData>(*json);
    ASSERT_TRUE(saved.has_value());
    EXPECT_EQ(saved->MovesCount, 3);
    EXPECT_EQ(saved->Score, score);
    std::set<std::pair<int, int>> savedCells;
    // A save without a block list counts as an empty board, which then fails the comparison below.
    for (const auto& block : saved->ExistBlocks.value_or(std::vector<ExistBlockData>{}))
        savedCells.insert({block.RowId, block.ColumnId});
    EXPECT_EQ(savedCells, FilledCells());
}

INSTANTIATE_TEST_SUITE_P(Window, RoundByDevice, ::testing::Values(Device::Keys, Device::Pad, Device::Mouse),
                         [](const auto& info) {
                             // Gives the runs readable names, such as
                             // Window/RoundByDevice.ThreePlacementsClearARowScoreAndSaveAlike/Pad.
                             return info.param == Device::Keys ? "Keys" : info.param == Device::Pad ? "Pad" : "Mouse";
                         });

TEST_F(WindowPlayTest, AControllerPluggedInAndOutWhileTheGameRuns)
{
    StartRowRound();
    EXPECT_EQ(pads->OpenCount(), 0);
    PlugIn();
    EXPECT_EQ(pads->OpenCount(), 1) << "opened when it came";
    // The stick steps once per push: held far, let go half way, pushed again.
    PadButton(SDL_CONTROLLER_BUTTON_RIGHTSHOULDER);
    ASSERT_EQ(game.Player->KeyAnchor(), Cell(3, 3));
    // 20000 makes the step from column 3 to 4; 32767 is the same push held further. 12000 is still
    // not a release, so 25000 adds no second step.
    for (const Sint16 value : {20000, 32767, 12000, 25000}) Stick(SDL_CONTROLLER_AXIS_LEFTX, value);
    EXPECT_EQ(game.Player->KeyAnchor(), Cell(3, 4)) << "one step right; 12000 is not let go yet";
    // 4000 is near enough to the middle to count as let go, so the push to -20000 is a new one and
    // steps back to column 3.
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 4000);
    Stick(SDL_CONTROLLER_AXIS_LEFTX, -20000);
    EXPECT_EQ(game.Player->KeyAnchor(), Cell(3, 3)) << "let go, then one step left";
    Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
    PadButton(SDL_CONTROLLER_BUTTON_B);
    EXPECT_EQ(game.Player->CurrentShape(), nullptr) << "B puts it back";
    Unplug();
    EXPECT_EQ(pads->OpenCount(), 0) << "closed when it went";
    EXPECT_EQ(game.Player->MovesCount(), 0);
}

// KeyPressOf is static, so the mapping is checked without a window, an engine or an opened pad.
TEST(PadEvents, WhatEachButtonMeansToTheGame)
{
    using Platform::Key;
    struct Case {
        SDL_GameControllerButton button;
        // Empty for a button that must give the game no key at all.
        std::optional<Key> key;
        // Tells the two directions through the tray apart: the right shoulder and Y give plain
        // Tab, the left shoulder and X give Tab with shift.
        bool shift;
    };
    for (const Case& c :
         {Case{SDL_CONTROLLER_BUTTON_A, Key::Enter, false}, Case{SDL_CONTROLLER_BUTTON_B, Key::Escape, false},
          Case{SDL_CONTROLLER_BUTTON_Y, Key::Tab, false}, Case{SDL_CONTROLLER_BUTTON_RIGHTSHOULDER, Key::Tab, false},
          Case{SDL_CONTROLLER_BUTTON_X, Key::Tab, true}, Case{SDL_CONTROLLER_BUTTON_LEFTSHOULDER, Key::Tab, true},
          Case{SDL_CONTROLLER_BUTTON_DPAD_UP, Key::Up, false}, Case{SDL_CONTROLLER_BUTTON_DPAD_DOWN, Key::Down, false},
          Case{SDL_CONTROLLER_BUTTON_DPAD_LEFT, Key::Left, false},
          Case{SDL_CONTROLLER_BUTTON_DPAD_RIGHT, Key::Right, false},
          Case{SDL_CONTROLLER_BUTTON_START, std::nullopt, false},
          Case{SDL_CONTROLLER_BUTTON_GUIDE, std::nullopt, false},
          Case{SDL_CONTROLLER_BUTTON_LEFTSTICK, std::nullopt, false}}) {
        SCOPED_TRACE(SDL_GameControllerGetStringForButton(c.button));
        const auto press = Platform::Sdl::PadEvents::KeyPressOf(c.button);
        // Checked before the values are read: past the next line both optionals are known to be
        // set.
        ASSERT_EQ(press.has_value(), c.key.has_value());
        if (!press) continue;
        EXPECT_EQ(press->key, *c.key);
        EXPECT_EQ(press->shift, c.shift);
    }
}

TEST_F(WindowPlayTest, AMouseDropsOnTheCellUnderThePointerAFingerKeepsItsLift)
{
    StartRowRound();
    // Both drags end at this one window point; they differ in the tray slot and in the mouse id.
    const SDL_Point over = WindowPoint(Cell(6, 2)->GetNode()->Position());
    Drag(1, over); // a mouse
    EXPECT_TRUE(Cell(6, 2)->IsFilled) << "under the pointer";

    // The same drag by a finger (SDL's mouse made from a touch): the shape
    // sits above the finger, so it lands above the touched cell.
    Drag(2, over, SDL_TOUCH_MOUSEID);
    std::set<std::pair<int, int>> above;
    for (auto cell : FilledCells())
        if (cell.second == 2 && cell.first < 6) above.insert(cell);
    EXPECT_EQ(above.size(), 1u) << "one cell filled above row 6 in column 2";
    const float lift = Shape::fixedYDistance;
    const Platform::Vector3 held = Cell(6, 2)->GetNode()->Position() + Platform::Vector3{0.0f, lift, 0.0f};
    Block* expected = nullptr;
    game.Board->TryGetBlockAtWorldPoint({held.x, held.y}, expected);
    ASSERT_NE(expected, nullptr);
    EXPECT_TRUE(expected->IsFilled) << "the cell one lift above the finger";
}

TEST_F(WindowPlayTest, TheWheelAndOtherButtonsDoNothing)
{
    StartRowRound();
    Shape* shape = game.Spawner->GetShapeInSlot(1);
    // Aimed at a shape that a left press would pick up, so an empty hand afterwards is due to the
    // button and not to a miss.
    const SDL_Point at = WindowPoint(shape->FirstBlock().BlockTr->Position());
    for (Uint8 button : {SDL_BUTTON_RIGHT, SDL_BUTTON_MIDDLE, SDL_BUTTON_X1}) {
        SCOPED_TRACE(static_cast<int>(button));
        Button(SDL_MOUSEBUTTONDOWN, at, button);
        EXPECT_EQ(game.Player->CurrentShape(), nullptr);
        Button(SDL_MOUSEBUTTONUP, at, button);
    }
    SDL_Event wheel{};
    wheel.type = SDL_MOUSEWHEEL;
    wheel.wheel.y = 3;
    Send(wheel);
    // Moves over the board with nothing pressed; a shape picked up by mistake would be carried
    // along and show in the checks below.
    Motion(WindowPoint(Cell(3, 3)->GetNode()->Position()));
    Draw(20);
    EXPECT_EQ(game.Player->CurrentShape(), nullptr);
    EXPECT_EQ(game.Player->MovesCount(), 0);
    // The six blocks row 4 started with.
    EXPECT_EQ(FilledCells().size(), 6u);
}

TEST(KeyEvents, WhatEachKeyMeansToTheGame)
{
    using Platform::Key;
    struct Case {
        SDL_Keycode sym;
        Uint16 mod;
        // Empty for a press the game must not get: 4, as the tray has three slots, and Return with
        // Alt or S with Ctrl, though both keys work alone.
        std::optional<Key> key;
        bool shift;
    };
    for (const Case& c : {Case{SDLK_1, 0, Key::Digit1, false}, Case{SDLK_KP_3, 0, Key::Digit3, false},
                          Case{SDLK_TAB, KMOD_LSHIFT, Key::Tab, true}, Case{SDLK_a, 0, Key::Left, false},
                          Case{SDLK_d, 0, Key::Right, false}, Case{SDLK_w, 0, Key::Up, false},
                          Case{SDLK_DOWN, 0, Key::Down, false}, Case{SDLK_RETURN, 0, Key::Enter, false},
                          Case{SDLK_RETURN, KMOD_LALT, std::nullopt, false}, Case{SDLK_ESCAPE, 0, Key::Escape, false},
                          Case{SDLK_4, 0, std::nullopt, false}, Case{SDLK_s, KMOD_LCTRL, std::nullopt, false}}) {
        SCOPED_TRACE(SDL_GetKeyName(c.sym));
        SDL_Event e{};
        e.type = SDL_KEYDOWN;
        e.key.keysym.sym = c.sym;
        e.key.keysym.mod = c.mod;
        const auto press = Platform::Sdl::KeyEvents::KeyPressOf(e);
        ASSERT_EQ(press.has_value(), c.key.has_value());
        if (!press) continue;
        EXPECT_EQ(press->key, *c.key);
        EXPECT_EQ(press->shift, c.shift);
        // The same event again with just the repeat flag set, so a refusal can come from nothing
        // else.
        e.key.repeat = 1;
        EXPECT_FALSE(Platform::Sdl::KeyEvents::KeyPressOf(e).has_value()) << "a held key's repeat";
    }
}

} // namespace
