// Quitting the whole game while the reminder's question is up, or just after
// it was answered, at every frame of its coming and going: the quit and the
// teardown that follows run clean (the sanitizer build reads every byte).
#include <gtest/gtest.h>

#include <memory>

#include "../persistence/PersistenceTestUtil.h"
#include "Core/DrennDefines.h"
#include "Entities/UserData.h"
#include "Managers/NotificationManager.h"
#include "Platform/Application.h"
#include "Platform/Button.h"
#include "Platform/DataFolder.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/Resources.h"
#include "Scenes/ClassicScene.h"
#include "Scenes/SceneAssembly.h"
#include "UI/YesNoDialog.h"
#include "Utils/EncDec.h"
#include "Utils/JsonParser.h"

using namespace DrennGames;
using namespace DrennGames::FrameWork;
using Defines::DrennDefines;
using Defines::SceneType;

namespace {

constexpr float Frame = 1.0f / 60.0f;

class QuitAfterTheReminderQuestion : public ::testing::Test {
protected:
    void SetUp() override { Platform::SetDataFolderOverride(folder.path.string()); }
    void TearDown() override
    {
        NotificationManager::PermissionDialog = nullptr;
        Platform::SetDataFolderOverride("");
    }
    TestUtil::TempFolder folder;
};

Platform::Button* FindButton(Platform::Node& node, const char* name)
{
    if (node.Name() == name)
        if (auto* button = node.GetComponent<Platform::Button>()) return button;
    for (Platform::Node* child : node.Children())
        if (Platform::Button* found = FindButton(*child, name)) return found;
    return nullptr;
}

// The question's answer button, found by name under its canvas.
Platform::Button* AnswerButton(Platform::Engine& engine, const char* name)
{
    for (Platform::Node* root : engine.Roots())
        if (root->Name() == "PermissionDialog")
            if (Platform::Button* button = FindButton(*root, name)) return button;
    return nullptr;
}

} // namespace

TEST_F(QuitAfterTheReminderQuestion, TearsDownCleanAtEveryFrameOfTheQuestion)
{
    UserData user;
    user.IsPlayedTutorial = true;
    const std::string sealedUser = EncDec::Encrypt(JsonParser::ToJson(user));
    // The question up for k frames, then a quit; or answered, and the quit k frames
    // later: 51 quits in all.
    for (const char* answer : {"", "Yes", "No"})
        for (int frames = 0; frames <= 48; frames += 3) {
            SCOPED_TRACE(std::string(answer) + " after " + std::to_string(frames) + " frames");
            auto engine = std::make_unique<Platform::Engine>();
            engine->SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
            engine->Preferences().SetString(DrennDefines::PPKEY_USER_DATA, sealedUser);
            Platform::Engine* current = engine.get();
            NotificationManager::PermissionDialog = [current](std::function<void(bool)> onAnswer) {
                UI::YesNoDialog::Open(*current, UI::YesNoDialog::ReminderPermission, std::move(onAnswer));
            };
            ClassicScene game;
            SceneAssembly::Options options;
            options.classic = [&game](Platform::Node* root) { game = SceneAssembly::BuildClassicGame(root); };
            [[maybe_unused]] const SceneAssembly scene = SceneAssembly::Build(*engine, options);
            ASSERT_TRUE(SceneAssembly::RunUntilScene(*engine, SceneType::MainScene, 10.0f));
            NotificationManager::Instance()->EnableNotificationRoutine({});
            engine->RunFor(0.1f, Frame);
            if (*answer) {
                Platform::Button* button = AnswerButton(*engine, answer);
                ASSERT_NE(button, nullptr);
                button->Click();
            }
            for (int i = 0; i < frames; ++i) engine->Step(Frame);
            // The window's quit: to the background, the quit notice, then the engine goes.
            engine->App().SetFocused(false);
            engine->App().SetPaused(true);
            engine->App().Quit();
            engine.reset();
        }
}
