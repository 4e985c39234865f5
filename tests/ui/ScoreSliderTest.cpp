/*
 * Checks two UI components on a bare engine, without the full HUD. The slider maps a score's share
 * of the target onto a range of x positions, and a slide in progress can be replaced by a newer
 * one. The floating element is given a world position, and the next engine step moves it so that
 * its width fits on the screen.
 */
#include <gtest/gtest.h>

#include "Platform/Camera.h"
#include "Platform/Engine.h"
#include "UI/FloatingElement.h"
#include "UI/ScoreSlider.h"

using namespace DrennGames::UI;
using Platform::Engine;
using Platform::Node;

namespace {

struct SliderFixture : ::testing::Test {
    Engine engine;
    ScoreSlider* slider = nullptr;
    void SetUp() override
    {
        Node* canvas = engine.CreateCanvas("Canvas");
        Node* n = canvas->CreateChild("Slider");
        slider = n->AddComponent<ScoreSlider>();
        slider->sliderRectTr = n->CreateChild("Bar");
        slider->currentScoreText = n->CreateChild("Score")->AddComponent<Platform::Text>();
        slider->targetScoreText = n->CreateChild("Target")->AddComponent<Platform::Text>();
        // The range is 400 units wide, so a quarter of the target puts the edge at -100 + 0.25 *
        // 400 = 0.
        slider->sliderMinX = -100;
        slider->sliderMaxX = 300;
    }
    void Run(float seconds)
    {
        // Adding 0.5 rounds to the nearest step count; plain truncation could lose a step when the
        // float product lands just below a whole number.
        for (int i = 0; i < static_cast<int>(seconds * 100 + 0.5f); ++i) engine.Step(0.01f);
    }
};

TEST_F(SliderFixture, SlidesToItsShareOfTheTargetAndStopsAtFull)
{
    int completed = 0;
    slider->UpdateScoreAsync(50, 0.5f, [&] { ++completed; }); // before initialisation: ignored
    Run(1.0f);
    EXPECT_EQ(completed, 0);
    EXPECT_EQ(slider->EdgeX(), 0.0f);

    slider->InitializeScoreSlider(200);
    EXPECT_EQ(slider->currentScoreText->Value, "0");
    EXPECT_EQ(slider->targetScoreText->Value, "200");
    EXPECT_EQ(slider->EdgeX(), -100.0f);

    // The text changes at once while the edge still travels: 50 of 200 is a quarter, which ends at
    // x = 0.
    slider->UpdateScoreAsync(50, 0.5f, [&] { ++completed; });
    EXPECT_EQ(slider->currentScoreText->Value, "50");
    Run(0.25f);
    EXPECT_GT(slider->EdgeX(), -100.0f);
    EXPECT_LT(slider->EdgeX(), 0.0f);
    Run(0.3f);
    EXPECT_EQ(slider->EdgeX(), 0.0f);
    EXPECT_EQ(completed, 1);

    // 900 is above the target, so the text is held at 200 and the edge at the right end, 300.
    slider->UpdateScoreAsync(900, 0.8f, [&] { ++completed; });
    EXPECT_EQ(slider->currentScoreText->Value, "200");
    Run(0.9f);
    EXPECT_EQ(slider->EdgeX(), 300.0f);
    EXPECT_EQ(completed, 2);
}

TEST_F(SliderFixture, ANewSlideReplacesTheRunningOne)
{
    slider->InitializeScoreSlider(100);
    int first = 0, second = 0;
    slider->UpdateScoreAsync(100, 1.0f, [&] { ++first; });
    Run(0.2f);
    slider->UpdateScoreAsync(25, 0.5f, [&] { ++second; });
    // 1.5 s is longer than the 0.8 s the first slide had left, so its callback would have run by
    // now had it not been replaced.
    Run(1.5f);
    EXPECT_EQ(first, 0);
    EXPECT_EQ(second, 1);
    EXPECT_EQ(slider->EdgeX(), 0.0f);
}

TEST(FloatingElementTest, IsPulledBackInsideTheScreenHorizontallyOnly)
{
    Engine engine;
    engine.MainCamera().SetScreenSize(720, 1280);
    Node* canvas = engine.CreateCanvas("Canvas");
    Node* n = canvas->CreateChild("Popup");
    n->SetSizeDelta({200, 100});
    auto* element = n->AddComponent<FloatingElement>();
    engine.Step(0.01f);

    struct Case {
        float worldX, expectedLeftPx, expectedRightPx;
    };
    // One world unit is 128 pixels on a 1280-pixel-high screen; the element is 200 px wide.
    for (const Case& c : {Case{-2.7f, 0, 200}, Case{2.7f, 520, 720}, Case{0.0f, 260, 460}}) {
        // At -2.7 the centre is 360 - 345.6 = 14.4 px, so the element would span -85.6 to 114.4
        // and is pushed right to 0..200. At 2.7 it would span 605.6 to 805.6 and is pushed left to
        // 520..720. At 0 it already fits.
        element->SetPosition({c.worldX, 1.5f, 0});
        engine.Step(0.01f);
        EXPECT_FALSE(element->IsPositionChanged());
        Platform::Vector2 corners[4];
        n->GetWorldCorners(corners);
        const float left = engine.MainCamera().WorldToScreenPoint({corners[0].x, corners[0].y, 0}).x;
        const float right = engine.MainCamera().WorldToScreenPoint({corners[2].x, corners[2].y, 0}).x;
        EXPECT_NEAR(left, c.expectedLeftPx, 0.5f) << c.worldX;
        EXPECT_NEAR(right, c.expectedRightPx, 0.5f) << c.worldX;
        EXPECT_NEAR(n->Position().y, 1.5f, 1e-4);
    }
}

} // namespace
