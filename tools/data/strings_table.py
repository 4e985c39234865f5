#!/usr/bin/env python3
"""Writes assets/strings.json, the game's string table, from the rows below.

One row per tag: (tag, English, Korean, Japanese). Terms are kept the same
everywhere: combo 콤보 / コンボ, best score 최고 점수 / ベストスコア,
season 시즌 / シーズン, journey 여정 / ジャーニー, level 레벨 / レベル.
"""
import json
import pathlib

ROWS = [
    # Start-up
    ("loading", "Loading...", "불러오는 중...", "読み込み中..."),
    # Tutorial: one line per lesson
    ("tutorial_lesson_1", "Drag the piece onto the board", "블록을 보드 위로 끌어다 놓으세요", "ブロックをボードにドラッグしよう"),
    ("tutorial_lesson_2", "Fill a row or a column to clear it", "가로줄이나 세로줄을 채우면 사라져요", "横か縦の列をそろえると消えます"),
    ("tutorial_lesson_3", "Clear rows and columns at once for more points", "가로세로를 한 번에 지우면 점수가 더 많아요", "縦と横を同時に消すと高得点！"),
    ("tutorial_keys", "Keys: 1 2 3 pick up · arrows move · Enter places", "키보드: 1 2 3 집기 · 방향키 이동 · Enter 놓기", "キー：1 2 3 で持つ・矢印で動かす・Enter で置く"),
    # Main menu
    ("main_best_score", "BEST SCORE", "최고 점수", "ベストスコア"),
    ("main_classic", "Classic", "클래식", "クラシック"),
    ("main_journey", "Journey", "여정", "ジャーニー"),
    ("main_journey_locked", "Score {0} in Classic to unlock", "클래식에서 {0}점을 넘으면 열려요", "クラシックで{0}点を取ると解放"),
    ("main_journey_soon", "Journey arrives with the next season", "여정은 다음 시즌에 찾아와요", "ジャーニーは次のシーズンに登場！"),
    ("main_continue", "Continue {0}", "이어하기 {0}", "つづきから {0}"),
    ("update_title", "Update", "업데이트", "アップデート"),
    ("update_body", "A new version of Plorrix\nis available.", "Plorrix의 새 버전이\n나왔어요!", "Plorrixの新しいバージョンが\n配信されています。"),
    ("update_yes", "Update", "업데이트", "アップデート"),
    ("update_later", "Later", "나중에", "あとで"),
    # HUD
    ("combo_prefix", "COMBO ", "콤보 ", "コンボ "),
    ("combo_count", "COMBO {0}", "콤보 {0}", "コンボ {0}"),
    ("combo_label", "COMBO", "콤보", "コンボ"),
    ("score", "SCORE", "점수", "スコア"),
    ("best_score", "BEST", "최고", "ベスト"),
    ("no_space_left", "No space left!", "놓을 자리가 없어요!", "置ける場所がありません！"),
    ("level_caption", "Level {0}", "레벨 {0}", "レベル{0}"),
    # Pause and settings
    ("pause_title", "Paused", "일시 정지", "ポーズ"),
    ("pause_resume", "Resume", "계속하기", "つづける"),
    ("pause_retry", "Restart", "다시 시작", "リトライ"),
    ("pause_home", "Home", "홈", "ホーム"),
    ("settings_title", "Settings", "설정", "設定"),
    ("settings_sound", "Sound", "효과음", "効果音"),
    ("settings_music", "Music", "배경음악", "BGM"),
    ("settings_haptic", "Vibration", "진동", "振動"),
    ("settings_notification", "Notifications", "알림", "通知"),
    ("settings_language", "Language", "언어", "言語"),
    ("settings_contact", "Contact us", "문의하기", "お問い合わせ"),
    ("settings_terms", "Terms of Service", "이용약관", "利用規約"),
    ("settings_privacy", "Privacy Policy", "개인정보 처리방침", "プライバシーポリシー"),
    ("settings_consent", "Privacy choices", "개인정보 보호 설정", "プライバシー設定"),
    ("settings_controls", "Controls", "조작법", "操作方法"),
    ("settings_controls_keys", "Keys: 1 2 3 or Tab pick up · arrows or WASD move · Enter or Space place and press · Esc back · F11 full screen", "키보드: 1 2 3·Tab 집기 · 방향키·WASD 이동 · Enter·Space 놓기·누르기 · Esc 뒤로 · F11 전체 화면", "キー：1 2 3・Tab 持つ・矢印・WASD 移動・Enter・Space 置く／押す・Esc 戻る・F11 全画面"),
    ("settings_controls_pad", "Pad: LB RB or X Y pick up · D-pad or stick move · A place and press · B back", "게임패드: LB RB·X Y 집기 · 십자키·스틱 이동 · A 놓기·누르기 · B 뒤로", "パッド：LB RB・X Y 持つ・十字キー・スティック 移動・A 置く／押す・B 戻る"),
    ("language_title", "Language", "언어", "言語"),
    ("language_ko", "한국어", "한국어", "한국어"),
    ("language_ja", "日本語", "日本語", "日本語"),
    ("language_en", "English", "English", "English"),
    # Quit dialogue of a round
    ("quit_title", "Leave the game?", "게임을 종료할까요?", "ゲームを終了しますか？"),
    ("quit_body", "Your round is saved and will be waiting for you.", "진행 중인 게임은 저장돼요.\n언제든 이어서 할 수 있어요.", "プレイ中のゲームは保存されます。\nいつでも続きから遊べます。"),
    ("quit_yes", "Quit", "종료", "終了"),
    ("quit_no", "Keep playing", "계속하기", "つづける"),
    ("quit_body_menu", "Your progress is saved and will be waiting for you.", "진행 상황은 저장돼요.\n언제든 다시 만나요!", "進行状況は保存されます。\nまた遊びに来てね！"),
    # Save data repaired at start-up: where the copies of what was repaired are kept
    ("save_repaired", "Some save data could not be read and was repaired; a copy is kept in {0}", "일부 저장 데이터를 읽을 수 없어서 복구했어요. 사본은 {0}에 보관돼요", "一部のセーブデータが読み込めなかったため修復しました。コピーは{0}に保存されています"),
    # Revive, result, clear
    ("revive_title", "Continue?", "이어서 할까요?", "コンティニュー？"),
    ("revive_body", "Watch an ad to get new pieces and keep your score.", "광고를 보고 새 블록을 받아\n점수를 이어가세요!", "広告を見て新しいブロックをもらい、スコアを引き継ごう！"),
    ("revive_button", "Revive", "부활", "復活"),
    ("revive_no_thanks", "No thanks", "괜찮아요", "けっこうです"),
    ("result_score", "SCORE", "점수", "スコア"),
    ("result_best", "BEST", "최고", "ベスト"),
    ("result_new_record", "NEW RECORD!", "신기록!", "新記録！"),
    ("result_home", "Home", "홈", "ホーム"),
    ("result_retry", "Retry", "다시 하기", "もう一度"),
    ("result_next", "Next", "다음", "次へ"),
    ("result_tap_to_skip", "Tap to skip", "탭해서 건너뛰기", "タップでスキップ"),
    ("level_failed", "Level failed", "레벨 실패", "レベル失敗"),
    ("journey_unlocked", "Journey mode unlocked!", "여정 모드가 열렸어요!", "ジャーニーモード解放！"),
    ("cleared_title", "Mission complete!", "미션 완료!", "ミッション達成！"),
    # Rating
    ("rate_title", "Enjoying Plorrix?", "Plorrix 재미있나요?", "Plorrixは楽しい？"),
    ("rate_body", "Tap a star to rate the game.", "별을 눌러 평가해 주세요.", "星をタップして評価してね。"),
    ("rate_button", "Rate", "평가하기", "評価する"),
    ("rate_comment_title", "Tell us more", "의견을 들려주세요", "ご意見をどうぞ"),
    ("rate_comment_body", "What would make the game better for you?", "어떤 점이 좋아지면\n더 즐거울까요?", "どんなところが良くなると\nもっと楽しくなりますか？"),
    ("rate_comment_placeholder", "Type here", "여기에 입력하세요", "ここに入力"),
    ("rate_submit", "Send", "보내기", "送信"),
    ("rate_thanks_title", "Thank you!", "감사합니다!", "ありがとう！"),
    ("rate_thanks_body", "Your feedback helps us make the game better.", "보내주신 의견으로\n더 좋은 게임을 만들게요.", "いただいたご意見は\nゲームの改善に役立てます。"),
    ("ok", "OK", "확인", "OK"),
    # Journey panel and missions
    ("journey_play_level", "Play Level {0}", "레벨 {0} 시작", "レベル{0}をプレイ"),
    ("journey_all_clear", "All levels cleared!", "모든 레벨 클리어!", "全レベルクリア！"),
    ("journey_reward_piece", "Piece {0} of {1}", "조각 {0} / {1}", "ピース {0} / {1}"),
    ("journey_level_best", "Level best {0}", "레벨 최고 점수 {0}", "レベルベスト {0}"),
    ("journey_gallery", "Gallery", "갤러리", "ギャラリー"),
    ("journey_back", "Back", "뒤로", "戻る"),
    ("season_time_left", "{0}d {1}h left", "{0}일 {1}시간 남음", "残り{0}日{1}時間"),
    ("season_time_left_minutes", "{0}m left", "{0}분 남음", "残り{0}分"),
    ("season_ended_note", "Season ended: {0} begins", "시즌 종료: {0} 시작", "シーズン終了：{0}が始まります"),
    ("collect_locked", "Locked", "잠김", "ロック中"),
    ("collect_current_journey", "Now playing", "진행 중", "プレイ中"),
    ("mission_title", "Mission", "미션", "ミッション"),
    ("mission_score", "Reach {0} points", "{0}점 달성하기", "{0}点を取ろう"),
    ("mission_collect", "Collect them all!", "모두 모아 보세요!", "ぜんぶ集めよう！"),
    ("mission_reach", "Reach the score", "목표 점수에 도전!", "目標スコアに挑戦！"),
    ("journey_sub_description", "Clear a level to reveal the next piece", "레벨을 클리어하면 다음 조각이 열려요", "レベルをクリアすると次のピースが現れます"),
    ("journey_gallery_description", "Every season's picture, once you have finished it", "완성한 시즌의 그림을 모두 볼 수 있어요", "完成したシーズンの絵がここに並びます"),
    ("ArtName", "Journey", "여정", "ジャーニー"),
    ("season1_title", "Sunny Meadow", "햇살 가득 들판", "ひだまりの野原"),
    ("season2_title", "Ocean Dive", "바닷속 여행", "海のダイビング"),
    ("season3_title", "Candy Hills", "사탕 언덕", "キャンディの丘"),
    ("season4_title", "Starry Night", "별이 빛나는 밤", "星降る夜"),
    ("season5_title", "Autumn Forest", "가을 숲", "秋の森"),
    ("season6_title", "Snow Castle", "눈의 성", "雪のお城"),
    ("season1_art", "A bright meadow under a smiling sun.", "웃는 해님 아래 환한 들판이에요.", "にっこり太陽の下の明るい野原。"),
    ("season2_art", "Fish and bubbles in the deep blue sea.", "깊고 푸른 바닷속 물고기와 물방울이에요.", "深い青い海の魚と泡。"),
    ("season3_art", "Hills of sweets beneath a pink sky.", "분홍 하늘 아래 달콤한 언덕이에요.", "ピンクの空の下のお菓子の丘。"),
    ("season4_art", "A quiet night full of stars and a moon.", "별과 달이 가득한 고요한 밤이에요.", "星と月でいっぱいの静かな夜。"),
    ("season5_art", "Red and orange trees on a windy day.", "바람 부는 날의 빨갛고 노란 나무들이에요.", "風の日の赤とオレンジの木々。"),
    ("season6_art", "A castle of ice on a snowy mountain.", "눈 덮인 산 위의 얼음 성이에요.", "雪山の上の氷のお城。"),
    # House adverts
    ("house_ad_label", "AD", "광고", "広告"),
    ("house_ad_journey_title", "Journey mode", "여정 모드", "ジャーニーモード"),
    ("house_ad_journey_body", "Missions, rockets and a new board every level.", "미션과 로켓, 레벨마다 새로운 보드!", "ミッションにロケット、レベルごとに新しいボード！"),
    ("house_ad_journey_locked_body", "Score {0} in Classic to unlock it.", "클래식에서 {0}점을 넘으면 열려요.", "クラシックで{0}点を取ると解放されます。"),
    ("house_ad_season_title", "A new season", "새 시즌", "新しいシーズン"),
    ("house_ad_season_body", "Fresh levels are waiting in Journey mode.", "여정 모드에서 새 레벨이 기다려요.", "ジャーニーモードで新しいレベルが待っています。"),
    ("house_ad_rewarded_title", "Keep your round", "게임을 이어가세요", "このまま続けよう"),
    ("house_ad_rewarded_body", "Watch to the end to revive.", "끝까지 보면 부활할 수 있어요.", "最後まで見ると復活できます。"),
    ("house_ad_reward_note", "Reward when the countdown ends", "카운트다운이 끝나면 보상을 받아요", "カウントダウン終了で報酬ゲット"),
    ("house_ad_banner", "Plorrix Journey: play the missions!", "Plorrix 여정: 미션에 도전하세요!", "Plorrixジャーニー：ミッションに挑戦！"),
    ("house_ad_banner_locked", "Plorrix Journey: score {0} in Classic to open it!", "Plorrix 여정: 클래식 {0}점이면 열려요!", "Plorrixジャーニー：クラシック{0}点で解放！"),
    ("house_ad_banner_classic", "Plorrix Classic: beat your best score!", "Plorrix 클래식: 최고 점수에 도전하세요!", "Plorrixクラシック：ベストスコアに挑戦！"),
    ("house_ad_classic_title", "Classic mode", "클래식 모드", "クラシックモード"),
    ("house_ad_classic_body", "One endless board: how far can your best score go?", "끝없는 보드 하나, 최고 점수는 어디까지?", "終わりのないボードでベストスコアはどこまで？"),
    # Advert consent
    ("consent_title", "Your privacy", "개인정보 보호", "プライバシー"),
    ("consent_body", "Plorrix shows its own adverts, which work without any data about you. May adverts be chosen with data from this device? You can change this in Settings.", "Plorrix는 개인 데이터 없이 작동하는 자체 광고만 보여 줘요. 이 기기의 데이터로 광고를 고르는 데 동의하시나요? 설정에서 언제든 바꿀 수 있어요.", "Plorrixは個人データを使わない自社広告だけを表示します。この端末のデータで広告を選ぶことに同意しますか？設定でいつでも変更できます。"),
    ("consent_accept", "Accept", "동의", "同意する"),
    ("consent_decline", "Decline", "거부", "同意しない"),
    # Daily reminder
    ("notify_permission_title", "Daily reminder", "매일 알림", "毎日のお知らせ"),
    ("notify_permission_body", "May Plorrix show you a reminder once a day?", "하루에 한 번 알림을 보내도 될까요?", "1日1回お知らせを送ってもいいですか？"),
    ("notify_permission_yes", "Allow", "허용", "許可する"),
    ("notify_permission_no", "Not now", "나중에", "今はしない"),
    ("title", "Plorrix", "Plorrix", "Plorrix"),
    ("push_1", "Your board is waiting! Come back for a quick round.", "보드가 기다리고 있어요! 가볍게 한 판 어때요?", "ボードが待っています！サクッと1プレイどう？"),
    ("push_2", "Can you beat your best score today?", "오늘은 최고 점수를 넘을 수 있을까요?", "今日はベストスコアを更新できるかな？"),
    ("push_3", "A new season has begun. New levels await!", "새 시즌이 시작됐어요. 새 레벨에 도전해 보세요!", "新しいシーズンが始まりました。新レベルに挑戦しよう！"),
    # Replays: watching, sharing
    ("replay_move_of", "Move {0} of {1}", "{1}수 중 {0}번째", "{1}手中 {0}手目"),
    ("replay_paused", "Paused", "일시 정지", "一時停止"),
    ("replay_broken", "This replay does not follow the rules of this game", "이 리플레이는 이 게임의 규칙과 맞지 않아요", "このリプレイはこのゲームのルールと合いません"),
    ("replay_keys", "Space pause · → one move · ↑↓ speed · Esc leave", "Space 일시 정지 · → 한 수 · ↑↓ 속도 · Esc 나가기", "Space 一時停止 · → 1手 · ↑↓ 速さ · Esc 終了"),
    ("result_watch", "Watch", "다시 보기", "リプレイ"),
    ("result_share", "Share", "공유", "シェア"),
    ("share_copied", "Copied to the clipboard", "클립보드에 복사했어요", "クリップボードにコピーしました"),
    ("share_text", "I scored {0} in Plorrix ({1}, {2}). Watch my round: plorrix --replay-code {3}", "Plorrix에서 {0}점을 냈어요 ({1}, {2}). 내 판 보기: plorrix --replay-code {3}", "Plorrixで{0}点を取りました（{1}、{2}）。プレイを見る: plorrix --replay-code {3}"),
    # Daily challenge
    ("main_daily", "Daily Challenge", "오늘의 도전", "デイリーチャレンジ"),
    ("daily_streak", "Streak: {0} days", "{0}일 연속", "{0}日連続"),
    ("daily_today", "Today: {0}", "오늘: {0}점", "今日: {0}点"),
    ("daily_not_played", "Not played today", "오늘은 아직 안 했어요", "今日はまだプレイしていません"),
    ("daily_practice", "Practice round", "연습 게임", "練習プレイ"),
    ("daily_caption", "Daily {0}", "오늘의 도전 {0}", "デイリー {0}"),
    # The desktop's menu and software centres (desktop entries, metainfo; made at build time)
    ("app_comment", "Place blocks, fill rows and columns and break them", "블록을 놓아 가로세로 줄을 채우고 깨뜨려요", "ブロックを置いて縦横の列をそろえて消そう"),
    ("editor_title", "Plorrix Level Editor", "Plorrix 레벨 에디터", "Plorrix レベルエディター"),
    ("editor_comment", "Make, check and test-play Journey levels", "여정 레벨을 만들고 확인하고 테스트 플레이해요", "ジャーニーのレベルを作って確かめ、テストプレイしよう"),
    ("app_description_1", "Drag pieces from a tray of three onto the board. A full row or column breaks and scores; combos score more. The round ends when no piece fits.", "세 칸 트레이의 블록을 보드로 끌어다 놓아요. 가로나 세로 한 줄이 가득 차면 깨지면서 점수를 얻고, 콤보가 이어지면 점수가 더 커져요. 놓을 자리가 없으면 게임이 끝나요.", "3つのトレイからブロックをボードへドラッグします。縦か横の列がそろうと消えて得点、コンボでさらに高得点。置ける場所がなくなると終了です。"),
    ("app_description_2", "Classic is endless on an 8x8 board. Journey brings hand-made levels with ice, bubbles, doll boxes and rockets, missions and a new picture every season.", "클래식은 8x8 보드에서 끝없이 이어져요. 여정에는 얼음, 방울, 인형 상자, 로켓이 있는 손수 만든 레벨과 미션, 시즌마다 새 그림이 기다려요.", "クラシックは8x8のボードでエンドレス。ジャーニーには氷、泡、人形の箱、ロケットのある手作りのレベルとミッション、シーズンごとの新しい絵が待っています。"),
]


def main() -> None:
    tags = [row[0] for row in ROWS]
    assert len(tags) == len(set(tags)), "repeated tag"
    table = {"stringList": [{"ID": t, "En": en, "Ko": ko, "Ja": ja} for t, en, ko, ja in ROWS]}
    out = pathlib.Path(__file__).resolve().parents[2] / "assets" / "strings.json"
    out.write_text(json.dumps(table, ensure_ascii=False, indent=1) + "\n", encoding="utf-8")
    print(f"wrote {out} ({len(ROWS)} tags)")


if __name__ == "__main__":
    main()
