/*
 * Draws the level editor's panels, popups, log line and confirmation with Dear ImGui, rebuilding
 * them on each call of Draw from the session's LevelEditUI. The small helpers (Field, Check, List,
 * Press) show one control object, honour its shown and interactable flags, and hand the user's
 * input back through its own setter or Click, so the editor's rules live in those objects and not
 * here. Exceptions from such calls are logged by Guard. While drawing, the helpers also record
 * where controls landed on screen, keyed by address; RectOf answers from that map until the next
 * Draw clears it.
 */
#include "EditorWindow/EditorPanels.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_internal.h>
#include <imgui_stdlib.h>

#include <algorithm>
#include <exception>
#include <string_view>

#include "Core/Extensions.h"
#include "EditorWindow/EditorView.h"
#include "LevelEditor/EditorSession.h"
#include "LevelEditor/LevelEditLog.h"
#include "LevelEditor/LevelEditorStrings.h"
#include "LevelEditor/WarnPanel.h"
#include "Rules/ClearCurve.h"
#include "Rules/GlobalShapeList.h"
#include "Sdl/Renderer.h"
#include "Sdl/SpriteTextures.h"

namespace DrennGames::LevelEditor::Window {

namespace {

// The map of the frame being drawn (the helpers below are free functions).
std::unordered_map<const void*, PixelRect>* drawnRects = nullptr;

// Reads the rectangle of the last submitted ImGui item, so it must be called before another item
// is submitted. Position and size are each cut to whole pixels: an item from x 10.6 to 110.2 is
// stored as x 10, width 99. Outside Draw the map pointer is null and nothing is recorded.
void Record(const void* control)
{
    if (!drawnRects) return;
    const ImVec2 a = ImGui::GetItemRectMin(), b = ImGui::GetItemRectMax();
    (*drawnRects)[control] = PixelRect{static_cast<int>(a.x), static_cast<int>(a.y), static_cast<int>(b.x - a.x),
                                       static_cast<int>(b.y - a.y)};
}

const ImVec4 Red{1, 0, 0, 1};
const ImVec4 Green{0, 1, 0, 1};
const ImVec4 Heading{0.98f, 0.80f, 0.35f, 1};

// A rule of the editor that throws ends only that click, as a frame does.
template <class F>
void Guard(F&& f)
{
    // Catching here lets the caller go on to its PopID, EndDisabled and End calls. An exception
    // that escaped between a begin and its end would leave ImGui's stacks unbalanced for the rest
    // of the frame.
    try {
        f();
    } catch (const std::exception& e) {
        LevelEditLog::Error(e.what());
    }
}

// Text with the status texts' <color=...> tags drawn in their colours.
void RichText(std::string_view text)
{
    // Splits the text at its tags and draws each run as an item of its own, joined without a gap.
    // "a<color=red>b</color>c" gives a plain a, a red b and a plain c. Colours do not nest: a
    // closing tag returns to the plain colour, not to the one before. An unknown tag is dropped
    // and leaves the colour as it was.
    ImVec4 colour = ImGui::GetStyleColorVec4(ImGuiCol_Text);
    const ImVec4 plain = colour;
    bool first = true;
    while (!text.empty()) {
        const size_t tag = text.find('<');
        // Without a tag, find returns npos and this run is the whole remainder; the loop then ends
        // at the npos test below.
        const std::string_view run = text.substr(0, tag);
        if (!run.empty()) {
            if (!first) ImGui::SameLine(0, 0);
            ImGui::PushStyleColor(ImGuiCol_Text, colour);
            ImGui::TextUnformatted(run.data(), run.data() + run.size());
            ImGui::PopStyleColor();
            first = false;
        }
        if (tag == std::string_view::npos) break;
        const size_t close = text.find('>', tag);
        // A '<' that is never closed ends the drawing, and the text from there on is not shown.
        if (close == std::string_view::npos) break;
        const std::string_view name = text.substr(tag + 1, close - tag - 1);
        if (name == "/color")
            colour = plain;
        else if (name == "color=red")
            colour = Red;
        else if (name == "color=green")
            colour = Green;
        else if (name == "color=yellow")
            colour = ImVec4(1, 0.92f, 0.016f, 1);
        else if (name == "color=white")
            colour = ImVec4(1, 1, 1, 1);
        text = text.substr(close + 1);
    }
    // Text without a visible run still takes up a line, so the layout below does not move up.
    if (first) ImGui::NewLine();
}

void Heading1(const char* text)
{
    ImGui::Spacing();
    ImGui::PushStyleColor(ImGuiCol_Text, Heading);
    ImGui::TextUnformatted(text);
    ImGui::PopStyleColor();
    ImGui::Separator();
}

// Draws one text field. The widget edits a copy, and the control changes only through SetText, on
// a frame in which ImGui reports an edit. The control's address is the ImGui id, which is why many
// fields can share the label "##field"; a control that moved in memory while being edited would
// lose the keyboard focus.
void Field(const char* label, InputField& field, float width, ImGuiInputTextFlags flags = 0)
{
    if (!field.shown) return;
    ImGui::PushID(&field);
    ImGui::BeginDisabled(!field.interactable);
    if (label && *label) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(label);
        ImGui::SameLine();
    }
    std::string text = field.text;
    ImGui::SetNextItemWidth(width);
    if (ImGui::InputText("##field", &text, flags)) Guard([&] { field.SetText(text); });
    Record(&field);
    ImGui::EndDisabled();
    ImGui::PopID();
}

// The checkbox flips a copy. The next frame draws toggle.isOn again, so the box shows what SetIsOn
// made of the click and not the click itself.
void Check(const char* label, Toggle& toggle)
{
    if (!toggle.shown) return;
    ImGui::PushID(&toggle);
    ImGui::BeginDisabled(!toggle.interactable);
    bool on = toggle.isOn;
    if (ImGui::Checkbox(label, &on)) Guard([&] { toggle.SetIsOn(on); });
    Record(&toggle);
    ImGui::EndDisabled();
    ImGui::PopID();
}

void List(const char* label, Dropdown& list, float width)
{
    if (!list.shown) return;
    ImGui::PushID(&list);
    ImGui::BeginDisabled(!list.interactable);
    if (label && *label) {
        ImGui::AlignTextToFramePadding();
        ImGui::TextUnformatted(label);
        ImGui::SameLine();
    }
    // A value outside the options, such as -1 for no choice, shows an empty box instead of reading
    // past the list.
    const bool valid = list.value >= 0 && list.value < static_cast<int>(list.options.size());
    ImGui::SetNextItemWidth(width);
    const bool open = ImGui::BeginCombo("##list", valid ? list.options[static_cast<size_t>(list.value)].c_str() : "");
    Record(&list);
    if (open) {
        for (int i = 0; i < static_cast<int>(list.options.size()); ++i) {
            const bool chosen = ImGui::Selectable(list.options[static_cast<size_t>(i)].c_str(), i == list.value);
            // An entry is recorded under the address of its option text, so a lookup must use the
            // string inside the list and not a copy. Entries have a rectangle only in frames where
            // the list is open.
            Record(&list.options[static_cast<size_t>(i)]);
            // Choosing the entry that is already selected calls SetValue as well.
            if (chosen) Guard([&] { list.SetValue(i); });
        }
        ImGui::EndCombo();
    }
    ImGui::EndDisabled();
    ImGui::PopID();
}

// Returns true only in the frame of the click, and does so even if Click threw, since Guard has
// swallowed and logged the exception. A hidden button returns false and records no rectangle.
bool Press(const char* label, Button& button, ImVec2 size = ImVec2(0, 0))
{
    if (!button.shown) return false;
    ImGui::PushID(&button);
    ImGui::BeginDisabled(!button.interactable);
    bool clicked = ImGui::Button(label, size);
    Record(&button);
    if (clicked) Guard([&] { button.Click(); });
    ImGui::EndDisabled();
    ImGui::PopID();
    return clicked;
}

void Show(const Label& label)
{
    if (label.shown) RichText(label.text);
}

} // namespace

// Returns null for an empty key or when no sprite is found, and callers then draw a substitute.
// The pixel size is part of the request, so pass the size at which the picture will be shown.
SDL_Texture* EditorPanels::Sprite(const std::string& key, int pixels)
{
    if (key.empty()) return nullptr;
    Platform::Sdl::SpriteTexture* sprite = view_.BoardRenderer().Sprites().Get(key, pixels, pixels);
    // On the software path a picture keeps only its pixels until something asks for its texture.
    return sprite ? Platform::Sdl::TextureOf(view_.SdlRenderer(), sprite->main) : nullptr;
}

void EditorPanels::ShapePicture(int shapeId, float size)
{
    // The Dummy reserves the square in the layout; the rest is painted through the draw list,
    // which neither takes up space nor reacts to the mouse. A caller that wants a clickable
    // picture saves the cursor position before the call and lays an InvisibleButton over it
    // afterwards.
    const ImVec2 origin = ImGui::GetCursorScreenPos();
    ImGui::Dummy(ImVec2(size, size));
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(origin, ImVec2(origin.x + size, origin.y + size), IM_COL32(40, 42, 52, 255), 3.0f);
    // A negative id, an id the catalogue does not know and a shape without cells leave just the
    // dark background.
    const ShapeTemplate* shape = nullptr;
    if (shapeId < 0 || !view_.Session().Catalogue().TryGetShapeFromId(shapeId, shape) || shape->ShapeBlocks.empty())
        return;
    // The extent is the highest row and column index plus one, so the picture is centred correctly
    // for shapes whose cells start at row 0 and column 0.
    int rows = 1, columns = 1;
    for (const auto& cell : shape->ShapeBlocks) {
        rows = std::max(rows, cell.RowId + 1);
        columns = std::max(columns, cell.ColumnId + 1);
    }
    // Counting at least three cells keeps small shapes from filling the square, and the 6 leaves a
    // margin of 3 pixels a side. At size 56, a shape one row high and two columns wide gets cells
    // of 50 / 3 = 16.7 pixels. It is 33.3 wide and starts 11.3 from the left and 19.7 from the
    // top.
    const float cell = (size - 6) / static_cast<float>(std::max({rows, columns, 3}));
    const float ox = origin.x + (size - cell * columns) * 0.5f;
    const float oy = origin.y + (size - cell * rows) * 0.5f;
    // ToKeyNormalBlock throws for BlockColor::None, and this call is not inside a Guard, so a
    // shape without a colour has to be given one first.
    const Defines::BlockColor colour =
        shape->DefaultColor == Defines::BlockColor::None ? Defines::BlockColor::Blue : shape->DefaultColor;
    SDL_Texture* tex = Sprite(Extensions::ToKeyNormalBlock(colour), std::max(8, static_cast<int>(cell)));
    for (const auto& c : shape->ShapeBlocks) {
        const ImVec2 a(ox + c.ColumnId * cell, oy + c.RowId * cell);
        const ImVec2 b(a.x + cell - 1, a.y + cell - 1);
        if (tex)
            draw->AddImage(static_cast<ImTextureID>(tex), a, b);
        else
            draw->AddRectFilled(a, b, IM_COL32(80, 140, 230, 255));
    }
}

// Null means the control was not drawn in the latest Draw: hidden, in a collapsed section or in a
// closed window. The pointer goes stale at the next Draw, which clears the map.
const PixelRect* EditorPanels::RectOf(const void* control) const
{
    const auto it = rects_.find(control);
    return it == rects_.end() ? nullptr : &it->second;
}

void EditorPanels::Draw(float dt)
{
    // Clearing first makes controls that are no longer drawn drop out of RectOf.
    rects_.clear();
    drawnRects = &rects_;
    const bool asking = WarnPanel::IsEnableWarnPanel;
    // While a question is open, the panels, popups and browser are greyed and take no input. The
    // confirmation is drawn after EndDisabled so that its own buttons still work.
    ImGui::BeginDisabled(asking); // the question first
    DrawLevelPanel();
    DrawMissionPanel();
    DrawPopups();
    DrawBrowser();
    ImGui::EndDisabled();
    DrawLog(dt);
    DrawBoardFrame();
    DrawConfirm();
    // From here on Record does nothing, so a helper used outside Draw cannot add to the finished
    // map.
    drawnRects = nullptr;
}

// --- level browser -------------------------------------------------------------------------

const void* EditorPanels::BrowseControl()
{
    // The browse button has no control object whose address could serve as its key, so the address
    // of this static byte stands in for it. Its value is never read.
    static const char id = 0;
    return &id;
}

void EditorPanels::OpenBrowser(bool open)
{
    // Each opening scans again, so the list does not show the state of an earlier visit. Closing
    // needs no scan.
    browserOpen_ = open;
    if (open) view_.Session().Browser().Scan(view_.Session().Manager());
}

namespace {
ImU32 ThumbColour(const ExistBlockData& b)
{
    static const ImU32 colours[] = {
        IM_COL32(90, 90, 90, 255),   IM_COL32(226, 60, 60, 255),  IM_COL32(240, 140, 40, 255),
        IM_COL32(240, 210, 50, 255), IM_COL32(80, 190, 80, 255),  IM_COL32(90, 200, 230, 255),
        IM_COL32(60, 100, 220, 255), IM_COL32(160, 80, 200, 255), IM_COL32(150, 105, 60, 255)};
    // The colour's number is the index, so the table must follow the order of BlockColor. A
    // negative number turns into a huge size_t and falls back to the grey first entry, as does a
    // number past the end.
    const auto c = static_cast<size_t>(b.BlockColor);
    return c < std::size(colours) ? colours[c] : colours[0];
}
} // namespace

// Draws one level as a clickable thumbnail with its number and status below, all in one group so
// that SameLine can place the next entry beside it. The id is both the ImGui id and the key for
// RectOf, so the same entry shown twice in a frame needs two different ids.
void EditorPanels::BrowserEntry(const LevelBrowser::Entry& entry, const void* id, float thumb)
{
    ImGui::PushID(id);
    ImGui::BeginGroup();
    const ImVec2 at = ImGui::GetCursorScreenPos();
    const bool clicked = ImGui::InvisibleButton("thumb", ImVec2(thumb, thumb));
    Record(id);
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, ImVec2(at.x + thumb, at.y + thumb),
                        ImGui::IsItemHovered() ? IM_COL32(60, 66, 90, 255) : IM_COL32(36, 40, 54, 255));
    // A level without a board, or with a zero dimension, shows only the background; the test also
    // keeps the division below away from zero.
    if (entry.Board && entry.Board->RowCount > 0 && entry.Board->ColumnCount > 0) {
        const LevelData& level = *entry.Board;
        // The longer side sets the cell size, so the board fits whole. With a thumbnail of 96, a
        // board of 8 by 12 gets cells of 8 pixels, and the shorter side leaves a strip free at the
        // right or bottom.
        const float cell = thumb / static_cast<float>(std::max(level.RowCount, level.ColumnCount));
        auto square = [&](int row, int column, ImU32 colour, float inset) {
            const ImVec2 a(at.x + column * cell + inset, at.y + row * cell + inset);
            draw->AddRectFilled(a, ImVec2(a.x + cell - 2 * inset, a.y + cell - 2 * inset), colour);
        };
        for (int r = 0; r < level.RowCount; ++r)
            for (int c = 0; c < level.ColumnCount; ++c) square(r, c, IM_COL32(52, 64, 110, 255), 0.5f);
        // Painting order matters, since later shapes cover earlier ones: grid, blocks, gears, then
        // bubble outlines. An absent list counts as empty. Jewels are inset by 15 % of a cell on
        // each side, so they appear smaller than ordinary blocks.
        for (const auto& b : level.ExistBlockDataList.value_or(std::vector<ExistBlockData>{}))
            square(b.RowId, b.ColumnId, ThumbColour(b), b.BlockType == Defines::BlockType::Jewel ? cell * 0.15f : 0.5f);
        // A gear can cover several cells, and its positions hold the row in x and the column in y.
        for (const auto& g : level.ExistGearDataList.value_or(std::vector<ExistGearData>{}))
            for (const auto& p : g.Positions.value_or(std::vector<Platform::Vector2Int>{}))
                square(p.x, p.y, IM_COL32(205, 170, 110, 255), 0.5f);
        for (const auto& b : level.ExistBubbleDataList.value_or(std::vector<ExistBubbleData>{}))
            draw->AddCircle(ImVec2(at.x + (b.Column + 0.5f) * cell, at.y + (b.Row + 0.5f) * cell), cell * 0.4f,
                            IM_COL32(230, 240, 255, 255));
    }
    ImGui::Text("S%d L%d", entry.Season, entry.Level);
    ImGui::PushStyleColor(ImGuiCol_Text, entry.Status.Ok ? Green : Red);
    // Wrapping at the thumbnail's width keeps a long error text from widening the group and
    // pushing its neighbours aside.
    ImGui::PushTextWrapPos(ImGui::GetCursorPosX() + thumb);
    ImGui::TextUnformatted(entry.Status.Ok ? "ok" : entry.Status.Text.c_str());
    ImGui::PopTextWrapPos();
    ImGui::PopStyleColor();
    // The last item is now the status text, so the tooltip appears over that text and not over the
    // thumbnail.
    if (ImGui::IsItemHovered() && !entry.Status.Ok) ImGui::SetTooltip("%s", entry.Status.Text.c_str());
    ImGui::EndGroup();
    ImGui::PopID();
    // The click is acted on only after the group and the id are closed, so an exception from Open
    // leaves ImGui balanced.
    if (clicked)
        Guard([&] {
            // Both numbers are copied out first, so the call to Open does not depend on the entry
            // staying alive. Clearing browserOpen_ before that call also tells the drawing loops
            // to stop, even if Open throws.
            const int season = entry.Season, level = entry.Level;
            browserOpen_ = false; // the entry goes with the next scan
            view_.Session().Browser().Open(view_.Session(), season, level);
        });
}

void EditorPanels::DrawBrowser()
{
    if (!browserOpen_) return;
    const float s = view_.UiScale();
    // The browser covers exactly the board's rectangle and is set there each frame, so it follows
    // a change of the window's size.
    const PixelRect& board = view_.BoardRect();
    ImGui::SetNextWindowPos(ImVec2(static_cast<float>(board.x), static_cast<float>(board.y)), ImGuiCond_Always);
    ImGui::SetNextWindowSize(ImVec2(static_cast<float>(board.w), static_cast<float>(board.h)), ImGuiCond_Always);
    bool open = true;
    ImGui::Begin("레벨 목록 / Levels", &open,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoSavedSettings);
    LevelBrowser& browser = view_.Session().Browser();
    ImGui::TextDisabled("%s", view_.Session().Manager().WorkingFolder().string().c_str());
    // A refresh happens before the recent list and the entries are read, so the pointers collected
    // below come from the new scan.
    if (ImGui::Button("새로고침 Refresh")) browser.Scan(view_.Session().Manager());
    const float thumb = 96 * s;
    const float pitch = thumb + ImGui::GetStyle().ItemSpacing.x;
    // With 820 pixels free, a thumbnail of 96 and a spacing of 8, the pitch is 104 and 7 entries
    // fit. The minimum of 1 keeps a very narrow window from causing a modulo by zero.
    const int perRow = std::max(1, static_cast<int>(ImGui::GetContentRegionAvail().x / pitch));
    auto grid = [&](const std::vector<const LevelBrowser::Entry*>& list, const char* tag) {
        int n = 0;
        for (const LevelBrowser::Entry* entry : list) {
            if (!browserOpen_) return; // an entry was opened: the lists are stale
            // The counter is 0 at the start of each row, and only then is SameLine left out.
            if (n++ % perRow) ImGui::SameLine();
            ImGui::PushID(tag);
            BrowserEntry(*entry, entry, thumb);
            ImGui::PopID();
        }
    };
    const auto recent = browser.Recent();
    if (!recent.empty()) {
        Heading1("최근 / Recent");
        // Recorded under the entry's second byte: the season lists below use the entry itself.
        int n = 0;
        for (const LevelBrowser::Entry* entry : recent) {
            if (!browserOpen_) break;
            if (n++ % perRow) ImGui::SameLine();
            BrowserEntry(*entry, reinterpret_cast<const char*>(entry) + 1, thumb);
        }
    }
    // Entries are gathered until the season changes, then drawn as one grid under the heading
    // already written. For seasons 1, 1, 2, the third entry draws the first two and writes the
    // heading for season 2. This relies on the entries being ordered by season; a season that came
    // back later would get a second heading.
    int season = -1;
    std::vector<const LevelBrowser::Entry*> row;
    for (const LevelBrowser::Entry& entry : browser.Entries()) {
        if (!browserOpen_) break;
        if (entry.Season != season) {
            grid(row, "s");
            row.clear();
            season = entry.Season;
            Heading1(("시즌 Season " + std::to_string(season)).c_str());
        }
        row.push_back(&entry);
    }
    // The last season has no following entry to trigger its drawing, so it is drawn here.
    if (browserOpen_) grid(row, "s");
    if (browser.Entries().empty()) ImGui::TextUnformatted("레벨 파일이 없습니다. / No level files here.");
    ImGui::End();
    // ImGui clears the local flag when the window's close cross is pressed. It can only close the
    // browser, so it does not undo a closing caused by opening an entry.
    if (!open) browserOpen_ = false;
}

// --- difficulty -------------------------------------------------------------------------------

void EditorPanels::DrawDifficulty()
{
    // A collapsed section returns at once, and its checkbox then has no rectangle. Below the
    // checkbox the cases exclude one another in this order: switched off, a note to show, a failed
    // run, and last the measurement.
    if (!ImGui::CollapsingHeader("난이도 / Difficulty (casual bot)", ImGuiTreeNodeFlags_DefaultOpen)) return;
    const float s = view_.UiScale();
    DifficultyRun& run = view_.Difficulty();
    bool on = view_.DifficultyEnabled();
    // Checkbox has already flipped the local flag, so the rest of this frame follows the new
    // setting.
    if (ImGui::Checkbox("배경에서 측정 Measure while editing", &on)) view_.EnableDifficulty(on);
    Record(DifficultyControl());
    const LevelData& level = view_.Session().Manager().EditingLevelData();
    // Season and level numbers below 1 are raised to 1 for the target only; the line below prints
    // them as they are.
    const double target = ClearCurve::CasualTarget(std::max(level.SeasonNumber, 1), std::max(level.LevelNumber, 1));
    if (!on) {
        ImGui::TextDisabled("꺼짐 / Off");
        return;
    }
    if (!view_.DifficultyNote().empty()) {
        ImGui::TextDisabled("%s", view_.DifficultyNote().c_str());
        return;
    }
    if (run.GetState() == DifficultyRun::State::Failed) {
        ImGui::TextColored(Red, "%s", run.Error().c_str());
        return;
    }
    const int n = run.AttemptsDone(), k = run.Cleared();
    const auto [low, high] = ClearCurve::Wilson(k, n);
    // The test for attempts guards the division: with 60 attempts and 45 clears the text reads 75
    // %, and with none it says that measuring is under way. Low and high are fractions, hence the
    // factor 100.
    if (n > 0)
        ImGui::Text("클리어 Clear %.0f %%  (95 %%: %.0f-%.0f %%)  %d/%d", 100.0 * k / n, 100 * low, 100 * high, k, n);
    else
        ImGui::TextDisabled("측정 중 / Measuring...");
    ImGui::Text("목표 Target %.0f %%  (S%d L%d)%s", 100 * target, level.SeasonNumber, level.LevelNumber,
                run.IsRunning() ? "   ..." : "");
    // The interval and the target on one line from 0 to 100 %.
    const ImVec2 at = ImGui::GetCursorScreenPos();
    // The bar spans 0 to 100 % over the free width, so a fraction times the width gives a
    // position: on a bar 300 wide, a target of 0.6 sits at 180. The band is the interval and the
    // white line the measured rate.
    const float width = ImGui::GetContentRegionAvail().x, height = 14 * s;
    ImDrawList* draw = ImGui::GetWindowDrawList();
    draw->AddRectFilled(at, ImVec2(at.x + width, at.y + height), IM_COL32(40, 44, 58, 255));
    if (n > 0) {
        draw->AddRectFilled(ImVec2(at.x + width * static_cast<float>(low), at.y),
                            ImVec2(at.x + width * static_cast<float>(high), at.y + height),
                            IM_COL32(80, 160, 230, 255));
        const float x = at.x + width * static_cast<float>(k) / static_cast<float>(n);
        draw->AddLine(ImVec2(x, at.y), ImVec2(x, at.y + height), IM_COL32(255, 255, 255, 255), 2 * s);
    }
    // The target's marker is a triangle below the bar whose tip touches the bar's lower edge, so
    // it stays visible when the band covers the same spot.
    const float t = at.x + width * static_cast<float>(target);
    draw->AddTriangleFilled(ImVec2(t - 6 * s, at.y + height + 8 * s), ImVec2(t + 6 * s, at.y + height + 8 * s),
                            ImVec2(t, at.y + height), IM_COL32(250, 205, 90, 255));
    // Draw-list shapes take up no layout space. This reserves 14 + 10 = 24 scaled pixels; the
    // marker ends at 14 + 8 = 22.
    ImGui::Dummy(ImVec2(width, height + 10 * s));
}

const void* EditorPanels::DifficultyControl()
{
    static const char id = 0;
    return &id;
}

void EditorPanels::DrawBoardFrame()
{
    const PixelRect& r = view_.BoardRect();
    // The background list lies behind all ImGui windows, so the frame cannot cover a panel or
    // popup. It runs two pixels outside the board.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    draw->AddRect(ImVec2(static_cast<float>(r.x - 2), static_cast<float>(r.y - 2)),
                  ImVec2(static_cast<float>(r.x + r.w + 2), static_cast<float>(r.y + r.h + 2)),
                  IM_COL32(70, 74, 92, 255), 6.0f, 0, 2.0f);
}

void EditorPanels::DrawLevelPanel()
{
    LevelEditUI& ui = view_.Session().UI();
    const float s = view_.UiScale();
    const ImGuiIO& io = ImGui::GetIO();
    // Position and size are set anew each frame, which ties the column to the left edge and ends
    // it above the log strip when the window is resized. NoBringToFrontOnFocus keeps a click in
    // this panel from lifting it over the popups.
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(LeftWidth * s, io.DisplaySize.y - LogHeight * s));
    ImGui::Begin("레벨 / Level", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    const float w = 110 * s;

    Show(ui.tmpSeasonLevelInfo);
    Heading1("작업 폴더 / Working folder");
    Check("Debug", ui.toggleDebugPath);
    ImGui::SameLine();
    Check("Release", ui.toggleReleasePath);
    ImGui::SameLine();
    ImGui::TextDisabled("(keypad -)");
    List("보드 크기 / Board size", ui.dropdownTileSize, 140 * s);

    Heading1("레벨 / Level");
    Field("시즌 Season", ui.inputFieldSeason, w);
    // IsItemActive refers to the last item, so it has to follow its Field directly. It notes which
    // of the two fields the user is typing in.
    if (ImGui::IsItemActive()) ui.focusedField = &ui.inputFieldSeason;
    ImGui::SameLine();
    Field("레벨 Level", ui.inputFieldLevel, w);
    if (ImGui::IsItemActive()) ui.focusedField = &ui.inputFieldLevel;
    Show(ui.tmpLevelDataStatus);
    Press("저장 Save  (Ctrl+S)", ui.buttonSaveAsset, ImVec2(200 * s, 0));
    ImGui::SameLine();
    Press("테스트 플레이 Test  (Ctrl+W)", ui.buttonPlay, ImVec2(-1, 0));

    Heading1("불러오기 / Load");
    Field("시즌 Season", ui.inputFieldLoadSeason, w);
    ImGui::SameLine();
    Field("레벨 Level", ui.inputFieldLoadLevel, w);
    Show(ui.tmpLoadDataStatus);
    Press("불러오기 Load", ui.buttonLoadAsset, ImVec2(200 * s, 0));
    ImGui::SameLine();
    // The button toggles, so a second press closes the browser. It is a plain ImGui button, hence
    // the separate Record call with BrowseControl's key.
    if (ImGui::Button("레벨 목록 Levels...")) OpenBrowser(!browserOpen_);
    Record(BrowseControl());
    ImGui::TextDisabled("Up/Down level, Ctrl season");

    Heading1("테스트 플레이 / Test play");
    // The decimal flag only filters which characters can be typed; it does not make the text a
    // valid number, so parsing remains the control's task.
    Field("실패 횟수 Failed", ui.inputFieldFailedCount, 80 * s, ImGuiInputTextFlags_CharsDecimal);
    ImGui::SameLine();
    Field("웨이브 Wave", ui.inputFieldWaveCount, 80 * s, ImGuiInputTextFlags_CharsDecimal);

    Heading1("보드 / Board");
    Press("되돌리기 Undo", ui.buttonUndo);
    ImGui::SameLine();
    Press("다시 Redo", ui.buttonRedo);
    ImGui::SameLine();
    ImGui::TextDisabled("Ctrl+Z / Ctrl+Y");
    // The tools are listed by number up to BoardTool::Count, three to a line, so a new enumerator
    // placed before Count appears here by itself. ToolName and ToolControl must then know it too.
    for (int t = 0; t < static_cast<int>(BoardTool::Count); ++t) {
        const auto tool = static_cast<BoardTool>(t);
        if (t % 3) ImGui::SameLine();
        if (ImGui::RadioButton(EditorView::ToolName(tool), view_.Tool() == tool)) view_.SetTool(tool);
        Record(EditorView::ToolControl(tool));
    }
    ImGui::TextDisabled("Ctrl+V: paste at the mouse");
    Press("블럭 지우기 Clear board", ui.buttonClearPlacedBlocks);
    ImGui::SameLine();
    Press("패널 초기화 Clear panels", ui.buttonClearLevelDatas);

    Heading1("팔레트 / Palette");
    Press("블럭 Blocks", ui.buttonBlockSelection);
    ImGui::SameLine();
    Press("기믹 Gears", ui.buttonGearSelection);
    ImGui::SameLine();
    Press("코팅 Coatings", ui.buttonCoatingSelection);
    Check("강제 덮어쓰기 Forced override", ui.toggleForcedBlockOverride);
    DrawPalette();
    ImGui::TextDisabled("Left: paint   Right: erase   Ctrl+Right: erase all");
    ImGui::End();
}

void EditorPanels::DrawPalette()
{
    LevelEditUI& ui = view_.Session().UI();
    const float s = view_.UiScale();
    static const char* names[3] = {"블럭 Blocks", "기믹 Gears", "코팅 Coatings"};
    // There are names for three palettes, so Selections may not grow beyond three without
    // extending that table. The index p also ties together the close button, the disabling overlay
    // and the entries of one palette.
    for (size_t p = 0; p < ui.Selections.size(); ++p) {
        if (!ui.Selections[p].shown) continue;
        ImGui::PushID(static_cast<int>(p));
        ImGui::TextUnformatted(names[p]);
        ImGui::SameLine(ImGui::GetContentRegionAvail().x - 60 * s);
        Press("닫기 Close", ui.buttonsSelectionClose[p]);
        // The close button is drawn before this, so a palette that is greyed out can still be
        // closed.
        ImGui::BeginDisabled(ui.SelectionDisables[p].shown);
        const float icon = 52 * s;
        const float avail = ImGui::GetContentRegionAvail().x;
        const int perRow = std::max(1, static_cast<int>(avail / (icon + 14 * s)));
        int n = 0;
        for (LevelEditBlockSelector& entry : ui.palettes[p]) {
            if (!entry.button.shown) continue;
            // The counter covers only the entries shown, so hidden ones leave no gap. At scale 1
            // with 300 pixels free, 300 / 66 gives 4 icons to a row.
            if (n % perRow != 0) ImGui::SameLine();
            ImGui::PushID(&entry);
            ImGui::BeginGroup();
            SDL_Texture* tex = Sprite(entry.icon, static_cast<int>(icon));
            // One id whatever the button shows: a picture that arrives (or
            // is made at a new size) between press and release keeps the click.
            const std::string label = entry.Name() + "###icon";
            // ImGui restarts its hash at "###", so the text button's id equals GetID("###icon")
            // within the same PushID scope, whatever name stands before it. The internal
            // ImageButtonEx is used because it takes that id directly.
            bool clicked =
                tex ? ImGui::ImageButtonEx(ImGui::GetID("###icon"), static_cast<ImTextureID>(tex), ImVec2(icon, icon),
                                           ImVec2(0, 0), ImVec2(1, 1), ImGui::GetStyle().FramePadding,
                                           ImVec4(0, 0, 0, 0), ImVec4(1, 1, 1, 1))
                    : ImGui::Button(label.c_str(), ImVec2(icon + 8 * s, icon + 8 * s));
            Record(&entry.button);
            if (clicked) Guard([&] { entry.button.Click(); });
            if (ImGui::IsItemHovered()) ImGui::SetTooltip("%s", entry.Name().c_str());
            ImGui::EndGroup();
            ImGui::PopID();
            ++n;
        }
        ImGui::EndDisabled();
        ImGui::PopID();
    }
}

void EditorPanels::DrawMissionPanel()
{
    LevelEditUI& ui = view_.Session().UI();
    const float s = view_.UiScale();
    const ImGuiIO& io = ImGui::GetIO();
    // The mirror image of the level panel: the same height, but fixed to the right edge by
    // subtracting its width from the display's.
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x - RightWidth * s, 0));
    ImGui::SetNextWindowSize(ImVec2(RightWidth * s, io.DisplaySize.y - LogHeight * s));
    ImGui::Begin("미션 / Mission", nullptr,
                 ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize | ImGuiWindowFlags_NoCollapse |
                     ImGuiWindowFlags_NoBringToFrontOnFocus);
    const float w = 90 * s;
    if (ImGui::CollapsingHeader("미션 / Mission", ImGuiTreeNodeFlags_DefaultOpen)) {
        Check("점수 목표 Score", ui.toggleScoreAchieved);
        ImGui::SameLine();
        Show(ui.tmpScoreEnabled);
        if (ui.inputScoreCountBodyRectTr.shown) Field("목표 점수 Score", ui.tmpInputAchieveScoreCount, w);
        Check("모으기 Collect", ui.toggleCollect);
        ImGui::SameLine();
        Show(ui.tmpCollectEnabled);
        Press(" + ", ui.btnAddCollectList);
        ImGui::SameLine();
        Press(" - ", ui.btnRemoveCollectList);
        ImGui::SameLine();
        Field("일반 생성확률 Chance", ui.inputFieldSpawnChance, w);
        for (auto& row : ui.collectAchieveUIs) {
            if (!row.CollectAchieveBodyRectTr.shown) continue;
            ImGui::PushID(&row);
            List("", row.TmpDropdownBlockType, 90 * s);
            ImGui::SameLine();
            List("", row.TmpDropdownDefaultColorType, 110 * s);
            // A hidden list submits no item, so SameLine is called only after those that are
            // shown. Which columns appear can differ from row to row.
            if (row.TmpDropdownDefaultColorType.shown) ImGui::SameLine();
            List("", row.TmpDropdownJewelColorType, 110 * s);
            if (row.TmpDropdownJewelColorType.shown) ImGui::SameLine();
            List("", row.TmpDropdownGearType, 150 * s);
            if (row.TmpDropdownGearType.shown) ImGui::SameLine();
            Field("갯수", row.tmpInputFieldCollectCount, 60 * s);
            if (row.tmpInputFieldCollectCount.shown) ImGui::SameLine();
            Field("확률", row.tmpInputFieldSpawnChance, 60 * s);
            // The row has ended with a pending SameLine if the chance field is hidden. NewLine
            // cancels it; otherwise the next row would continue on this line.
            if (!row.tmpInputFieldSpawnChance.shown) ImGui::NewLine();
            ImGui::PopID();
        }
    }
    DrawDifficulty();
    if (ImGui::CollapsingHeader("로켓 / Rocket", ImGuiTreeNodeFlags_DefaultOpen)) {
        Check("로켓 생성 Spawn rocket", ui.rocketSpawnDataSetter.toggleIsSpawnRocket);
        ImGui::SameLine();
        Field("확률 Chance", ui.rocketSpawnDataSetter.tmpInputField, w);
        if (!ui.rocketSpawnDataSetter.tmpMissionRocketChance.text.empty())
            ImGui::TextDisabled("모으기 로켓 행 확률 Rocket row chance: %s%%",
                                ui.rocketSpawnDataSetter.tmpMissionRocketChance.text.c_str());
    }
    if (ImGui::CollapsingHeader("타겟 우선순위 / Rocket targets", ImGuiTreeNodeFlags_DefaultOpen)) {
        auto& p = ui.priorityTargetSelector;
        Press("추가 Add", p.btnAddSlot);
        ImGui::SameLine();
        Press("제거 Remove", p.btnRemoveSlot);
        ImGui::SameLine();
        Press("기본 Default", p.btnDefault);
        Show(p.tmpDefault);
        // drawOrder holds indices into slots, so the rows can change places without the slots
        // moving in memory. An index past the end is skipped.
        for (size_t index : p.drawOrder) {
            if (index >= p.slots.size()) continue;
            auto& slot = p.slots[index];
            if (!slot.panel.shown) continue;
            // The id comes from the slot's address and not from its place in the list, so an open
            // dropdown stays with its slot when the order changes.
            ImGui::PushID(&slot);
            ImGui::AlignTextToFramePadding();
            ImGui::Text("%s.", slot.tmpOrder.text.c_str());
            ImGui::SameLine();
            List("", slot.tmpDropdown, 160 * s);
            ImGui::SameLine();
            Press("x", slot.buttonRemove);
            ImGui::PopID();
        }
    }
    DrawSpawnSetPanels();
    ImGui::End();
}

void EditorPanels::DrawSpawnSetPanels()
{
    LevelEditUI& ui = view_.Session().UI();
    const float s = view_.UiScale();
    if (ImGui::CollapsingHeader("레벨 블럭 세트 / Level block sets", ImGuiTreeNodeFlags_DefaultOpen)) {
        Press("추가 Add", ui.buttonAddLevelBlockSet);
        ImGui::SameLine();
        Press("제거 Remove", ui.buttonRemoveLevelBlockSet);
        int n = 0;
        for (auto& slot : ui.levelBlockSetSlotList) {
            // Counted before the test for hidden slots, so the number is the slot's place in the
            // list: with the second slot hidden, the rows read 1 and 3.
            ++n;
            if (!slot.panel.shown) continue;
            ImGui::PushID(&slot);
            ImGui::AlignTextToFramePadding();
            ImGui::Text("%d", n);
            ImGui::SameLine();
            List("", slot.DropdownDynamicSystemDifficulty, 130 * s);
            ImGui::SameLine();
            Field("실패 Failed", slot.InputFieldFailedCount, 60 * s);
            ImGui::SameLine();
            char label[64];
            std::snprintf(label, sizeof label, "블럭 %zu개 보기 View", slot.ShapeDataList.size());
            Press(label, slot.ButtonOpenBlockSetViewer);
            ImGui::PopID();
        }
    }
    if (ImGui::CollapsingHeader("웨이브 지정 / Wave-specified sets", ImGuiTreeNodeFlags_DefaultOpen)) {
        Press("추가 Add", ui.buttonIncreaseWaveSpecifiedSlot);
        ImGui::SameLine();
        Press("제거 Remove", ui.buttonDecreaseWaveSpecifiedSlot);
        for (auto& slot : ui.waveSpecifiedSetSlotsList) {
            if (!slot.panel.shown) continue;
            ImGui::PushID(&slot);
            ImGui::Separator();
            Field("웨이브 Wave", slot.WaveCountInputField, 60 * s);
            ImGui::SameLine();
            Check("순서 랜덤 Order", slot.ToggleRandomOrder);
            ImGui::SameLine();
            Check("색 랜덤 Colour", slot.ToggleRandomColor);
            ImGui::SameLine();
            Press("x", slot.ButtonRemoveSlot);
            // Each wave slot has three sockets side by side. The group stacks the picture and its
            // colour list into one column, and the pushed index keeps the id "pick" distinct
            // between the sockets.
            for (size_t i = 0; i < 3; ++i) {
                ImGui::PushID(static_cast<int>(i));
                if (i > 0) ImGui::SameLine();
                ImGui::BeginGroup();
                const float pic = 56 * s;
                ImGui::BeginDisabled(!slot.ButtonsSetShapeId[i].interactable);
                const ImVec2 at = ImGui::GetCursorScreenPos();
                ShapePicture(slot.sockets[i], pic);
                // Moving the cursor back puts the invisible button exactly over the picture, which
                // cannot take clicks itself.
                ImGui::SetCursorScreenPos(at);
                const bool pick = ImGui::InvisibleButton("pick", ImVec2(pic, pic));
                Record(&slot.ButtonsSetShapeId[i]);
                // The button is not drawn through Press, so its shown flag has to be tested here;
                // interactable is covered by BeginDisabled above.
                if (pick && slot.ButtonsSetShapeId[i].shown) Guard([&] { slot.ButtonsSetShapeId[i].Click(); });
                ImGui::EndDisabled();
                if (ImGui::IsItemHovered()) ImGui::SetTooltip("모양 선택 Pick a shape");
                List("", slot.DropdownsBlockColor[i], pic + 40 * s);
                ImGui::EndGroup();
                ImGui::PopID();
            }
            ImGui::PopID();
        }
    }
    if (ImGui::CollapsingHeader("블럭 세트 템플릿 / Block set templates")) {
        Press("새 템플릿 New", ui.buttonOpenCreateBlockSetPopup);
        for (auto& slot : ui.spawnedBlockSetSlotList) {
            if (!slot.panel.shown) continue;
            ImGui::PushID(&slot);
            ImGui::AlignTextToFramePadding();
            // TextUnformatted takes the name literally, so a percent sign in it is not read as a
            // format.
            ImGui::TextUnformatted(slot.InputFieldBlockSetName.text.c_str());
            ImGui::SameLine(ImGui::GetContentRegionAvail().x - 50 * s);
            Press("보기 View", slot.ButtonOnViewBlockSet);
            ImGui::PopID();
        }
    }
}

void EditorPanels::DrawPopups()
{
    // The three popups are independent and can be open together. Their positions are computed from
    // the board's rectangle each frame, so they follow it when the window is resized.
    LevelEditUI& ui = view_.Session().UI();
    const float s = view_.UiScale();
    const PixelRect& board = view_.BoardRect();
    const ImVec2 centre(board.x + board.w * 0.5f, board.y + board.h * 0.5f);

    if (ui.createBlockSetJsonRectTr.shown) {
        ImGui::SetNextWindowPos(centre, ImGuiCond_Always, ImVec2(0.5f, 0.5f));
        ImGui::Begin("새 블럭 세트 / New block set", nullptr,
                     ImGuiWindowFlags_AlwaysAutoResize | ImGuiWindowFlags_NoCollapse);
        Field("이름 Name", ui.inputFieldCreateBlockSetName, 260 * s);
        Press("만들기 Create", ui.buttonCreateBlockSet);
        ImGui::SameLine();
        Press("닫기 Close", ui.buttonCloseCreateBlockSetPopup);
        ImGui::End();
    }

    BlockSetViewer& viewer = ui.blockSetViewer;
    if (viewer.panel.shown) {
        ImGui::SetNextWindowPos(ImVec2(board.x + 10 * s, board.y + 10 * s), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(board.w - 20 * s, board.h - 20 * s), ImGuiCond_Always);
        ImGui::Begin("블럭 세트 / Block set", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
        Show(viewer.fileNameText);
        List("템플릿 Template", viewer.DropdownBlockSet, 240 * s);
        Press("템플릿 적용 Apply template", viewer.ButtonApplyBlockSetTemplate);
        ImGui::SameLine();
        Press("레벨에 적용 Apply to level", viewer.ButtonApplyBlockSetLevel);
        ImGui::SameLine();
        Press("추가 Add shape", viewer.ButtonAdd);
        ImGui::SameLine();
        Press("닫기 Close", viewer.ButtonClose);
        ImGui::Separator();
        // The rows sit in a child window so that they scroll on their own while the buttons above
        // stay in reach.
        ImGui::BeginChild("rows");
        for (auto& row : viewer.spawnedViewerSlotList) {
            if (!row.panel.shown) continue;
            ImGui::PushID(&row);
            ShapePicture(row.socketShapeId, 44 * s);
            ImGui::SameLine();
            ImGui::BeginGroup();
            Field("ID", row.inputFieldId, 70 * s, ImGuiInputTextFlags_CharsDecimal);
            ImGui::SameLine();
            Field("확률 Prob", row.inputFieldProb, 70 * s, ImGuiInputTextFlags_CharsDecimal);
            ImGui::SameLine();
            Press("x", row.ButtonRemove);
            ImGui::EndGroup();
            ImGui::PopID();
        }
        ImGui::EndChild();
        ImGui::End();
    }

    ShapeIdSelector& picker = ui.shapeIdSelector;
    if (picker.panel.shown) {
        ImGui::SetNextWindowPos(ImVec2(board.x + 30 * s, board.y + 30 * s), ImGuiCond_Always);
        ImGui::SetNextWindowSize(ImVec2(board.w - 60 * s, board.h - 60 * s), ImGuiCond_Always);
        // Taking the focus each frame keeps the picker in front of the block set viewer, which
        // covers nearly the same area.
        ImGui::SetNextWindowFocus();
        ImGui::Begin("모양 선택 / Shape picker", nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove);
        Press("닫기 Close", picker.buttonClose);
        const float pic = 64 * s;
        const int perRow = std::max(1, static_cast<int>(ImGui::GetContentRegionAvail().x / (pic + 10 * s)));
        int n = 0;
        // The loop takes a reference on purpose: the address of the list's own element is the key
        // for Record. A copy would give the address of a loop variable, which no caller could look
        // up.
        for (const int& id : picker.shapeIds) {
            if (n++ % perRow != 0) ImGui::SameLine();
            ImGui::PushID(id);
            ImGui::BeginGroup();
            const ImVec2 at = ImGui::GetCursorScreenPos();
            ShapePicture(id, pic);
            ImGui::SetCursorScreenPos(at);
            const bool picked = ImGui::InvisibleButton("shape", ImVec2(pic, pic));
            Record(&id);
            if (picked) Guard([&, shapeId = id] { picker.OnButtonShapeIdSelect(shapeId); });
            if (ImGui::IsItemHovered())
                ImGui::GetWindowDrawList()->AddRect(at, ImVec2(at.x + pic, at.y + pic), IM_COL32(255, 220, 90, 255));
            ImGui::Text("%d", id);
            ImGui::EndGroup();
            ImGui::PopID();
        }
        ImGui::End();
    }
}

void EditorPanels::DrawLog(float dt)
{
    LevelEditUI& ui = view_.Session().UI();
    const float s = view_.UiScale();
    const ImGuiIO& io = ImGui::GetIO();
    // Each new line pops in at 1.6 times its size and settles over 0.35 s.
    if (ui.logLines.size() != seenLogLines_) {
        seenLogLines_ = ui.logLines.size();
        logAge_ = 0;
    } else {
        logAge_ += dt;
    }
    // Clamping stops the shrinking once the time is up. Halfway through, t is 0.5 and the scale is
    // 1.6 - 0.6 * 0.5 = 1.3.
    const float t = std::clamp(logAge_ / LogPopSeconds, 0.0f, 1.0f);
    const float grow = 1.6f + (1.0f - 1.6f) * t;
    ImGui::SetNextWindowPos(ImVec2(0, io.DisplaySize.y - LogHeight * s));
    ImGui::SetNextWindowSize(ImVec2(io.DisplaySize.x, LogHeight * s));
    ImGui::Begin("log", nullptr,
                 ImGuiWindowFlags_NoTitleBar | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoScrollbar | ImGuiWindowFlags_NoBringToFrontOnFocus);
    // In the editor's language; Korean keeps its English beside it.
    const std::string text = LevelEditorStrings::StripColorTags(ui.tmpLogger.text);
    std::string line = text;
    const std::string& english = ui.tmpLoggerEnglish;
    if (!english.empty() && english != text) line += "   (" + english + ")";
    // The scale has to be set before the text is measured, or the centring would be computed for
    // the wrong size.
    ImGui::SetWindowFontScale(grow);
    const ImVec2 size = ImGui::CalcTextSize(line.c_str());
    // A line wider than the window would start left of the edge: 1400 pixels of text on a 1280
    // display gives -60. The minimum of 8 keeps its beginning readable.
    ImGui::SetCursorPos(ImVec2(std::max(8.0f, (io.DisplaySize.x - size.x) * 0.5f), (LogHeight * s - size.y) * 0.5f));
    ImGui::PushStyleColor(ImGuiCol_Text, ui.lastLogIsError ? Red : Green);
    ImGui::TextUnformatted(line.c_str());
    ImGui::PopStyleColor();
    ImGui::SetWindowFontScale(1.0f);
    ImGui::End();
}

void EditorPanels::DrawConfirm()
{
    WarnPanel& warn = view_.Session().UI().warnPanel;
    // This window depends on the panel's own shown flag, whereas Draw disables the other panels by
    // WarnPanel::IsEnableWarnPanel. The two must change together, or the editor would be greyed
    // with no question to answer.
    if (!warn.warningPanelRectTr.shown) return;
    const float s = view_.UiScale();
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::GetForegroundDrawList()->AddRectFilled(ImVec2(0, 0), io.DisplaySize, IM_COL32(0, 0, 0, 110));
    ImGui::SetNextWindowPos(ImVec2(io.DisplaySize.x * 0.5f, io.DisplaySize.y * 0.45f), ImGuiCond_Always,
                            ImVec2(0.5f, 0.5f));
    // The width is fixed and a height of 0 lets ImGui fit the window to the text, which wraps at
    // the window's edge.
    ImGui::SetNextWindowSize(ImVec2(640 * s, 0));
    ImGui::SetNextWindowFocus();
    ImGui::Begin("확인 / Confirm", nullptr,
                 ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoMove | ImGuiWindowFlags_NoResize |
                     ImGuiWindowFlags_NoSavedSettings);
    ImGui::PushTextWrapPos(0);
    // The tags are stripped before the lookup, so the translation is found by the plain sentence.
    // An empty result means there is none, and the original text is then shown whatever the
    // language.
    const std::string english = LevelEditorStrings::English(LevelEditorStrings::StripColorTags(warn.tmpDesc.text));
    if (LevelEditorStrings::CurrentLanguage() == LevelEditorStrings::Language::English && !english.empty()) {
        ImGui::TextUnformatted(english.c_str());
    } else {
        // In the other languages the original keeps its colours and the English follows dimmed
        // below it.
        RichText(warn.tmpDesc.text);
        if (!english.empty()) ImGui::TextDisabled("%s", english.c_str());
    }
    ImGui::PopTextWrapPos();
    ImGui::Spacing();
    Press("확인 Confirm  (Return)", warn.buttonConfirm, ImVec2(300 * s, 0));
    ImGui::SameLine();
    Press("취소 Cancel  (Escape)", warn.buttonCancel, ImVec2(-1, 0));
    ImGui::End();
}

} // namespace DrennGames::LevelEditor::Window
