/*
 * Edits one UTF-8 string from the engine's per-frame input and mirrors it into a Text. Enabling
 * the component asks the input for text entry and disabling it withdraws that. Each Update applies
 * erasures and typed characters, advances the caret clock and redraws, so value holds the real
 * content and the Text only a picture of it with the caret added.
 */
#include "UI/TextField.h"

#include <utility>

#include "Localization/LocalizationManager.h"
#include "Platform/Engine.h"
#include "Platform/Input.h"
#include "Platform/Node.h"
#include "Platform/Text.h"
#include "UI/UIStrings.h"

namespace DrennGames::UI {

namespace {
// UTF-8 continuation bytes have the form 10xxxxxx. A Hangul syllable of three bytes has two of
// them, so it counts as one code point.
bool IsContinuation(char c) { return (static_cast<unsigned char>(c) & 0xC0) == 0x80; }

size_t CodePoints(const std::string& s)
{
    size_t n = 0;
    for (char c : s)
        if (!IsContinuation(c)) ++n;
    return n;
}

// The last character off (a whole UTF-8 sequence).
void EraseLast(std::string& s)
{
    while (!s.empty() && IsContinuation(s.back())) s.pop_back();
    if (!s.empty()) s.pop_back();
}
} // namespace

void TextField::SetValue(std::string v)
{
    value = std::move(v);
    Show();
}

void TextField::OnEnable()
{
    node().GetEngine().GetInput().SetTextEntryWanted(true);
    caretTime = 0.0f;
    Show();
}

void TextField::OnDisable() { node().GetEngine().GetInput().SetTextEntryWanted(false); }

void TextField::TakeTyping()
{
    const Platform::Input& input = node().GetEngine().GetInput();
    // Erasures go first, so in a full field a Backspace makes room for a character typed in the
    // same frame.
    for (int i = 0; i < input.ErasePresses(); ++i) EraseLast(value);
    for (size_t i = 0; i < input.TypedText().size();) {
        // One character at a time, control characters (a pasted line break) left out.
        size_t end = i + 1;
        while (end < input.TypedText().size() && IsContinuation(input.TypedText()[end])) ++end;
        const std::string character = input.TypedText().substr(i, end - i);
        i = end;
        if (character.size() == 1 && static_cast<unsigned char>(character[0]) < 0x20) continue;
        // Stops rather than skips: once the field is full, the rest of this frame's text is
        // dropped.
        if (CodePoints(value) >= MaxCodePoints) break;
        value += character;
    }
}

void TextField::Update()
{
    const bool typed =
        !node().GetEngine().GetInput().TypedText().empty() || node().GetEngine().GetInput().ErasePresses() > 0;
    TakeTyping();
    caretTime += Platform::Time::unscaledDeltaTime();
    if (typed) caretTime = 0.0f; // the caret stays lit while typing
    Show();
}

void TextField::Show()
{
    if (!text) return;
    // The language's face: the one that has the player's script.
    if (const auto* manager = FrameWork::LocalizationManager::Instance()) text->FontKey = manager->currentFont;
    // Lit for the first half of each period: at 0.3 s the quotient is 0 and the caret shows, at
    // 0.7 s it is 1 and hidden, at 1.2 s it is 2 and shown again.
    const bool caretOn = static_cast<int>(caretTime / (CaretPeriodSeconds * 0.5f)) % 2 == 0;
    if (value.empty()) {
        text->SetText((caretOn ? "|" : "") + UIStrings::Get(placeholderTag));
        text->SetColor(placeholderColor);
        return;
    }
    text->SetText(value + (caretOn ? "|" : ""));
    text->SetColor(textColor);
}

} // namespace DrennGames::UI
