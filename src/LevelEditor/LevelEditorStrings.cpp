/*
 * Chooses the text the editor displays, with the Korean text itself serving as the lookup key.
 * Shown and ShownRich return it unchanged while the language is Korean. Otherwise they ask
 * English, which strips color tags, searches a fixed table and then tries the one pattern that
 * contains numbers. An empty result means no translation, and both then fall back to the Korean
 * text, so a missing entry is still readable. The chosen language is one variable shared by all
 * callers.
 */
#include "LevelEditor/LevelEditorStrings.h"

#include <array>
#include <utility>

namespace DrennGames::LevelEditor {

namespace {
// Holds views into string literals, so the table owns no text and can be built at compile time.
struct Entry {
    std::string_view Korean;
    std::string_view English;
};

// Keys must equal the caller's text byte for byte once color tags are removed, including spaces at
// the end, as in the entry about the current board size. When a message changes where it is used,
// its key has to change too. An empty English text acts like a missing entry, so "Processing..."
// is shown as it is.
constexpr std::array kTable{
    Entry{"플로릭스 초기화 성공 !", "Plorrix editor ready!"},
    Entry{"플로릭스 에디터 초기화중...", "Starting the Plorrix editor..."},
    Entry{"레벨 저장 성공 !", "Level saved (no changes to write)."},
    Entry{"기존의 저장된 데이터를 덮어씁니다. 계속 하시겠습니까?", "This overwrites the saved data. Continue?"},
    Entry{"레벨 데이터 저장 취소", "Level save cancelled."},
    Entry{"레벨 저장 실패 !", "Level save failed: the saved file cannot be read."},
    Entry{"레벨 데이터 저장 성공 !", "Level data saved."},
    Entry{"현재 타일 사이즈와 같습니다. ", "That is the current board size."},
    Entry{"타일 사이즈 변경 완료 !", "Board size changed."},
    Entry{"타일 사이즈 변경에 따라 일부 블럭 데이터가 삭제될 수 있습니다 !",
          "Changing the board size may delete some block data!"},
    Entry{"타일 사이즈 변경 취소", "Board size change cancelled."},
    Entry{"배치된 블럭 데이터가 존재하지 않습니다.", "There are no placed blocks."},
    Entry{"배치된 모든 블럭의 데이터가 삭제됩니다. 계속 하시겠습니까?", "All placed blocks will be deleted. Continue?"},
    Entry{"저장되지 않은 데이터가 존재합니다. 저장하지않고 에디터를 종료하시겠습니까?",
          "There are unsaved changes. Close the editor without saving?"},
    Entry{"유효하지 않은 시즌/레벨이 입력되었습니다.", "Invalid season/level entered."},
    Entry{"저장된 데이터가 존재합니다.", "Saved data exists."},
    Entry{"저장 데이터가 존재하지 않습니다.", "No saved data."},
    Entry{"저장된 데이터가 존재하지 않습니다.", "No saved data."},
    Entry{"Processing...", ""},
    Entry{"Is Invalid Path.", "The working folder does not exist."},
    Entry{"블럭 세트 적용 실패", "Applying the block sets failed."},
    Entry{"웨이브 지정 블럭 세트 적용 실패. 웨이브가 지정되지 않았거나 중복된 웨이브 숫자가 존재합니다.",
          "Applying the wave sets failed: a wave number is missing or repeated."},
    Entry{"웨이브 지정 블록 세트 적용 성공", "Wave sets applied."},
    Entry{"레벨 데이터 적용 완료", "Level data applied."},
    Entry{"레벨 데이터 저장중...", "Saving level data..."},
    Entry{"유효한 목표 점수가 입력되지 않았습니다.", "No valid target score entered."},
    Entry{"유효한 일반 생성확률 값이 아닙니다.", "Not a valid overall spawn chance."},
    Entry{"유효한 모으기 갯수가 지정되지 않았습니다.", "No valid collect count entered."},
    Entry{"유효한 모으기 블럭 생성확률 값이 아닙니다.", "Not a valid collect block spawn chance."},
    Entry{"유효한 모으기 갯수가 설정되지 않았습니다.", "The board has nothing of this kind to collect."},
    Entry{"레벨 목표가 지정되지 않았습니다 !", "No level mission chosen!"},
    Entry{"유효하지 않은 목표가 설정되어있는 데이터입니다. 새로운 데이터가 할당됩니다.",
          "The level has no valid mission; a new one is assigned."},
    Entry{"유효하지 않은 총 생성확률 값을 수정했습니다.", "Corrected an invalid overall spawn chance."},
    Entry{"유효하지 않은 생성확률 값을 수정했습니다.", "Corrected an invalid spawn chance."},
    Entry{"활성화", "On"},
    Entry{"비활성화", "Off"},
    Entry{"유효하지 않은 로켓 생성 확률이 입력되었습니다.", "Invalid rocket spawn chance entered."},
    Entry{"로켓 생성확률의 범위는 0이상인 수 100까지 지정될 수 있습니다.",
          "The rocket spawn chance must be above 0 and at most 100."},
    Entry{"로켓블럭 생성확률과 모으기 미션의 생성확률의 합은 100이 넘지 않아야합니다.",
          "Rocket chance plus collect chance must not exceed 100."},
    Entry{"타겟 우선순위 리스트에 중복된 요소가 존재합니다.", "The target priority list repeats an entry."},
    Entry{"레벨 데이터 불러오기 취소", "Level load cancelled."},
    Entry{"해당 시즌/레벨에 저장된 레벨 파일이 없습니다.", "No level file saved for that season/level."},
    Entry{"저장되지 않은 데이터가 존재합니다. 저장하지않고 레벨을 불러오시겠습니까?",
          "There are unsaved changes. Load the level without saving?"},
    Entry{"레벨 데이터 불러오기 실패", "Loading the level failed."},
    Entry{"레벨 데이터 불러오기 성공", "Level loaded."},
    Entry{"유효하지 않은 불러오기 시즌/레벨이 입력되었습니다", "Invalid season/level to load."},
    Entry{"저장된 시즌/레벨 데이터가 없습니다.", "No saved data for that season/level."},
    Entry{"불러올 시즌/레벨 파일이 존재하지 않습니다.", "The season/level file to load does not exist."},
    Entry{"저장 데이터에 문제가 있습니다.", "The saved data is damaged."},
    Entry{"빠른 데이터 불러오기 성공 !", "Quick load done!"},
    Entry{"모든 레벨 데이터가 삭제됩니다. 진행하시겠습니까?", "All level data in the panels will be cleared. Go on?"},
    Entry{"테스트 플레이 모드 준비...", "Preparing test play..."},
    Entry{"로켓 모으기 행의 생성확률이 0이어서 레벨의 로켓 생성확률을 가져왔습니다.",
          "The rocket collect row had a chance of 0; it takes the level's rocket spawn chance."},
    Entry{"로켓 모으기 행의 생성확률과 모으기 미션의 생성확률의 합은 100이 넘지 않아야합니다.",
          "The rocket row's chance plus the collect chance must not exceed 100."},
    Entry{"레벨 검사에서 오류가 발견되어 저장하지 않았습니다.",
          "The level check found an error; the level was not saved."},
    Entry{"템플릿 이름에는 영문, 숫자, '_', '-', '.'만 쓸 수 있습니다.",
          "Template names may use letters, digits, '_', '-' and '.' only."},
};
// Lasts for the whole run and starts as Korean until SetLanguage is called.
LevelEditorStrings::Language currentLanguage = LevelEditorStrings::Language::Korean;
} // namespace

void LevelEditorStrings::SetLanguage(Language language) { currentLanguage = language; }
LevelEditorStrings::Language LevelEditorStrings::CurrentLanguage() { return currentLanguage; }

// Matches the exact lowercase codes only; "EN" or an empty text gives nullopt, leaving the caller
// to decide on a default.
std::optional<LevelEditorStrings::Language> LevelEditorStrings::ParseLanguage(std::string_view code)
{
    if (code == "ko") return Language::Korean;
    if (code == "en") return Language::English;
    return std::nullopt;
}

// An English text passed by the caller takes precedence over the table. Messages with numbers
// built into them need it, because they cannot equal a fixed key.
std::string LevelEditorStrings::Shown(std::string_view korean, std::string_view english)
{
    if (currentLanguage == Language::Korean) return std::string(korean);
    if (!english.empty()) return std::string(english);
    const std::string table = English(korean);
    return table.empty() ? std::string(korean) : table;
}

std::string LevelEditorStrings::ShownRich(std::string_view korean)
{
    if (currentLanguage == Language::Korean) return std::string(korean);
    std::string english = English(korean);
    if (english.empty()) return std::string(korean);
    // "<color=x>" + text + "</color>": the tags go back around the English.
    if (korean.starts_with("<color=") && korean.ends_with("</color>")) {
        // The first '>' ends the opening tag. For "<color=red>활성화</color>" it is at index 10, so
        // the first 11 characters are kept and the result is "<color=red>On</color>".
        const size_t open = korean.find('>');
        return std::string(korean.substr(0, open + 1)) + english + "</color>";
    }
    // Tags that do not enclose the whole text are lost here, since English works on the stripped
    // text.
    return english;
}

// Removes opening and closing color tags and keeps all other text, including other tags. Copying
// byte by byte does not damage Korean letters, because in UTF-8 no byte of a multibyte character
// equals '<'.
std::string LevelEditorStrings::StripColorTags(std::string_view text)
{
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        if (text.compare(i, 7, "<color=") == 0 || text.compare(i, 8, "</color>") == 0) {
            const size_t close = text.find('>', i);
            // A tag without its '>' ends the copy: "ab<color=red" gives "ab".
            if (close == std::string_view::npos) break;
            i = close + 1;
            continue;
        }
        out += text[i++];
    }
    return out;
}

std::string LevelEditorStrings::English(std::string_view text)
{
    // Stripped first so that one entry serves both the plain and the colored form of a message.
    const std::string plain = StripColorTags(text);
    for (const auto& entry : kTable)
        if (plain == entry.Korean) return std::string(entry.English);
    // The level info line: "<season> 시즌 <level> 레벨".
    if (const size_t at = plain.find(" 시즌 "); at != std::string::npos && plain.ends_with(" 레벨")) {
        // Everything before the first separator is the season. "3 시즌 12 레벨" gives "3" and "12",
        // and so "Season 3, level 12". The parts are copied as text and not checked to be numbers.
        const std::string season = plain.substr(0, at);
        const std::string level =
            plain.substr(at + std::string_view(" 시즌 ").size(),
                         plain.size() - at - std::string_view(" 시즌 ").size() - std::string_view(" 레벨").size());
        return "Season " + season + ", level " + level;
    }
    return {};
}

} // namespace DrennGames::LevelEditor
