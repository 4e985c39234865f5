#pragma once
// Input: touches and pointer events.
//
// The backend reports pointers with PointerDown/PointerMove/PointerUp (screen
// pixels, bottom-left origin; the mouse is pointer 0) and whether a finger or
// a mouse made each press (PointerKind). Touches() lists the
// pointers held down, first touch first, with their phase this frame.
// Pointer events: on PointerDown the topmost raycast target under the point
// is found (Raycast: the last-drawn active Graphic with RaycastTarget whose
// rectangle contains the point, skipping subtrees whose CanvasGroup does not
// block raycasts); the first IPointerDownHandler on it or its ancestors gets
// OnPointerDown. PointerUp goes to the IPointerUpHandler found for the press,
// and OnPointerClick when the pointer is released over the same object.
// With the event system switched off (SetEventSystemEnabled(false)) no
// control receives pointer events, but touches are still listed.
// Without multi-touch only the first pointer is tracked.
// Typed text: the backend hands over what the keyboard (or its input method)
// composed, as UTF-8, and the erasing key; both last for the frame they came
// in. A text field asks for them with SetTextEntryWanted, so the backend
// turns its text input on only while one is listening.
// OverlapPoint is the world-space query of the board: the topmost active
// node with an enabled HitBox containing the point.
// Keys: the backend reports each key press (KeyDown, no repeats) already
// mapped to what it means to the game; the handlers added last are asked
// first and the first that takes the press ends it. KeyDown says whether one
// took it, so the backend can give an untaken Escape its old meaning (back).
// A press no handler takes goes to KeyFocus (the buttons on top).
// Hover: the backend reports where the mouse is (PointerHover) and when it
// left (PointerLeft); HoveredButton is the interactable button under it.
// Moving the mouse or any press hides the focus ring.
#include <optional>
#include <string>
#include <vector>

#include "Platform/Component.h"
#include "Platform/KeyFocus.h"
#include "Platform/Vector.h"

namespace Platform {

class Engine;

enum class TouchPhase { Began, Moved, Stationary, Ended };
// What made a pointer: a finger (or pen), or a desktop mouse.
enum class PointerKind { Touch, Mouse };

struct Touch {
    int fingerId = 0;
    Vector2 position;      // screen
    Vector2 deltaPosition; // since last frame
    TouchPhase phase = TouchPhase::Began;
    PointerKind kind = PointerKind::Touch;
};

struct PointerEventData {
    int pointerId = 0;
    Vector2 position;                      // screen
    Node* pointerCurrentRaycast = nullptr; // node under the pointer
    Node* pointerPress = nullptr;          // node that took the press
    PointerKind kind = PointerKind::Touch;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(const PointerEventData& data) = 0;
};
class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(const PointerEventData& data) = 0;
};
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(const PointerEventData& data) = 0;
};

// A key as the game reads it (the backend maps its keyboard onto these).
enum class Key { Digit1, Digit2, Digit3, Tab, Left, Right, Up, Down, Enter, Space, Escape };

struct KeyPress {
    Key key = Key::Enter;
    bool shift = false;
};

class IKeyHandler {
public:
    virtual ~IKeyHandler() = default;
    // True when the press was used (no one else hears it).
    virtual bool OnKeyDown(const KeyPress& press) = 0;
};

// A world-space hit box for OverlapPoint: the node's rectangle, or Size
// (own units) around the pivot when Size is set.
class HitBox : public Cloneable<HitBox> {
public:
    Vector2 Size{}; // zero = use the node's rectangle
    Vector2 Offset{};
    bool Contains(Vector2 world) const;
};

class Button;

class Input {
public:
    explicit Input(Engine& engine) : engine_(engine), focus_(engine) {}

    // --- backend side -----------------------------------------------------
    void PointerDown(int pointerId, Vector2 screen, PointerKind kind = PointerKind::Touch);
    void PointerMove(int pointerId, Vector2 screen);
    void PointerUp(int pointerId, Vector2 screen);
    void BeginFrame();
    void EndFrame();
    void Forget(Node* node); // a node is gone; drop references to it
    void TypeText(const std::string& utf8) { typed_ += utf8; }
    void PressErase() { ++erases_; }
    bool TextEntryWanted() const { return textEntryWanted_; }
    bool KeyDown(const KeyPress& press);
    // The mouse is over `screen` (no button needed); PointerLeft: it left the game.
    void PointerHover(Vector2 screen);
    void PointerLeft() { hover_.reset(); }

    // --- game side --------------------------------------------------------
    const std::vector<Touch>& Touches() const { return touches_; }
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    const Touch* GetTouch(int index) const;
    bool MultiTouchEnabled() const { return multiTouch_; }
    void SetMultiTouchEnabled(bool enabled) { multiTouch_ = enabled; }
    bool EventSystemEnabled() const { return eventSystemEnabled_; }
    void SetEventSystemEnabled(bool enabled) { eventSystemEnabled_ = enabled; }

    // This frame's typed text and erasing presses.
    const std::string& TypedText() const { return typed_; }
    int ErasePresses() const { return erases_; }
    void SetTextEntryWanted(bool wanted) { textEntryWanted_ = wanted; }
    // A handler lives on a node; it hears keys while the node is active in
    // its hierarchy (and the event system is on) until it is removed.
    void AddKeyHandler(Node* node, IKeyHandler* handler);
    void RemoveKeyHandler(const IKeyHandler* handler);

    KeyFocus& Focus() { return focus_; }
    const KeyFocus& Focus() const { return focus_; }
    // The interactable button under the mouse, or null (as of the last frame's end).
    Button* HoveredButton() const;

    Node* Raycast(Vector2 screen) const;
    // Raycast of several points in one walk of the tree, in their order.
    std::vector<Node*> RaycastAll(const std::vector<Vector2>& screens) const;
    Node* OverlapPoint(Vector2 world) const;

private:
    struct Press {
        int pointerId;
        Node* target; // raycast hit
        Node* upHandler;
        Node* clickHandler;
    };
    struct KeyListener {
        Node* node;
        IKeyHandler* handler;
    };
    Engine& engine_;
    std::vector<KeyListener> keyListeners_;
    std::vector<Touch> touches_;
    std::vector<Press> presses_;
    bool multiTouch_ = false;
    bool eventSystemEnabled_ = true;
    std::string typed_;
    int erases_ = 0;
    bool textEntryWanted_ = false;
    KeyFocus focus_;
    std::optional<Vector2> hover_;
    NodeRef hovered_;
};

} // namespace Platform
