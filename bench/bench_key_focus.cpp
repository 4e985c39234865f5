// The focus's work in a frame where it follows the main action (the ring
// is up, the player has not moved it): every button of the main menu with
// its settings panel open over it and of the HUD tried for reach. Goal: under 0.3 ms, so
// a keyboard player's frames cost no more than a mouse player's.
#include <benchmark/benchmark.h>

#include <memory>

#include "Platform/Button.h"
#include "Platform/Engine.h"
#include "Platform/Input.h"
#include "Platform/Node.h"
#include "Platform/Resources.h"
#include "UI/GamePlayUIBuilder.h"
#include "UI/MainSceneUI.h"
#include "UI/SettingsPanel.h"
#include "UI/SettingsPanelBuilder.h"

namespace {

void BM_KeyFocusFollowsTheMainAction(benchmark::State& state)
{
    Platform::Engine engine;
    engine.SetResources(std::make_unique<Platform::FileResourceStore>(PLORRIX_SOURCE_DIR "/assets"));
    const auto hud = DrennGames::UI::GamePlayUIBuilder::Build(engine, engine.CreateCanvas("Game"));
    hud.root->SetActive(true);
    auto* menu = DrennGames::UI::MainSceneUI::Build(engine.CreateCanvas("Main"));
    engine.Step(0.02f);
    DrennGames::UI::SettingsPanelBuilder::ShowMenuPanel(menu->settingsPanel);
    engine.Step(0.02f);
    Platform::KeyFocus& focus = engine.GetInput().Focus();
    focus.OnKeyDown({Platform::Key::Tab, false}); // the ring comes up where the focus starts
    for (auto _ : state) {
        focus.Refresh();
        benchmark::DoNotOptimize(focus.Focused());
    }
    state.counters["buttons"] = static_cast<double>(engine.FindObjectsOfType<Platform::Button>().size());
    state.counters["reachable"] = static_cast<double>(focus.Reachable().size());
}
BENCHMARK(BM_KeyFocusFollowsTheMainAction)->Unit(benchmark::kMicrosecond);

} // namespace
