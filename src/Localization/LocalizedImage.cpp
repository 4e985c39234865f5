/*
 * Swaps an image's sprite to match the current language. Enabling subscribes to the language event
 * and starts a short delayed refresh; both lead to SetLocalizedImage, which picks the sprite by
 * tag or by language index. Disabling unsubscribes, so the listener, which captures this, does not
 * stay registered for a disabled component.
 */
#include "Localization/LocalizedImage.h"

#include "Localization/LocalizationManager.h"
#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Routine.h"

namespace DrennGames::FrameWork {

void LocalizedImage::Awake()
{
    if (!image) image = GetComponent<Platform::Image>();
}

void LocalizedImage::OnEnable()
{
    // Zero means not subscribed; the test keeps a repeated enable from adding a second listener.
    if (listener_ == 0)
        listener_ = LocalizationManager::OnLanguageChangedEvent().AddListener(
            [this](const std::string&) { SetLocalizedImage(); });
    StartCoroutine(RefreshLaterAsync());
}

void LocalizedImage::OnDisable()
{
    if (listener_ != 0) LocalizationManager::OnLanguageChangedEvent().RemoveListener(listener_);
    listener_ = 0;
}

Platform::Routine LocalizedImage::RefreshLaterAsync()
{
    // A picture on a panel of a paused game must change too: real time then.
    if (Platform::Time::timeScale() == 0.0f)
        co_await Platform::WaitForSecondsRealtime(0.01f);
    else
        co_await Platform::WaitForSeconds(0.01f);
    SetLocalizedImage();
}

void LocalizedImage::SetLocalizedImage()
{
    if (!LocalizationManager::IsInit() || !image) return;
    const LocalizationManager* manager = LocalizationManager::Instance();
    if (isLoadFromResources) {
        if (txtTag.find_first_not_of(" \t\r\n") == std::string::npos) return;
        if (const Platform::Sprite* sprite = manager->GetLocalizedImageForTag(txtTag)) image->Sprite = sprite;
        return;
    }
    // An index without an entry keeps the present sprite; find, unlike operator[], adds no null
    // entry to the map.
    if (auto it = cachedSpriteDictionary.find(manager->currentLanguageIndex); it != cachedSpriteDictionary.end())
        image->Sprite = it->second;
}

} // namespace DrennGames::FrameWork
