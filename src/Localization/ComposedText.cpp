/*
 * Attaches a text-building function to a text element and reruns it through Compose, the one place
 * that writes the text. Set, enabling, a language change and the optional timer all lead there.
 */
#include "Localization/ComposedText.h"

#include <utility>

#include "Localization/LocalizationManager.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/Text.h"

namespace DrennGames::FrameWork {

ComposedText* ComposedText::Set(Platform::Text* text, Recipe recipe, float refreshSeconds)
{
    if (!text) return nullptr;
    // A second Set on the same element replaces the recipe, so one listener and one timer remain.
    auto* composed = text->GetComponent<ComposedText>();
    if (!composed) composed = text->GetNode()->AddComponent<ComposedText>();
    composed->recipe_ = std::move(recipe);
    composed->refreshSeconds_ = refreshSeconds;
    composed->Compose();
    return composed;
}

void ComposedText::OnEnable()
{
    // Zero means not subscribed; the check prevents a double subscription.
    if (listener_ == 0)
        listener_ =
            LocalizationManager::OnLanguageChangedEvent().AddListener([this](const std::string&) { Compose(); });
    Compose();
}

void ComposedText::OnDisable()
{
    if (listener_ != 0) LocalizationManager::OnLanguageChangedEvent().RemoveListener(listener_);
    listener_ = 0;
}

void ComposedText::Update()
{
    if (refreshSeconds_ <= 0.0f) return;
    // Unscaled time keeps a countdown going while the game's time is slowed or paused.
    sinceCompose_ += Platform::Time::unscaledDeltaTime();
    if (sinceCompose_ >= refreshSeconds_) Compose();
}

void ComposedText::Compose()
{
    sinceCompose_ = 0.0f;
    auto* text = GetComponent<Platform::Text>();
    // Without a recipe the element keeps its text, as when OnEnable runs before Set has stored
    // one.
    if (!text || !recipe_) return;
    text->SetText(recipe_());
    if (const auto* manager = LocalizationManager::Instance()) text->FontKey = manager->currentFont;
}

} // namespace DrennGames::FrameWork
