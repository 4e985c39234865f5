#pragma once
// The controls of the editor's panels as a model: what a person sees (text,
// on/off, chosen entry, shown, usable) and the change events a window wires
// to. A window draws these and forwards clicks and typing through the same
// calls a script uses (SetText, SetIsOn, SetValue, Click); nothing of the
// editor's rules lives in a window.
//
// As in the engine the panels were designed for: a change event runs only
// when the value really changes, and the *WithoutNotify setters change the
// value silently (the panels use them to show a level).
#include <string>
#include <vector>

#include "Platform/Event.h"

namespace DrennGames::LevelEditor {

struct Shown {
    bool shown = true;
};

struct InputField : Shown {
    std::string text;
    bool interactable = true;
    Platform::Event<const std::string&> onValueChanged;

    void SetText(const std::string& value)
    {
        if (value == text) return;
        text = value;
        onValueChanged.Invoke(text);
    }
    void SetTextWithoutNotify(const std::string& value) { text = value; }
};

struct Toggle : Shown {
    bool isOn = false;
    bool interactable = true;
    Platform::Event<bool> onValueChanged;

    void SetIsOn(bool value)
    {
        if (value == isOn) return;
        isOn = value;
        onValueChanged.Invoke(isOn);
    }
    void SetIsOnWithoutNotify(bool value) { isOn = value; }
};

struct Dropdown : Shown {
    int value = 0;
    std::vector<std::string> options;
    bool interactable = true;
    Platform::Event<int> onValueChanged;

    void SetValue(int index)
    {
        if (index == value) return;
        value = index;
        onValueChanged.Invoke(value);
    }
    void SetValueWithoutNotify(int index) { value = index; }
};

struct Button : Shown {
    bool interactable = true;
    Platform::Event<> onClick;
    // A click on a hidden or unusable button does nothing, as on screen.
    bool Click()
    {
        if (!shown || !interactable) return false;
        onClick.Invoke();
        return true;
    }
};

struct Label : Shown {
    std::string text;
};

struct Panel : Shown {};

} // namespace DrennGames::LevelEditor
