/*
 * Builds a yes/no card in code on a canvas of its own and hands the choice to the caller's
 * callback. Both buttons run one shared closure that destroys the canvas and then answers, at most
 * once.
 */
#include "UI/PermissionDialog.h"

#include <memory>

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

void PermissionDialog::Open(Platform::Engine& engine, std::function<void(bool allowed)> onAnswer)
{
    Platform::Node* canvas = engine.CreateCanvas("PermissionDialog");
    // The question outlasts a scene change and waits there for its answer.
    canvas->DontDestroyOnLoad();
    Platform::Node* panel = UiBuilder::AddScreenPanel(canvas, "Panel", 0.85f);
    Platform::Node* card =
        UiBuilder::AddCard(panel, "Card", {0, 0}, {600, 520}, UIStrings::Get("notify_permission_title"));
    UiBuilder::AddImage(card, "Icon", "icon_notify_on", {0, 90}, {130, 130});
    UiBuilder::AddText(card, "Body", UIStrings::Get("notify_permission_body"), {0, -40}, {520, 110}, 32, false,
                       Platform::Color(0.33f, 0.27f, 0.45f, 1.0f));
    // Each listener holds its own copy of the closure, so the callback sits behind a shared
    // pointer for both to see when it has been used.
    auto answer = std::make_shared<std::function<void(bool)>>(std::move(onAnswer));
    Platform::NodeRef ref = canvas->Ref();
    auto close = [answer, ref](bool allowed) {
        if (Platform::Node* c = ref.Get()) Platform::Node::Destroy(c);
        if (*answer) {
            // Emptied before the call, so a second press finds nothing to run.
            auto once = std::move(*answer);
            *answer = nullptr;
            once(allowed);
        }
    };
    UiBuilder::AddPillButton(card, "No", "btn_gray", {-140, -180}, {240, 96}, UIStrings::Get("notify_permission_no"))
        ->OnClick.AddListener([close] { close(false); });
    UiBuilder::AddPillButton(card, "Yes", "btn_green", {140, -180}, {240, 96}, UIStrings::Get("notify_permission_yes"))
        ->OnClick.AddListener([close] { close(true); });
}

} // namespace DrennGames::UI
