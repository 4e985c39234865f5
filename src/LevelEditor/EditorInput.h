#pragma once
// EditorInput: the mouse and keyboard as the editor reads them each frame
// (held, pressed this frame, released this frame), with the mouse in the
// board's own units. A window feeds it from its events, a script from its
// steps; the editor reads only this, so both drive the same code.
#include <array>
#include <optional>

#include "Platform/Vector.h"

namespace DrennGames::LevelEditor {

enum class EditorKey : int {
    LeftControl,
    LeftShift,
    S,
    W,
    Z,
    Y,
    UpArrow,
    DownArrow,
    KeypadMinus,
    Return,
    Escape,
    Tab,
    Count
};

class EditorInput {
public:
    static constexpr int LeftButton = 0;
    static constexpr int RightButton = 1;

    // --- feeding ------------------------------------------------------------------
    void SetMouseButton(int button, bool held);
    void SetKey(EditorKey key, bool held);
    // Where the mouse is, in the board's units; none when it is off the board area.
    void SetMousePosition(std::optional<Platform::Vector2> boardPoint) { mouse = boardPoint; }
    // Forgets this frame's presses and releases (call after the frame).
    void EndFrame();

    // --- reading ------------------------------------------------------------------
    bool GetMouseButton(int button) const { return Valid(button) && buttons[button].held; }
    bool GetMouseButtonDown(int button) const { return Valid(button) && buttons[button].down; }
    bool GetMouseButtonUp(int button) const { return Valid(button) && buttons[button].up; }
    bool GetKey(EditorKey key) const { return keys[Index(key)].held; }
    bool GetKeyDown(EditorKey key) const { return keys[Index(key)].down; }
    std::optional<Platform::Vector2> MousePosition() const { return mouse; }

private:
    struct State {
        bool held = false, down = false, up = false;
        void Set(bool value)
        {
            if (value && !held) down = true;
            if (!value && held) up = true;
            held = value;
        }
    };
    static bool Valid(int button) { return button == LeftButton || button == RightButton; }
    static size_t Index(EditorKey key) { return static_cast<size_t>(key); }

    std::array<State, 2> buttons{};
    std::array<State, static_cast<size_t>(EditorKey::Count)> keys{};
    std::optional<Platform::Vector2> mouse;
};

inline void EditorInput::SetMouseButton(int button, bool held)
{
    if (Valid(button)) buttons[static_cast<size_t>(button)].Set(held);
}
inline void EditorInput::SetKey(EditorKey key, bool held) { keys[Index(key)].Set(held); }
inline void EditorInput::EndFrame()
{
    for (auto& b : buttons) b.down = b.up = false;
    for (auto& k : keys) k.down = k.up = false;
}

} // namespace DrennGames::LevelEditor
