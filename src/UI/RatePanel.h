#pragma once
// RatePanel: the rating prompt. Five stars; five send the player to the
// store page, fewer open a comment page that ends with a thank-you page.
// The comment page has a field to type in; what is sent is written to the
// local analytics log with the stars given, and goes nowhere else.
// The panel pushes itself on the closable stack, so the back key closes it.
#include <array>
#include <string>

#include "Platform/Button.h"
#include "Platform/Component.h"
#include "Platform/Image.h"

namespace DrennGames::UI {

class TextField;

class RatePanel : public Platform::Component {
public:
    static constexpr int MAX_RATE_COUNT = 5;

    // ---- designer data ----
    Platform::Node* ratePanelRectTr = nullptr;
    Platform::Node* rateInputPanelRectTr = nullptr;
    Platform::Node* thanksPanelRectTr = nullptr;
    Platform::Button* btnRate = nullptr;
    std::array<Platform::Image*, MAX_RATE_COUNT> starImages{};
    const Platform::Sprite* enabledSprite = nullptr;
    const Platform::Sprite* disabledSprite = nullptr;
    // Empty: the store review page of the game's link settings.
    std::string ReviewURL;
    Platform::Button *btnBackPanel = nullptr, *btnClose = nullptr, *btnCommentClose = nullptr,
                     *btnCommentSubmit = nullptr, *btnCommentThanksClose = nullptr, *btnCommentThanksOkay = nullptr;

    TextField* commentField = nullptr;

    void EnablePanel();
    void DisablePanel();
    void OnButtonSetRateCount(int rateCount);
    void OnButtonRate();
    void Submit();

    int SelectedRateCount() const { return selectedRateCount; }

private:
    void DrawStars();
    int selectedRateCount = 0;
};

} // namespace DrennGames::UI
