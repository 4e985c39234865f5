/*
 * Builds a modal question from a layout and hands back one answer. Open stacks a canvas, a dimmed
 * panel and a card, then puts the icon, the body text and two pill buttons on the card. Both
 * buttons end in the same closure, which removes the canvas before it passes on the choice.
 */
#include "UI/YesNoDialog.h"

#include <memory>

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

// Half a button's width off its x leaves the gap: 145 - 125 = 20 on each side of the centre, so 40
// between the two.
const YesNoDialog::Layout YesNoDialog::Consent{
    .canvasName = "ConsentDialog",
    .cardSize = {620, 640},
    .titleKey = "consent_title",
    .icon = "icon_info",
    .iconPosition = {0, 150},
    .iconSize = {110, 110},
    .bodyKey = "consent_body",
    .bodyPosition = {0, -20},
    .bodySize = {540, 200},
    .bodyFontSize = 28,
    .noName = "Decline",
    .noKey = "consent_decline",
    .yesName = "Accept",
    .yesKey = "consent_accept",
    .buttonPosition = {145, -230},
    .buttonSize = {250, 96},
};

const YesNoDialog::Layout YesNoDialog::ReminderPermission{
    .canvasName = "PermissionDialog",
    .cardSize = {600, 520},
    .titleKey = "notify_permission_title",
    .icon = "icon_notify_on",
    .iconPosition = {0, 90},
    .iconSize = {130, 130},
    .bodyKey = "notify_permission_body",
    .bodyPosition = {0, -40},
    .bodySize = {520, 110},
    .bodyFontSize = 32,
    .noName = "No",
    .noKey = "notify_permission_no",
    .yesName = "Yes",
    .yesKey = "notify_permission_yes",
    .buttonPosition = {140, -180},
    .buttonSize = {240, 96},
};

void YesNoDialog::Open(Platform::Engine& engine, const Layout& layout, std::function<void(bool yes)> onAnswer)
{
    Platform::Node* canvas = engine.CreateCanvas(layout.canvasName);
    canvas->DontDestroyOnLoad();
    Platform::Node* panel = UiBuilder::AddScreenPanel(canvas, "Panel", 0.85f);
    Platform::Node* card = UiBuilder::AddCard(panel, "Card", {0, 0}, layout.cardSize, TextTag{layout.titleKey});
    UiBuilder::AddImage(card, "Icon", layout.icon, layout.iconPosition, layout.iconSize);
    UiBuilder::AddText(card, "Body", TextTag{layout.bodyKey}, layout.bodyPosition, layout.bodySize, layout.bodyFontSize,
                       false, Platform::Color(0.33f, 0.27f, 0.45f, 1.0f));
    // The closure is copied into both listeners; the shared pointer makes the copies see one
    // callback, so answering through one button empties it for the other.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onAnswer));
    Platform::NodeRef ref = canvas->Ref();
    auto close = [answer, ref](bool yes) {
        if (Platform::Node* c = ref.Get()) Platform::Node::Destroy(c);
        if (*answer) {
            // Moved out and cleared before the call, so a second press, or one made while the
            // callback runs, finds nothing to call. An empty onAnswer just closes the dialog.
            auto once = std::move(*answer);
            *answer = nullptr;
            once(yes);
        }
    };
    const Platform::Vector2 at = layout.buttonPosition;
    UiBuilder::AddPillButton(card, layout.noName, "btn_gray", {-at.x, at.y}, layout.buttonSize, TextTag{layout.noKey})
        ->OnClick.AddListener([close] { close(false); });
    UiBuilder::AddPillButton(card, layout.yesName, "btn_green", at, layout.buttonSize, TextTag{layout.yesKey})
        ->OnClick.AddListener([close] { close(true); });
}

} // namespace DrennGames::UI
