/*
 * Plays a recorded round back by driving the live game through the calls a drag makes. AddTo
 * prepares how the round is dealt, then Attach covers the scene with an input blocker that carries
 * the watcher, its status line and the revive rule. From then on Update alternates between waiting
 * for the round to be ready and carrying one shape to its cell. The index next ties the parts
 * together: it picks the move, matches revives and is the number shown. A move the game refuses
 * sets broken, which stops playback for good.
 */
#include "Scenes/ReplayWatcher.h"

#include <algorithm>

#include "Platform/Engine.h"
#include "Platform/Image.h"
#include "Platform/Node.h"
#include "Platform/Text.h"
#include "Rules/RoundSeed.h"
#include "Scenes/GameSceneBase.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::FrameWork {

ReplayWatcher* ReplayWatcher::AddTo(const ClassicScene& scene, Replay replay)
{
    if (!replay.Start) RoundSeed::SetNextSeed(replay.Seed);
    // Played as a classic round whatever its mode: a daily replay's day is its seed, not today's.
    return Attach(scene.Root, scene.Player, scene.Spawner, scene.Controller, std::move(replay));
}

ReplayWatcher* ReplayWatcher::AddTo(const LevelScene& scene, Replay replay)
{
    if (!replay.LevelStart) {
        RoundSeed::SetNextSeed(replay.Seed);
        // The failure count belongs to the deal as much as the seed does; a replay with no level
        // data counts as zero failures.
        LevelSceneBase::RequestedFailedCount = replay.Level ? replay.Level->FailedBefore : 0;
    }
    return Attach(scene.Root, scene.Player, scene.Tray, scene.Controller, std::move(replay));
}

ReplayWatcher* ReplayWatcher::Attach(Platform::Node* root, GamePlay* player, IClassicSpawner* tray,
                                     GameSceneBase* controller, Replay replay)
{
    // Over everything of the scene, so a tap never reaches the round being watched.
    Platform::Image* blocker =
        UI::UiBuilder::AddStretchedImage(root, "ReplayWatcher", "", Platform::Color{0, 0, 0, 0}, true);
    auto* watcher = blocker->GetNode()->AddComponent<ReplayWatcher>();
    watcher->player = player;
    watcher->tray = tray;
    watcher->controller = controller;
    Platform::Node* bar = UI::UiBuilder::AddImage(blocker->GetNode(), "ReplayBar", "panel_inner", {0.0f, -588.0f},
                                                  {600.0f, 92.0f}, Platform::Color{0.18f, 0.2f, 0.45f, 0.9f})
                              ->GetNode();
    watcher->status = UI::UiBuilder::AddText(bar, "Status", "", {0.0f, 14.0f}, {560.0f, 44.0f}, 30.0f, true,
                                             Platform::Color::White());
    UI::UiBuilder::AddText(bar, "Keys", UI::TextTag{"replay_keys"}, {0.0f, -24.0f}, {560.0f, 30.0f}, 20.0f, false,
                           Platform::Color{0.85f, 0.85f, 1.0f, 1.0f});
    // A revive the player took is taken again at the same moment; none other is offered.
    controller->ReviveDecision = [watcher] {
        // AfterMove is compared with the count of placements done: a taken revive with AfterMove
        // 12 matches while next is 12. The lambda holds a bare pointer, so the watcher must
        // outlive the controller's use of it.
        for (const ReplayRevive& revive : watcher->replay.Revives)
            if (revive.AfterMove == watcher->next && revive.Taken) return true;
        return false;
    };
    watcher->replay = std::move(replay);
    return watcher;
}

void ReplayWatcher::OnEnable()
{
    node().GetEngine().GetInput().AddKeyHandler(GetNode(), this);
    // OnDisable puts the time scale back to 1, so the chosen speed has to be applied again here.
    SetSpeed(speedIndex);
    ShowStatus();
}

void ReplayWatcher::OnDisable()
{
    node().GetEngine().GetInput().RemoveKeyHandler(this);
    // The time scale is shared by the whole game; left alone, a replay watched at 8x would speed
    // up whatever runs next.
    Platform::Time::SetTimeScale(1.0f);
}

bool ReplayWatcher::IsWaiting() const
{
    return player && tray && controller && !controller->IsGameStateEnded && !player->IsLockedInput() &&
           !player->IsResolving();
}

void ReplayWatcher::Update()
{
    if (broken || !player || !tray) return;
    // A carry comes before the pause check, so a shape already picked up is still put down after
    // Space is pressed.
    if (carried) {
        carriedFor += Platform::Time::deltaTime();
        // Capped at 1 so a long frame ends exactly on the cell. At 0.0875 s t is 0.25 and eased is
        // about 0.16; at 0.175 s both are 0.5.
        const float t = std::min(1.0f, carriedFor / CarrySeconds);
        // Eased in and out, as a hand carries it.
        const float eased = t * t * (3.0f - 2.0f * t);
        player->DragShapeTo(carryFrom + (carryTo - carryFrom) * eased, false);
        if (t < 1.0f) return;
        carried = nullptr;
        if (!player->ReleaseShape()) {
            broken = true;
        } else {
            // Only an accepted placement counts, so next stays on the refused move when the replay
            // breaks.
            ++next;
        }
        waited = 0.0f;
        ShowStatus();
        return;
    }
    if (next >= static_cast<int>(replay.Moves.size()) || !IsWaiting()) return;
    if (paused && !stepOnce) return;
    waited += Platform::Time::deltaTime();
    if (waited < MoveSeconds && !stepOnce) return;
    // Cleared only when a move starts, so Right pressed during a carry is kept for the next move.
    // It is one flag: two presses before then give one move.
    stepOnce = false;
    const ReplayMove& move = replay.Moves[static_cast<size_t>(next)];
    Shape* shape = tray->GetShapeInSlot(move.Slot);
    Block* target = nullptr;
    // SelectShape comes last, so nothing is picked up unless both the slot and the cell were
    // found. Passing this test is also what makes target usable below.
    if (!shape || !player->board || !player->board->TryGetBlockByRowColumn(move.Row, move.Column, target) ||
        !player->SelectShape(shape, shape->GetNode()->Position(), 0.0f)) {
        broken = true;
        ShowStatus();
        return;
    }
    carried = shape;
    carriedFor = 0.0f;
    carryFrom = shape->GetNode()->Position();
    carryTo = player->PointerWorldForCell(*target);
}

bool ReplayWatcher::OnKeyDown(const Platform::KeyPress& press)
{
    using Platform::Key;
    switch (press.key) {
    case Key::Space: paused = !paused; break;
    case Key::Right:
        paused = true;
        stepOnce = true;
        break;
    // The limit 3 is the last index of Speeds and must change with that table, since SetSpeed does
    // not check its index.
    case Key::Up: SetSpeed(std::min(speedIndex + 1, 3)); break;
    case Key::Down: SetSpeed(std::max(speedIndex - 1, 0)); break;
    case Key::Escape:
        if (onLeave) onLeave();
        return true;
    default: break;
    }
    ShowStatus();
    // Every other key too: the round being watched takes no input.
    return true;
}

void ReplayWatcher::SetSpeed(int index)
{
    speedIndex = index;
    Platform::Time::SetTimeScale(static_cast<float>(Speeds[speedIndex]));
}

void ReplayWatcher::ShowStatus()
{
    if (!status) return;
    std::string line =
        UI::UIStrings::Format("replay_move_of", std::to_string(next), std::to_string(replay.Moves.size()));
    line += "   " + std::to_string(Speed()) + "x";
    if (paused) line += "   " + UI::UIStrings::Get("replay_paused");
    // Replaces the whole line, count, speed and pause mark included.
    if (broken) line = UI::UIStrings::Get("replay_broken");
    status->SetText(line);
}

} // namespace DrennGames::FrameWork
