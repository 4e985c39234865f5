#include "SdlTestSupport.h"

#include <string>
#include <vector>

#include "Frameworks/Localization/LocalizationManager.h"
#include "Frameworks/Localization/LocalizedLabel.h"
#include "Platform/Node.h"
#include "Platform/Preferences/PreferenceStore.h"
#include "Platform/Sdl/SdlResourceStore.h"
#include "Platform/Text.h"
#include "UI/GamePlayUIPreview.h"
#include "UI/LanguageSelectPanel.h"
#include "UI/MainSceneUI.h"
#include "UI/RatePanel.h"
#include "UI/SettingsPanel.h"
#include "UI/SettingsPanelBuilder.h"

using namespace SdlTest;

namespace {

struct Screen {
    std::string language; // "ko", "ja", "en"
    std::string name;     // a HUD preview state, or a page of the menu
};

[[maybe_unused]] void PrintTo(const Screen& s, std::ostream* os) { *os << s.language << "/" << s.name; }

std::vector<Screen> AllScreens()
{
    std::vector<Screen> screens;
    std::vector<std::string> names = DrennGames::UI::GamePlayUIPreview::States();
    for (const char* page :
         {"rate_comment", "rate_thanks", "pause_language", "menu", "menu_settings", "menu_quit", "menu_update"})
        names.emplace_back(page);
    for (const char* language : {"ko", "ja", "en"})
        for (const std::string& name : names) screens.push_back({language, name});
    return screens;
}

class LocalizedScreensTest : public OffscreenFixture, public ::testing::WithParamInterface<Screen> {
protected:
    void SetUp() override
    {
        OffscreenFixture::SetUp();
        engine->SetResources(std::make_unique<Platform::Sdl::SdlResourceStore>(AssetsRoot()));
        const std::string& l = GetParam().language;
        engine->Preferences().SetInt("LanguageCode", l == "ko" ? 0 : l == "ja" ? 1 : 2);
        DrennGames::FrameWork::LocalizationManager::Create(*engine);
    }

    void Open(const std::string& name)
    {
        using namespace DrennGames::UI;
        if (name.starts_with("menu")) {
            MainSceneUI* menu = MainSceneUI::Build(engine->CreateCanvas("MainScene"));
            Draw(2);
            if (name == "menu_settings") SettingsPanelBuilder::ShowMenuPanel(menu->settingsPanel);
            if (name == "menu_quit") menu->ActiveQuitGamePopup();
            if (name == "menu_update") menu->newVersionPopup->SetActive(true);
            return;
        }
        const std::string state = name.starts_with("rate") ? "rate" : name.starts_with("pause") ? "pause" : name;
        ASSERT_TRUE(GamePlayUIPreview::Build(*engine, state));
        Draw(2);
        if (name != "rate" && name.starts_with("rate")) {
            auto* rate = engine->FindObjectOfType<RatePanel>();
            rate->OnButtonRate(); // four stars: the comment page
            if (name == "rate_thanks") rate->Submit();
        }
        if (name == "pause_language") engine->FindObjectOfType<SettingsPanel>()->OnButtonLanguage();
    }
};

// Every text shown on every screen, in each language: no "<tag>: Unknown",
// no empty text where a tag is bound, and every text inside its box at the
// size it is drawn (after shrinking to fit).
TEST_P(LocalizedScreensTest, EveryTextIsTranslatedAndFitsItsBox)
{
    const Screen& screen = GetParam();
    Open(screen.name);
    auto& renderer = Draw(40);
    int checked = 0;
    for (Platform::Text* text : engine->FindObjectsOfType<Platform::Text>()) {
        const Platform::Node* n = text->GetNode();
        const std::string where = screen.language + "/" + screen.name + ": " + n->Name() + " \"" + text->Value + "\"";
        EXPECT_EQ(text->Value.find(": Unknown"), std::string::npos) << where;
        const bool bound = text->GetComponent<DrennGames::FrameWork::LocalizedLabel>() != nullptr;
        if (bound) {
            EXPECT_FALSE(text->Value.empty()) << where;
        }
        if (text->Value.empty() || text->GetColor().a <= 0.01f) continue;
        const Platform::Vector2 size = n->SizeDelta();
        const auto fit = renderer.FitText(*text, static_cast<int>(text->FontSize), static_cast<int>(size.x),
                                          static_cast<int>(size.y));
        EXPECT_TRUE(fit.fits) << where << " at " << fit.pixelSize << " px is " << fit.width << "x" << fit.height
                              << " in " << size.x << "x" << size.y;
        ++checked;
    }
    EXPECT_GT(checked, 2) << screen.name;
}

INSTANTIATE_TEST_SUITE_P(Screens, LocalizedScreensTest, ::testing::ValuesIn(AllScreens()),
                         [](const ::testing::TestParamInfo<Screen>& info) {
                             return info.param.language + "_" + info.param.name;
                         });

} // namespace
