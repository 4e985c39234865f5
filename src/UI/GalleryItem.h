#pragma once
// GalleryItem: one season in the journey gallery. Open (the season was
// completed): the finished picture, title in 140,191,232 with the season's
// title; locked: the covered picture, 126,142,203, "collect_locked";
// current (the active season): neither picture, 255,244,0,
// "collect_current_journey". Pressing an open item's picture opens the
// complete view (OnOpenPressed).
#include <functional>
#include <string>

#include "Platform/Button.h"
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/Text.h"

namespace DrennGames::UI {

class GalleryItem : public Platform::Component {
public:
    enum class State { Locked, Current, Open };
    static constexpr Platform::Color OpenColor = Platform::Color::FromRgb(0x8CBFE8);
    static constexpr Platform::Color LockedColor = Platform::Color::FromRgb(0x7E8ECB);
    static constexpr Platform::Color CurrentColor = Platform::Color::FromRgb(0xFFF400);

    // ---- designer data ----
    Platform::Image* coveredImage = nullptr;
    Platform::Image* completedImage = nullptr;
    Platform::Text* titleText = nullptr;
    Platform::Button* completedButton = nullptr;
    Platform::Image* currentMark = nullptr; // the season's flag, on the item being played
    int SeasonNumber = -1;
    std::string TitleTag;
    std::string SubTitleTag;
    std::string ArtDescTag;
    std::string flagSprite;

    std::function<void(GalleryItem&)> OnOpenPressed;

    void SetOpen();
    void SetLock();
    void SetCurrent();
    State GetState() const { return state; }

    void Awake() override;

private:
    State state = State::Locked;
};

} // namespace DrennGames::UI
