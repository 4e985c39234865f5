#pragma once
// What a cell's files share about its images: show or hide a sprite with its
// tint, stop an image's tweens, and the numbered sprite keys of a kind.
#include <string>
#include <vector>

#include "Platform/Color.h"
#include "Platform/Image.h"
#include "Platform/Sprite.h"
#include "Platform/Tween.h"
#include "Rules/Block.h"

namespace DrennGames::BlockImages {

inline std::vector<std::string> MakeKeys(const char* prefix, int first, int last)
{
    std::vector<std::string> keys;
    for (int c = first; c <= last; ++c)
        for (int i = 0; i < 4; ++i) keys.push_back(std::string(prefix) + std::to_string(c) + "_" + std::to_string(i));
    return keys;
}

inline void Show(Platform::Image* image, const Platform::Sprite* sprite, Platform::Color tint)
{
    if (!image) return;
    image->Sprite = sprite;
    image->SetColor(tint);
}

inline void Hide(Platform::Image* image) { Show(image, nullptr, Block::ClearColor); }

inline void StopImageTweens(Platform::Image* image)
{
    if (!image) return;
    Platform::Tween::Kill(image->GetNode());
    Platform::Tween::Kill(image);
}

} // namespace DrennGames::BlockImages
