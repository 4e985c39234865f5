#pragma once
// GamePlayUI: the head-up display of a game scene. Current and best score
// with a count-up, the combo counter and gauge, the floating points that
// rise from the drop point, the combo-count and line-count pop-ups, the
// colour themes of long combos, the no-space-left banner, the pause and quit
// panels; it also holds the revive and result panels. The game scene
// controller drives it; it never changes the game's state itself.
//
// Timings (scaled time):
//   count-up        min(d, 10) steps of floor(d / steps), 0.03 s each, then the exact score
//   floating points wait delay, per number: rise 0.65 world units in 0.25 s, hold 0.1 s, fade 0.2 s
//   combo pop-up    0.3 s, first digit 0.25 s, second 0.25 s while both fade 0.2 s
//   line pop-up     (1.25 s once a combo pop-up was shown) scale 0.3 s on a curve, fade 0.2 s
//   gauge           fill 0.2 s; outline pulse half period 0.5 / 0.85 / 1.2 s by combo duration
//   no-space banner transparent at once, fade in 0.2 s after the delay, hidden `duration` later
//   pause panel     in: body x -650 -> 0 in 0.5 s in-out-back, background to opaque in 0.5 s;
//                   out: body to x 650 in 0.5 s, background fades 0.5 s after 0.15 s
// The display references are designer data; GamePlayUIBuilder lays out the
// game's own look and fills them.
#include <array>
#include <functional>
#include <vector>

#include "Platform/AnimationCurve.h"
#include "Platform/Button.h"
#include "Platform/CanvasGroup.h"
#include "Platform/Color.h"
#include "Platform/Component.h"
#include "Platform/Image.h"
#include "Platform/ParticleEmitter.h"
#include "Platform/Routine.h"
#include "Platform/Text.h"
#include "Platform/Tween.h"
#include "Platform/Vector.h"

namespace DrennGames {
class Block;
struct Achievement;
} // namespace DrennGames

namespace DrennGames::UI {

class ClearedPanel;
class ResultPanel;
class RevivePanel;

class GamePlayUI : public Platform::Component {
public:
    using Sprites = std::array<const Platform::Sprite*, 7>;

    static constexpr int MaxCountUpSteps = 10;
    static constexpr float CountUpStepSeconds = 0.03f;
    static constexpr float FloatingRiseDistance = 0.65f; // world units
    static constexpr float FloatingRiseSeconds = 0.25f;
    static constexpr float FloatingHoldSeconds = 0.1f;
    static constexpr float FloatingFadeSeconds = 0.2f;
    static constexpr float GaugeFillSeconds = 0.2f;
    static constexpr float ComboPopDelaySeconds = 0.3f;
    static constexpr float ComboDigitSeconds = 0.25f;
    static constexpr float ComboFadeSeconds = 0.2f;
    static constexpr float MatchLineDelayAfterComboSeconds = 1.25f;
    static constexpr float MatchLineScaleSeconds = 0.3f;
    static constexpr float MatchLineFadeSeconds = 0.2f;
    static constexpr float NoSpaceFadeSeconds = 0.2f;
    static constexpr float PauseSlideSeconds = 0.5f;
    static constexpr float PauseBodyOffsetX = 650.0f;
    static constexpr float PauseCloseFadeDelaySeconds = 0.15f;
    static constexpr float NewRecordBannerY = 1200.0f;
    static constexpr float NewRecordBannerSeconds = 1.0f;

    // ---- designer data ----------------------------------------------------------
    Platform::Button* pauseButton = nullptr;
    Platform::Button* backToMainButton = nullptr;
    Platform::Node* comboPanel = nullptr;
    Platform::Node* classicScorePanel = nullptr;
    Platform::Node* bestScorePanel = nullptr;
    Platform::Node* levelCaptionPanel = nullptr;
    Platform::Text* levelCaptionText = nullptr;
    Platform::Text* currentScoreText = nullptr;
    Platform::Text* bestScoreText = nullptr;
    Platform::Text* comboCountText = nullptr;

    // Combo gauge.
    Platform::Image* gaugeFillImage = nullptr;    // Filled, horizontal
    Platform::Image* gaugeCoverImage = nullptr;   // Filled, horizontal, over the fill
    Platform::Image* gaugeOutlineImage = nullptr; // the glow that pulses
    Platform::Image* gaugeBackgroundImage = nullptr;
    std::array<const Platform::Sprite*, 3> gaugeSprites{};
    std::array<const Platform::Sprite*, 3> gaugeCoverSprites{};
    std::vector<Platform::Color> gaugeBackgroundColors{Platform::Color::White()};

    // Colour themes: Sprites1 is the base look.
    std::array<Sprites, 5> themeSprites{};
    std::array<Platform::Image*, 6> changeableImages{};
    Platform::Node* glareEffect = nullptr; // shown and faded over the screen

    // Floating points.
    Platform::Node* floatingScoreRoot = nullptr;       // with a CanvasGroup
    std::vector<Platform::Image*> floatingScoreImages; // one per digit position
    std::array<const Platform::Sprite*, 10> floatingScoreSprites{};
    float floatingDigitPitch = 44.0f;

    // Combo-count pop-up.
    Platform::Node* comboCountRoot = nullptr;
    std::array<Platform::Image*, 2> comboCountImages{};
    Platform::Text* comboCountLabel = nullptr; // "COMBO" over the digits
    Platform::Node* comboCircleEffect = nullptr;
    Platform::ParticleEmitter* comboBurstEffect = nullptr;
    float comboDigitPitch = 84.0f;

    // Line-count pop-up.
    Platform::Image* matchLineImage = nullptr;
    std::array<const Platform::Sprite*, 6> matchLineSprites{};
    std::array<const Platform::Sprite*, 6> matchLineJPSprites{};
    Platform::AnimationCurve matchLineCurve = Platform::AnimationCurve::Linear();

    Platform::Node* noSpaceLeftPanel = nullptr; // with a CanvasGroup

    // Pause panel: background (image + close button), sliding body, close button.
    Platform::Node* pausePanel = nullptr;
    Platform::Image* pauseBackgroundImage = nullptr;
    Platform::Button* pauseBackgroundButton = nullptr;
    Platform::Node* pauseBody = nullptr;
    Platform::Button* pauseCloseButton = nullptr;
    class SettingsPanel* settingsPanel = nullptr; // the pause body's content
    Platform::Node* quitPanel = nullptr;
    std::vector<Platform::Node*> ignorePausePanels;

    Platform::Node* newRecordBanner = nullptr;
    Platform::AnimationCurve newRecordCurve = Platform::AnimationCurve::EaseInOut();

    ResultPanel* resultPanel = nullptr;
    RevivePanel* revivePanel = nullptr;
    ClearedPanel* clearedPanel = nullptr;

    // ---- called by the game scene controller ---------------------------------------
    // Classic: pause button, combo panel, classic score and best-score panels.
    void Initialize();
    // Journey: back-to-main and pause buttons and the level caption. The
    // mission intro and display that take `achievement` join with the journey panels.
    void Initialize(const Achievement& achievement, int currentLevel);

    void SetCurrentScoreText(int score);
    void SetBestScoreText(int score);
    // Stops a running count-up and counts from previousScore to currentScore.
    void IncrementCurrentScore(int previousScore, int currentScore, bool isUpdateBestScore);
    // Floats lineClearScore then comboScore up from `position` (world), after delayTime.
    void PlayFloatingTextAsync(int lineClearScore, int comboScore, Platform::Vector3 position, float delayTime);

    void SetComboCountText(int comboCount);
    void SetComboImages(int currentComboDuration, int maxComboDuration, bool isTweenFillAmount);
    void ClearComboImages();

    void ChangeThemeUI(bool isPlayGlare, const std::vector<Block*>& cells);
    void ChangeThemeToOrigin(const std::vector<Block*>& cells, bool isPlayWithParticle);

    void PlayComboCountImage(int currentComboCount, Platform::Vector3 position);
    void PlayMatchLineImageTween(int matchLineCount, Platform::Vector3 position);
    // The line and combo pop-ups taken off the screen at once (a new lesson starts).
    void ClearPopups();

    Platform::Routine EnableNoSpaceLeftPanelAsync(float delaySeconds, float duration);
    Platform::RoutineHandle ActiveNoSpaceLeftPanelAsync(float delaySeconds, float duration);

    // Pause button off, the classic result; the pause button comes back when it settles.
    void EnableClassicModeResultPanelAsync(int currentScore, int currentBestScore, float delaySeconds);

    void ActivePausePanelOnApplicationPaused();
    void OnButtonClosePausePanel();
    void ActiveQuitPanel();

    // ---- bound to buttons ----------------------------------------------------------
    void OnButtonEnableOptionPanel();
    void OnPlayButtonSfx(int index);
    void PushClosableUIStack(Platform::Node* panel);
    void PopClosableUIStack();
    void OnEnableRecordBestScorePanel();
    // Back-to-main pressed: both top buttons off (the scene change is bound separately).
    void OnButtonBackToMain();
    // Pause panel content until the settings panel joins it.
    void OnButtonPauseRetry();
    void OnButtonPauseHome();
    // Quit panel: keep playing, or save and leave the application.
    void OnButtonCloseQuitPanel();
    void OnButtonQuitGame();

    // ---- state, read by tests and the controller --------------------------------------
    const std::vector<int>& PickedNumbers() const { return pickedNumbers; }
    int CurrentTheme() const { return currentTheme; }
    bool IsTempComboOccurs() const { return isTempComboOccurs; }
    bool IsCountingUp() const { return countUpRoutine.IsRunning(); }
    // Shown and not on its way out.
    bool IsPausePanelOpen() const;

    void Awake() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    Platform::Routine IncrementCurrentScoreAsync(int previousScore, int currentScore, bool isUpdateBestScore);
    Platform::Routine FloatingTextAsync(int lineClearScore, int comboScore, Platform::Vector3 position,
                                        float delayTime);
    Platform::Routine ShowFloatingNumberAsync(int value, Platform::Vector3 position);
    void ApplyTheme(int theme, const std::vector<Block*>& cells);
    void PlayGlare();
    void StartGaugeGlow(float halfPeriod);
    void StopGaugeGlow();
    void SetPauseCloseControls(bool interactable);
    void KillRunningAnimations();

    std::vector<int> pickedNumbers;
    bool isTempComboOccurs = false;
    int currentTheme = 0;
    bool isPauseClosing = false;
    Platform::RoutineHandle countUpRoutine;
    Platform::RoutineHandle floatingTextRoutine;
    Platform::RoutineHandle noSpaceRoutine;
    Platform::SequenceRef scoreIncreaseTweenSequence;
    Platform::SequenceRef matchLineImageSequence;
    Platform::SequenceRef comboCountImageSequence;
    Platform::TweenRef comboBackGroundGlowTween;
    Platform::TweenRef glareTween;
    Platform::SequenceRef pauseSequence;
};

} // namespace DrennGames::UI
