/*
 * Drives a fresh engine per test through layout, pointer input, application notices, particles and
 * the draw list, with no real device behind it. Tests feed touches or settings in directly, call
 * Step where time or frame bookkeeping must advance, and then read the results back from nodes,
 * logs or recorded output. The numbers rest on one scale: 128 canvas units make one world unit,
 * and the canvas origin lies at the centre of the 720x1280 screen.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Platform/Application.h"
#include "Platform/Button.h"
#include "Platform/Camera.h"
#include "Platform/CanvasGroup.h"
#include "Platform/DrawList.h"
#include "Platform/Engine.h"
#include "Platform/Haptics.h"
#include "Platform/Image.h"
#include "Platform/Input.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Text.h"

using namespace Platform;

namespace {
// Writes the name of the node under the pointer, not of the node it sits on, so a log line tells
// where the event happened. The log pointer starts null and must be set before the first event
// arrives. A release over nothing is written as "-".
struct Recorder : Component, IPointerDownHandler, IPointerUpHandler {
    std::vector<std::string>* log = nullptr;
    void OnPointerDown(const PointerEventData& d) override
    {
        log->push_back("down " + d.pointerCurrentRaycast->Name());
    }
    void OnPointerUp(const PointerEventData& d) override
    {
        log->push_back("up " + (d.pointerCurrentRaycast ? d.pointerCurrentRaycast->Name() : std::string("-")));
    }
};

// Screen point of a canvas position on the 720x1280 reference screen.
Vector2 ScreenOf(Vector2 canvas) { return {canvas.x + 360.0f, canvas.y + 640.0f}; }
} // namespace

TEST(Units, CanvasCameraAndScreenAgree)
{
    Engine engine;
    Node* canvas = engine.CreateCanvas("Canvas");
    EXPECT_EQ(canvas->Size(), (Vector2{720, 1280}));
    Node* n = canvas->CreateChild("Board");
    n->SetAnchoredPosition({128, -256});
    // 128 canvas units are one world unit, so (128, -256) becomes (1, -2).
    EXPECT_NEAR(n->Position().x, 1.0f, 1e-5);
    EXPECT_NEAR(n->Position().y, -2.0f, 1e-5);
    // The point is 640 pixels above the screen centre, and 640 / 128 = 5.
    const Vector3 world = engine.MainCamera().ScreenToWorldPoint({360, 1280});
    EXPECT_NEAR(world.y, 5.0f, 1e-5); // top of the screen is half-height 5
    // The way back multiplies and adds the centre again: 1 * 128 + 360 = 488 and -2 * 128 + 640 =
    // 384.
    const Vector2 back = engine.MainCamera().WorldToScreenPoint({1, -2, 0});
    EXPECT_NEAR(back.x, 488.0f, 1e-3);
    EXPECT_NEAR(back.y, 384.0f, 1e-3);
    // Stretched child with anchors fills the parent; pivot/anchors place it.
    Node* top = canvas->CreateChild("TopBar");
    // With the anchors spread over the full width, the size delta is added to the parent's width:
    // 720 + 0 = 720. Vertically both anchors meet at the top edge, so the delta alone gives the
    // height of 100. The pivot at the top then puts the node's position on that edge, 640 above
    // the centre.
    top->SetAnchors({0, 1}, {1, 1});
    top->SetPivot({0.5f, 1});
    top->SetSizeDelta({0, 100});
    EXPECT_EQ(top->Size(), (Vector2{720, 100}));
    EXPECT_NEAR(top->LocalPosition().y, 640.0f, 1e-4);
    // Wider screen: the canvas keeps its height and widens.
    engine.App().SetScreenSize(1280, 1280);
    EXPECT_EQ(canvas->Size(), (Vector2{1280, 1280}));
}

TEST(Input, RaycastTopmostAndPointerEventsNameTheNodeHit)
{
    Engine engine;
    std::vector<std::string> log;
    Node* canvas = engine.CreateCanvas("Canvas");
    Node* back = canvas->CreateChild("Back");
    back->SetSizeDelta({400, 400});
    back->AddComponent<Image>();
    back->AddComponent<Recorder>()->log = &log;
    Node* front = canvas->CreateChild("Front"); // later sibling: drawn on top
    front->SetSizeDelta({100, 100});
    front->AddComponent<Image>();
    Node* label = front->CreateChild("Label");
    label->AddComponent<Text>(); // not a raycast target by default
    front->AddComponent<Recorder>()->log = &log;

    // Front reaches 50 units from the centre and Back 200. So x = 0 hits both and Front wins, x =
    // 150 hits Back alone, and x = 300 misses both. The label lies over Front but does not take
    // the hit.
    EXPECT_EQ(engine.GetInput().Raycast(ScreenOf({0, 0})), front);
    EXPECT_EQ(engine.GetInput().Raycast(ScreenOf({150, 0})), back);
    EXPECT_EQ(engine.GetInput().Raycast(ScreenOf({300, 0})), nullptr);

    engine.GetInput().PointerDown(0, ScreenOf({0, 0}));
    EXPECT_EQ(engine.GetInput().TouchCount(), 1);
    engine.Step(0.016f);
    // The finger slides off Front before it lifts, so the node pressed and the node under the
    // release differ. That is what gives the second log line the name Back.
    engine.GetInput().PointerMove(0, ScreenOf({150, 0}));
    engine.GetInput().PointerUp(0, ScreenOf({150, 0}));
    EXPECT_EQ(log, (std::vector<std::string>{"down Front", "up Back"})); // up goes to the pressed one
    // The released touch is dropped from the list by the time this frame has run, hence a count of
    // 0 afterwards.
    engine.Step(0.016f);
    EXPECT_EQ(engine.GetInput().TouchCount(), 0);

    // A group that does not block raycasts lets the point through.
    front->AddComponent<CanvasGroup>()->BlocksRaycasts = false;
    EXPECT_EQ(engine.GetInput().Raycast(ScreenOf({0, 0})), back);
    // Switched-off event system: touches listed, no events delivered.
    log.clear();
    engine.GetInput().SetEventSystemEnabled(false);
    // This point lies on Back, which has a Recorder, so an empty log shows that the event was held
    // back and not that nothing was hit.
    engine.GetInput().PointerDown(0, ScreenOf({150, 0}));
    EXPECT_EQ(engine.GetInput().TouchCount(), 1);
    EXPECT_TRUE(log.empty());
}

TEST(Input, SecondTouchOnlyWithMultiTouchAndOverlapPointFindsHitBoxes)
{
    Engine engine;
    Input& in = engine.GetInput();
    in.PointerDown(0, {10, 10});
    // With multi-touch off, this second finger is not recorded at all. Switching the setting on
    // does not bring it back, so the test has to press finger 1 again.
    in.PointerDown(1, {20, 20});
    EXPECT_EQ(in.TouchCount(), 1);
    in.SetMultiTouchEnabled(true);
    in.PointerDown(1, {20, 20});
    EXPECT_EQ(in.TouchCount(), 2);
    EXPECT_EQ(in.GetTouch(0)->fingerId, 0);

    Node* board = engine.CreateCanvas("Board");
    for (int i = 0; i < 3; ++i) {
        Node* cell = board->CreateChild("Cell" + std::to_string(i));
        cell->SetSizeDelta({128, 128});
        // The cell centres land at world x = 0, 1 and 2, and each cell reaches half a unit to
        // either side. Point (1.2, 0.3) therefore falls in Cell1, which spans 0.5 to 1.5, while x
        // = 5 is past the last edge at 2.5.
        cell->SetAnchoredPosition({128.0f * static_cast<float>(i), 0});
        cell->AddComponent<HitBox>();
    }
    EXPECT_EQ(in.OverlapPoint({1.2f, 0.3f})->Name(), "Cell1");
    EXPECT_EQ(in.OverlapPoint({5.0f, 0.0f}), nullptr);
    // An inactive node's hit box no longer counts, and the neighbours do not reach this point, so
    // nothing is found.
    board->Find("Cell1")->SetActive(false);
    EXPECT_EQ(in.OverlapPoint({1.2f, 0.3f}), nullptr);
}

TEST(Input, ButtonClickRespectsInteractableAndGroups)
{
    Engine engine;
    Node* canvas = engine.CreateCanvas("Canvas");
    Node* b = canvas->CreateChild("Play");
    b->AddComponent<Image>();
    auto* button = b->AddComponent<Button>();
    int clicks = 0;
    button->OnClick.AddListener([&] { ++clicks; });
    // One full press and release at the button's centre, followed by a frame so that the ended
    // touch is cleared before the next tap.
    auto tap = [&] {
        engine.GetInput().PointerDown(0, ScreenOf({0, 0}));
        engine.GetInput().PointerUp(0, ScreenOf({0, 0}));
        engine.Step(0.016f);
    };
    tap();
    EXPECT_EQ(clicks, 1);
    button->Interactable = false;
    tap();
    button->Interactable = true;
    // The group sits on the canvas, above the button, so this shows that a parent's setting blocks
    // the click even though the button itself is interactable again.
    auto* group = canvas->AddComponent<CanvasGroup>();
    group->Interactable = false;
    tap();
    // Still the first click: the tap on the disabled button and the tap under the disabled group
    // both added nothing.
    EXPECT_EQ(clicks, 1);
    group->Interactable = true;
    // Transparency alone does not block input. The image shows the group's 0.5, yet the next tap
    // still counts.
    group->Alpha = 0.5f;
    EXPECT_FLOAT_EQ(b->GetComponent<Image>()->EffectiveAlpha(), 0.5f);
    tap();
    EXPECT_EQ(clicks, 2);
}

TEST(Application, NoticesReachComponentsAndListeners)
{
    Engine engine;
    // Pause and quit reach a component through overridden callbacks, while the back key is heard
    // through a listener on the application.
    struct Watcher : Component {
        std::vector<std::string> seen;
        void OnApplicationPause(bool p) override { seen.push_back(p ? "pause" : "resume"); }
        void OnApplicationQuit() override { seen.push_back("quit"); }
    };
    auto* w = engine.CreateRoot("W")->AddComponent<Watcher>();
    int backs = 0;
    engine.App().OnBackKey.AddListener([&] { ++backs; });
    engine.App().SetPaused(true);
    engine.App().SetPaused(false);
    engine.App().PressBackKey();
    engine.App().Quit();
    EXPECT_EQ(w->seen, (std::vector<std::string>{"pause", "resume", "quit"}));
    EXPECT_EQ(backs, 1);
    EXPECT_TRUE(engine.App().QuitRequested());
    engine.App().OpenURL("https://plorrix.games/terms/en");
    EXPECT_EQ(engine.App().RecordedUrls()->Opened.back(), "https://plorrix.games/terms/en");

    engine.Haptics().Pulse(30, 1.0f);
    engine.Haptics().SetEnabled(false);
    engine.Haptics().Pulse(30, 1.0f);
    // Two pulses were asked for, but the one sent while haptics were disabled never reached the
    // backend.
    EXPECT_EQ(engine.HeadlessHapticsBackend()->Pulses.size(), 1u);
}

TEST(Particles, BurstLivesItsLifetimeAndStops)
{
    Engine engine;
    auto* ps = engine.CreateRoot("Fx")->AddComponent<ParticleEmitter>();
    ps->Bursts = {{0.0f, 12}, {0.2f, 8}};
    ps->Duration = 0.5f;
    ps->LifetimeMin = ps->LifetimeMax = 0.5f;
    ps->Gravity = {0, -100};
    ps->Play();
    // The burst at time 0 is emitted by Play itself, before any frame has run.
    EXPECT_EQ(ps->Particles().size(), 12u);
    for (int i = 0; i < 2; ++i) engine.Step(0.1f);
    // At 0.2 s the second burst has joined, and the first, with 0.5 s to live, is still there: 12
    // + 8 = 20.
    EXPECT_EQ(ps->Particles().size(), 20u);
    EXPECT_LT(ps->Particles()[0].color.a, 1.0f); // fading over life
    // Six more steps bring the time to 0.8 s. The second burst was born at 0.2 s and ends at 0.7
    // s, so nothing is left, and the 0.5 s duration is over as well.
    for (int i = 0; i < 6; ++i) engine.Step(0.1f);
    EXPECT_TRUE(ps->Particles().empty());
    EXPECT_FALSE(ps->IsAlive());

    ps->Looping = true;
    ps->Bursts.clear();
    ps->RateOverTime = 50;
    ps->Play();
    // One second is twice the duration, so only looping keeps the emitter going. At 50 per second
    // and 0.5 s of life about 25 particles are alive at a time; the bound of 15 leaves room for
    // step rounding.
    for (int i = 0; i < 10; ++i) engine.Step(0.1f);
    EXPECT_TRUE(ps->IsEmitting());
    EXPECT_GT(ps->Particles().size(), 15u);
    // Passing true removes the living particles at once instead of letting them fade out.
    ps->Stop(true);
    EXPECT_TRUE(ps->Particles().empty());
}

TEST(DrawList, DrawOrderTransformsAndGroupAlpha)
{
    Engine engine;
    Node* canvas = engine.CreateCanvas("Canvas");
    canvas->AddComponent<CanvasGroup>()->Alpha = 0.5f;
    Node* a = canvas->CreateChild("A");
    a->AddComponent<Image>();
    a->CreateChild("A1")->AddComponent<Text>();
    Node* b = canvas->CreateChild("B");
    b->SetAnchoredPosition({128, 0});
    b->AddComponent<Image>();
    canvas->CreateChild("Hidden")->AddComponent<Image>()->node().SetActive(false);
    // Moving B to the front of the sibling list makes it draw first, under A, although it was
    // created later.
    b->SetAsFirstSibling();

    std::vector<DrawItem> list;
    BuildDrawList(engine, list);
    // B, A and A's text child make three. The canvas carries only a group and the hidden image is
    // inactive, so neither adds an item.
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].node->Name(), "B");
    EXPECT_EQ(list[1].node->Name(), "A");
    EXPECT_NE(list[2].text, nullptr);
    EXPECT_NEAR(list[0].world.Apply({0, 0}).x, 1.0f, 1e-5);
    // The half alpha is set on the canvas and reaches the items below it through groupAlpha.
    EXPECT_FLOAT_EQ(list[1].groupAlpha, 0.5f);
}
