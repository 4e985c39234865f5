#pragma once
// LocalizedImage: an image whose picture carries words ("GAME OVER", the
// praise banners). Refreshes 0.01 s after it is enabled and on every
// language change: with isLoadFromResources the sprite
// LocalizedImages/<CODE>/<tag> when it exists (otherwise the picture stays
// as it was), else the cached sprite of the language index.
#include <map>
#include <string>

#include "Platform/Component.h"

namespace Platform {
class Image;
struct Sprite;
} // namespace Platform

namespace DrennGames::FrameWork {

class LocalizedImage : public Platform::Component {
public:
    std::string txtTag;
    bool isLoadFromResources = true;
    std::map<int, const Platform::Sprite*> cachedSpriteDictionary;
    Platform::Image* image = nullptr;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void SetLocalizedImage();

private:
    Platform::Routine RefreshLaterAsync();
    int listener_ = 0;
};

} // namespace DrennGames::FrameWork
