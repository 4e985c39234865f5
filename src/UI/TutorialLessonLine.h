#pragma once
// TutorialLessonLine: the one line of words a lesson of the tutorial shows,
// between the board and the tray, where the finger passes from the piece to
// the board, with the keys that play it in a short line under it
// ("tutorial_keys"). While a lesson waits for its placement the line of that lesson
// shows ("tutorial_lesson_1" to "_3", in the player's language); while the
// lesson's placement resolves and the next one is dealt it is hidden. When a
// new lesson starts, what the lesson before left on screen (its line and
// combo pop-ups) is cleared first, so no word of one lesson shows in the next.
#include <string>

#include "Platform/Component.h"

namespace Platform {
class Text;
}

namespace DrennGames {
class GamePlay;
}

namespace DrennGames::UI {

class GamePlayUI;

class TutorialLessonLine : public Platform::Component {
public:
    static constexpr int LessonCount = 3;

    // ---- designer data ----
    Platform::Text* lineText = nullptr;
    Platform::Text* keysText = nullptr; // the keys that play the lesson, under its line
    GamePlayUI* hud = nullptr;

    // The tag of a lesson (0..2) line.
    static std::string LessonTag(int lesson);
    // The lesson shown now, or -1.
    int ShownLesson() const { return shownLesson; }

    void Update() override;
    void OnDisable() override;

private:
    GamePlay* FindPlayer();
    GamePlay* player = nullptr;
    int shownLesson = -1;
    int startedLesson = -1;
};

} // namespace DrennGames::UI
