#include "UI/TutorialLessonLine.h"

#include <algorithm>

#include "Platform/Engine.h"
#include "Platform/Node.h"
#include "Platform/Text.h"
#include "Rules/GamePlay.h"
#include "Rules/IClassicSpawner.h"
#include "UI/GamePlayUI.h"
#include "UI/UIStrings.h"
#include "UI/UiBuilder.h"

namespace DrennGames::UI {

std::string TutorialLessonLine::LessonTag(int lesson)
{
    return "tutorial_lesson_" + std::to_string(std::clamp(lesson, 0, LessonCount - 1) + 1);
}

GamePlay* TutorialLessonLine::FindPlayer()
{
    // The round's rules controller lives beside the HUD; a new round may bring a new one.
    if (!player || !player->GetNode() || !player->GetNode()->ActiveInHierarchy())
        player = node().GetEngine().FindObjectOfType<GamePlay>();
    return player;
}

void TutorialLessonLine::Update()
{
    if (!lineText) return;
    GamePlay* p = FindPlayer();
    // A lesson waits for its placement while its wave is dealt and no move of it is made
    // (each lesson is one placement; the next wave comes after it resolves).
    const int wave = p && p->spawner ? p->spawner->GetWaveCount() : -1;
    const bool inLesson = p && p->IsTutorialMode() && !p->IsLockedInput() && wave >= 0 && p->MovesCount() == wave;
    const int lesson = inLesson ? std::clamp(wave, 0, LessonCount - 1) : -1;
    if (lesson == shownLesson) return;
    if (lesson >= 0 && lesson != startedLesson) {
        // A new lesson: nothing of the last one stays on screen.
        if (hud) hud->ClearPopups();
        startedLesson = lesson;
    }
    shownLesson = lesson;
    lineText->GetNode()->SetActive(lesson >= 0);
    if (keysText) keysText->GetNode()->SetActive(lesson >= 0);
    if (lesson >= 0) UiBuilder::SetComposedText(lineText, [tag = LessonTag(lesson)] { return UIStrings::Get(tag); });
}

void TutorialLessonLine::OnDisable()
{
    shownLesson = -1;
    startedLesson = -1;
    if (lineText) lineText->GetNode()->SetActive(false);
    if (keysText) keysText->GetNode()->SetActive(false);
}

} // namespace DrennGames::UI
