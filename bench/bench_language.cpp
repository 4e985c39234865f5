// A language change with every panel of a scene shown: the HUD with its
// revive, result, pause (settings), quit, rate and language panels and the
// main menu with its popups and settings, every bound text refreshed and
// its font switched. Goal: under 5 ms.
#include <benchmark/benchmark.h>

#include <memory>

#include "Localization/LocalizationManager.h"
#include "Localization/LocalizedLabel.h"
#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/Resources.h"
#include "UI/GamePlayUIBuilder.h"
#include "UI/MainSceneUI.h"

namespace {

void BM_LanguageChangeEveryPanel(benchmark::State& state)
{
    Platform::Engine engine;
    engine.SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
    auto* manager = DrennGames::FrameWork::LocalizationManager::Create(engine);
    DrennGames::UI::GamePlayUIBuilder::Build(engine, engine.CreateCanvas("Game"));
    DrennGames::UI::MainSceneUI::Build(engine.CreateCanvas("Main"));
    // Every panel shown, so every label listens.
    for (Platform::Node* root : engine.Roots())
        for (auto* label : root->GetComponentsInChildren<DrennGames::FrameWork::LocalizedLabel>(true))
            for (Platform::Node* n = label->GetNode(); n; n = n->Parent()) n->SetActive(true);
    engine.Step(0.02f);
    int labels = 0;
    for (auto* label : engine.FindObjectsOfType<DrennGames::FrameWork::LocalizedLabel>())
        labels += label->IsInitialized();
    int language = 0;
    for (auto _ : state) {
        language = (language + 1) % 3;
        manager->ChangeLanguageSystem(language);
    }
    state.counters["labels"] = labels;
}
BENCHMARK(BM_LanguageChangeEveryPanel)->Unit(benchmark::kMillisecond);

} // namespace
