/*
 * Switches one gallery entry between its open, locked and current looks. Each setter records the
 * state and sets all three images, so the setters can be called in any order without leaving parts
 * of an earlier look.
 */
#include "UI/GalleryItem.h"

#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

namespace {
void Show(Platform::Image* image, bool on)
{
    if (image) image->GetNode()->SetActive(on);
}
} // namespace

void GalleryItem::Awake()
{
    if (completedButton)
        completedButton->OnClick.AddListener([this] {
            // The state is tested at the press, so one listener registered in Awake serves every
            // later state.
            if (state == State::Open && OnOpenPressed) OnOpenPressed(*this);
        });
}

void GalleryItem::SetOpen()
{
    state = State::Open;
    Show(currentMark, false);
    Show(coveredImage, false);
    Show(completedImage, true);
    if (titleText) {
        titleText->SetColor(OpenColor);
        // The tag is copied into the function, so a later change of TitleTag needs another
        // SetOpen.
        UiBuilder::SetComposedText(titleText, [tag = TitleTag] { return UIStrings::Get(tag); });
    }
}

void GalleryItem::SetLock()
{
    state = State::Locked;
    Show(currentMark, false);
    Show(coveredImage, true);
    Show(completedImage, false);
    if (titleText) {
        titleText->SetColor(LockedColor);
        UiBuilder::SetComposedText(titleText, [tag = "collect_locked"] { return UIStrings::Get(tag); });
    }
}

void GalleryItem::SetCurrent()
{
    state = State::Current;
    Show(currentMark, true);
    Show(coveredImage, false);
    Show(completedImage, false);
    if (titleText) {
        titleText->SetColor(CurrentColor);
        UiBuilder::SetComposedText(titleText, [tag = "collect_current_journey"] { return UIStrings::Get(tag); });
    }
}

} // namespace DrennGames::UI
