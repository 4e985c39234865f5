// The two-button question: each layout's buttons answer once, with their
// meaning, and take the question off the screen; a second press of the
// other button before it is gone changes nothing.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/Resources.h"
#include "UI/YesNoDialog.h"

namespace {

using DrennGames::UI::YesNoDialog;

// Finds the first live root with this name, or null. Skipping destroyed nodes makes a closed
// dialog count as gone even if the engine still lists it.
Platform::Node* Root(Platform::Engine& engine, const std::string& name)
{
    for (Platform::Node* root : engine.Roots())
        if (root->Name() == name && !root->IsDestroyed()) return root;
    return nullptr;
}

TEST(YesNoDialog, EachButtonAnswersOnceAndClosesTheQuestion)
{
    struct Case {
        const YesNoDialog::Layout* layout;
        const char* pressed;
        const char* thenPressed;
        bool answer;
    };
    // Both layouts are tried with either button pressed first, which gives four cases.
    for (const Case& c : {Case{&YesNoDialog::Consent, "Accept", "Decline", true},
                          Case{&YesNoDialog::Consent, "Decline", "Accept", false},
                          Case{&YesNoDialog::ReminderPermission, "Yes", "No", true},
                          Case{&YesNoDialog::ReminderPermission, "No", "Yes", false}}) {
        SCOPED_TRACE(c.pressed);
        // Each case gets its own engine, so no canvas or answer carries over from the one before.
        Platform::Engine engine;
        engine.SetResources(std::make_unique<Platform::FileResourceStore>(std::string(PLORRIX_SOURCE_DIR) + "/assets"));
        std::vector<bool> answers;
        YesNoDialog::Open(engine, *c.layout, [&](bool yes) { answers.push_back(yes); });
        engine.Step(0.02f);
        Platform::Node* canvas = Root(engine, c.layout->canvasName);
        ASSERT_NE(canvas, nullptr);
        Platform::Node* pressed = canvas->Find(std::string("Panel/Card/") + c.pressed);
        Platform::Node* other = canvas->Find(std::string("Panel/Card/") + c.thenPressed);
        // Both buttons are looked up before either is pressed, since the first press may start
        // closing the panel they sit in.
        ASSERT_TRUE(pressed && other);
        pressed->GetComponent<Platform::Button>()->OnClick.Invoke();
        // No Step runs between the two presses, so the second one arrives in the same frame.
        other->GetComponent<Platform::Button>()->OnClick.Invoke();
        engine.Step(0.02f);
        // Comparing the whole vector checks count and value together: Accept then Decline must
        // leave {true}, and a second answer would make it {true, false}.
        EXPECT_EQ(answers, std::vector<bool>{c.answer});
        EXPECT_EQ(Root(engine, c.layout->canvasName), nullptr) << "the question is still up";
    }
}

} // namespace
