/*
 * Builds an accept-or-decline card on a canvas of its own and reports the choice through a
 * callback. Open returns once the nodes and button listeners exist; the answer comes later, when a
 * listener runs the shared close step, which destroys the canvas and then calls back.
 */
#include "UI/ConsentDialog.h"

#include <memory>

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

void ConsentDialog::Open(Platform::Engine& engine, std::function<void(bool accepted)> onAnswer)
{
    Platform::Node* canvas = engine.CreateCanvas("ConsentDialog");
    canvas->DontDestroyOnLoad();
    Platform::Node* panel = UiBuilder::AddScreenPanel(canvas, "Panel", 0.85f);
    Platform::Node* card = UiBuilder::AddCard(panel, "Card", {0, 0}, {620, 640}, UIStrings::Get("consent_title"));
    UiBuilder::AddImage(card, "Icon", "icon_info", {0, 150}, {110, 110});
    UiBuilder::AddText(card, "Body", UIStrings::Get("consent_body"), {0, -20}, {540, 200}, 28, false,
                       Platform::Color(0.33f, 0.27f, 0.45f, 1.0f));
    // Both listeners copy this one shared pointer, so when either has taken the callback the other
    // finds it empty and the answer is given at most once.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onAnswer));
    Platform::NodeRef ref = canvas->Ref();
    auto close = [answer, ref](bool accepted) {
        if (Platform::Node* c = ref.Get()) Platform::Node::Destroy(c);
        if (*answer) {
            // Emptied before the call, so a callback that leads back here cannot run twice.
            auto once = std::move(*answer);
            *answer = nullptr;
            once(accepted);
        }
    };
    UiBuilder::AddPillButton(card, "Decline", "btn_gray", {-145, -230}, {250, 96}, UIStrings::Get("consent_decline"))
        ->OnClick.AddListener([close] { close(false); });
    UiBuilder::AddPillButton(card, "Accept", "btn_green", {145, -230}, {250, 96}, UIStrings::Get("consent_accept"))
        ->OnClick.AddListener([close] { close(true); });
}

} // namespace DrennGames::UI
