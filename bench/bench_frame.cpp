// One headless frame of a busy scene: 2,000 live nodes (a canvas of cells with
// images), 300 running tweens and 50 routines waiting frame by frame.
#include <benchmark/benchmark.h>

#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Tween.h"

using namespace Platform;

namespace {
// A component with almost no work of its own, so its cost is mainly that of the engine calling
// Update. One more instance on the canvas hosts the routines.
struct Pulse : Component {
    int ticks = 0;
    void Update() override { ++ticks; }
};

// Never finishes: each round moves the node by 0.1 and then suspends twice, once for the next
// frame and once on a zero-second wait. The routine therefore stays alive for the whole
// measurement.
Routine Wander(Node* n)
{
    for (;;) {
        n->SetAnchoredPosition(n->AnchoredPosition() + Vector2{0.1f, 0});
        co_await NextFrame();
        co_await WaitForSeconds(0.0f);
    }
}

void BM_HeadlessFrame(benchmark::State& state)
{
    Engine engine;
    Node* canvas = engine.CreateCanvas("Canvas");
    std::vector<Node*> nodes;
    // The count starts at 1 for the canvas and includes the row nodes. 99 full rows of 1 + 19
    // nodes bring it to 1981, and the last row adds itself and 18 cells to reach 2000, leaving
    // 1899 cells in the list.
    int made = 1;
    for (int row = 0; made < 2000; ++row) {
        Node* line = canvas->CreateChild("Row" + std::to_string(row));
        ++made;
        for (int col = 0; col < 19 && made < 2000; ++col, ++made) {
            Node* cell = line->CreateChild("Cell");
            cell->AddComponent<Image>();
            if (made % 10 == 0) cell->AddComponent<Pulse>();
            nodes.push_back(cell);
        }
    }
    for (int i = 0; i < 300; ++i) {
        // The highest index is 299 * 6 = 1794, inside the 1899 cells. All three kinds of tween
        // loop without end, so none drops out while frames are timed.
        Node* n = nodes[static_cast<size_t>(i * 6)];
        switch (i % 3) {
        case 0: Tween::Scale(n, 1.2f, 0.5f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
        case 1: Tween::Fade(n->GetComponent<Image>(), 0.2f, 0.7f).SetLoops(-1, LoopType::Yoyo); break;
        default: Tween::AnchorPos(n, {30, 30}, 0.9f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Restart); break;
        }
    }
    auto* host = canvas->AddComponent<Pulse>();
    for (int i = 0; i < 50; ++i) host->StartCoroutine(Wander(nodes[static_cast<size_t>(1000 + i)]));
    engine.Step(1.0f / 60);
    for (auto _ : state) engine.Step(1.0f / 60);
    state.counters["tweens"] = Tween::ActiveCount();
    state.counters["routines"] = engine.Routines().RunningCount();
}
BENCHMARK(BM_HeadlessFrame)->Unit(benchmark::kMicrosecond);
} // namespace
