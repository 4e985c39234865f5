/*
 * Plays a JSON list of editor actions against a session and reports each as a line of JSON.
 * ParseScript turns the text into steps and validates their arguments, CheckNames compares the
 * controls they name with the panels, and only then does Run hand the steps one by one to Perform.
 * Perform acts through the panel controls, the input state and the session's tools, running frames
 * where the editor has to see a change. The UI's log list is shared state: its length before a
 * step marks where that step's messages begin, which feeds both the output and the failure
 * outcome.
 */
#include "LevelEditor/EditorScript.h"

#include <map>
#include <ostream>
#include <vector>

#include <nlohmann/json.hpp>

#include "LevelEditor/EditorSession.h"
#include "LevelEditor/LevelEditLog.h"
#include "LevelEditor/LevelEditorStrings.h"

namespace DrennGames::LevelEditor {

namespace {
using nlohmann::json;

// Args keeps the whole step object, "do" included. Perform converts its members to int, bool or
// string without testing their types again, relying on Validate.
struct Step {
    size_t Number = 0; // 1-based, as people count
    json Args;
    std::string Do;
};

[[noreturn]] void Fail(size_t step, const std::string& what)
{
    throw ScriptError("step " + std::to_string(step) + ": " + what);
}

// Names are matched exactly, so "s" is unknown. Ctrl and Shift are absent because ParseKeys takes
// them as modifiers only; "Ctrl" alone is therefore refused.
const std::map<std::string, EditorKey>& KeyNames()
{
    static const std::map<std::string, EditorKey> names{{"S", EditorKey::S},
                                                        {"W", EditorKey::W},
                                                        {"Z", EditorKey::Z},
                                                        {"Y", EditorKey::Y},
                                                        {"Up", EditorKey::UpArrow},
                                                        {"Down", EditorKey::DownArrow},
                                                        {"KeypadMinus", EditorKey::KeypadMinus},
                                                        {"Return", EditorKey::Return},
                                                        {"Escape", EditorKey::Escape},
                                                        {"Tab", EditorKey::Tab}};
    return names;
}

struct KeyCombo {
    bool control = false, shift = false;
    EditorKey key = EditorKey::Count;
};

// Splits at each plus sign and takes the last part as the key and those before it as modifiers.
// "Ctrl+Shift+Z" gives the parts Ctrl, Shift and Z, so both flags are set and key is Z. "Ctrl+"
// leaves an empty last part, which KeyNames does not hold, so the result is false. On false, combo
// may be partly filled.
bool ParseKeys(const std::string& text, KeyCombo& combo)
{
    size_t start = 0;
    std::vector<std::string> parts;
    while (true) {
        const size_t plus = text.find('+', start);
        parts.push_back(text.substr(start, plus == std::string::npos ? std::string::npos : plus - start));
        if (plus == std::string::npos) break;
        start = plus + 1;
    }
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& p = parts[i];
        if (i + 1 < parts.size()) {
            if (p == "Ctrl")
                combo.control = true;
            else if (p == "Shift")
                combo.shift = true;
            else
                return false;
            continue;
        }
        const auto it = KeyNames().find(p);
        if (it == KeyNames().end()) return false;
        combo.key = it->second;
    }
    return combo.key != EditorKey::Count;
}

// Gives the name's position in the table, or -1. The order must match the numbering of BlockColor,
// since Perform compares the position with a selector's colour cast to int: "Yellow" gives 3.
int ColorByName(const std::string& name)
{
    static const char* const names[] = {"None",      "Red",  "Orange", "Yellow", "Green",
                                        "LightBlue", "Blue", "Purple", "Wood"};
    for (int i = 0; i < 9; ++i)
        if (name == names[i]) return i;
    return -1;
}

int GearByName(const std::string& name)
{
    for (int g = 0; g < Defines::GearTypeCount; ++g)
        if (name == GearTypeName(static_cast<Defines::GearType>(g))) return g;
    return -1;
}

void Require(const Step& s, const char* member, bool (json::*is)() const noexcept, const char* what)
{
    const auto it = s.Args.find(member);
    if (it == s.Args.end() || !((*it).*is)()) Fail(s.Number, std::string("\"") + member + "\" must be " + what);
}

void RequireInt(const Step& s, const char* member)
{
    const auto it = s.Args.find(member);
    if (it == s.Args.end() || !it->is_number_integer())
        Fail(s.Number, std::string("\"") + member + "\" must be an integer");
}

void OptionalBool(const Step& s, const char* member)
{
    const auto it = s.Args.find(member);
    if (it != s.Args.end() && !it->is_boolean())
        Fail(s.Number, std::string("\"") + member + "\" must be true or false");
}

// Checks one step's arguments by type and, where the choices are fixed, by value, and throws on
// the first fault. Its branches pair with those in Perform: an action added only there is refused
// here as unknown, and one added only here would do nothing in Perform and still count as done.
// Whether named controls exist is left to CheckNames, and rows and columns are not compared with
// the board's size.
void Validate(const Step& s)
{
    const std::string& d = s.Do;
    if (d == "type") {
        Require(s, "field", &json::is_string, "a field name");
        Require(s, "text", &json::is_string, "a string");
    } else if (d == "toggle") {
        Require(s, "name", &json::is_string, "a toggle name");
        Require(s, "on", &json::is_boolean, "true or false");
    } else if (d == "pick") {
        Require(s, "list", &json::is_string, "a list name");
        RequireInt(s, "index");
    } else if (d == "press") {
        Require(s, "button", &json::is_string, "a button name");
    } else if (d == "palette") {
        const bool hasGear = s.Args.contains("gear");
        // A step that has "gear" is judged by it alone; "block" and "color" beside it are ignored,
        // here and in Perform.
        if (hasGear) {
            Require(s, "gear", &json::is_string, "a gear type name");
            if (GearByName(s.Args["gear"]) <= 0)
                Fail(s.Number, "unknown gear type \"" + s.Args["gear"].get<std::string>() + "\"");
        } else {
            Require(s, "block", &json::is_string, "\"Normal\" or \"Jewel\"");
            Require(s, "color", &json::is_string, "a colour name");
            const std::string block = s.Args["block"];
            if (block != "Normal" && block != "Jewel") Fail(s.Number, "\"block\" must be \"Normal\" or \"Jewel\"");
            // Position 0 is "None", so that name is refused along with unknown ones.
            if (ColorByName(s.Args["color"]) <= 0)
                Fail(s.Number, "unknown colour \"" + s.Args["color"].get<std::string>() + "\"");
        }
    } else if (d == "move") {
        if (s.Args.contains("off")) {
            Require(s, "off", &json::is_boolean, "true or false");
        } else {
            RequireInt(s, "row");
            RequireInt(s, "column");
        }
    } else if (d == "mouse") {
        Require(s, "button", &json::is_string, "\"left\" or \"right\"");
        Require(s, "action", &json::is_string, "\"down\", \"up\" or \"click\"");
        const std::string button = s.Args["button"], action = s.Args["action"];
        if (button != "left" && button != "right") Fail(s.Number, "\"button\" must be \"left\" or \"right\"");
        if (action != "down" && action != "up" && action != "click")
            Fail(s.Number, "\"action\" must be \"down\", \"up\" or \"click\"");
        OptionalBool(s, "erase");
    } else if (d == "key") {
        Require(s, "keys", &json::is_string, "a key combination such as \"Ctrl+S\"");
        KeyCombo combo;
        if (!ParseKeys(s.Args["keys"], combo))
            Fail(s.Number, "unknown key combination \"" + s.Args["keys"].get<std::string>() + "\"");
    } else if (d == "fill" || d == "copy") {
        for (const char* member : {"row0", "column0", "row1", "column1"}) RequireInt(s, member);
    } else if (d == "open") {
        RequireInt(s, "season");
        RequireInt(s, "level");
    } else if (d == "flood" || d == "paste") {
        RequireInt(s, "row");
        RequireInt(s, "column");
    } else if (d == "confirm" || d == "cancel") {
    } else if (d == "shape") {
        RequireInt(s, "id");
    } else if (d == "wait") {
        Require(s, "seconds", &json::is_number, "a number");
        const double seconds = s.Args["seconds"];
        if (!(seconds >= 0 && seconds <= 600)) Fail(s.Number, "\"seconds\" must be between 0 and 600");
    } else {
        Fail(s.Number, "unknown action \"" + d + "\"");
    }
}

// Builds the step list from a bare array or from an object's "steps" member. The first bad step
// throws, so a caller gets either all steps or none. An empty array is valid and gives an empty
// list.
std::vector<Step> ParseScript(std::string_view text)
{
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded()) throw ScriptError("the script is not valid JSON");
    // The json assignment takes its operand by value, so the child is copied before the document
    // holding it is replaced.
    if (doc.is_object() && doc.contains("steps")) doc = doc["steps"];
    if (!doc.is_array()) throw ScriptError("the script must be a JSON array of steps");
    std::vector<Step> steps;
    for (size_t i = 0; i < doc.size(); ++i) {
        Step s;
        s.Number = i + 1;
        if (!doc[i].is_object()) Fail(s.Number, "a step must be an object");
        s.Args = doc[i];
        const auto it = s.Args.find("do");
        if (it == s.Args.end() || !it->is_string()) Fail(s.Number, "\"do\" must name an action");
        s.Do = *it;
        Validate(s);
        steps.push_back(std::move(s));
    }
    return steps;
}

// Every control a step names exists: a script that names one the panels do
// not have is refused before it runs. Template rows are made as templates are
// created, so for them only the form of the name is checked.
void CheckNames(const std::vector<Step>& steps, ControlIndex& controls)
{
    auto check = [](const auto& names, const Step& s, const char* member, const char* kind) {
        const std::string name = s.Args[member];
        if (names.contains(name)) return;
        // Lets through a name such as "spawnedBlockSetSlotList[0]" even when no such row exists
        // yet. Find looks it up again when the step's turn comes.
        if (name.starts_with("spawnedBlockSetSlotList[") && name.find(']') != std::string::npos) return;
        Fail(s.Number, std::string("no ") + kind + " named \"" + name + "\"");
    };
    for (const Step& s : steps) {
        if (s.Do == "type") check(controls.fields, s, "field", "field");
        if (s.Do == "toggle") check(controls.toggles, s, "name", "toggle");
        if (s.Do == "pick") check(controls.lists, s, "list", "list");
        if (s.Do == "press") check(controls.buttons, s, "button", "button");
    }
}

// Looks up the control when its step runs, so rows made by earlier steps can be found. A name
// still absent throws ScriptError, which Run passes on, ending the run there.
template <class T>
T* Find(std::map<std::string, T*>& names, const Step& s, const char* member, const char* kind)
{
    const std::string name = s.Args[member];
    const auto it = names.find(name);
    if (it == names.end()) Fail(s.Number, std::string("no ") + kind + " named \"" + name + "\"");
    return it->second;
}

// One action; an empty result when it was done, else why it could not be.
std::string Perform(const Step& s, EditorSession& session)
{
    LevelEditUI& ui = session.UI();
    EditorInput& input = session.Input();
    ControlIndex& controls = ui.Controls();
    const std::string& d = s.Do;
    if (d == "type") {
        InputField* field = Find(controls.fields, s, "field", "field");
        // SetText does not look at these flags itself, so they are tested here; Button::Click
        // tests its own.
        if (!field->shown || !field->interactable) return "the field cannot be typed into now";
        // Set before the text, so handlers started by SetText already see this field as the
        // focused one.
        ui.focusedField = field;
        field->SetText(s.Args["text"]);
    } else if (d == "toggle") {
        Toggle* toggle = Find(controls.toggles, s, "name", "toggle");
        if (!toggle->shown || !toggle->interactable) return "the toggle cannot be switched now";
        toggle->SetIsOn(s.Args["on"]);
    } else if (d == "pick") {
        Dropdown* list = Find(controls.lists, s, "list", "list");
        const int index = s.Args["index"];
        if (!list->shown || !list->interactable) return "the list cannot be used now";
        // SetValue accepts any number, so the range is checked first: with three options, 0 to 2
        // pass.
        if (index < 0 || index >= static_cast<int>(list->options.size()))
            return "the list has no entry " + std::to_string(index);
        list->SetValue(index);
    } else if (d == "press") {
        Button* button = Find(controls.buttons, s, "button", "button");
        if (!button->Click()) return "the button is hidden or locked";
    } else if (d == "palette") {
        for (auto& palette : ui.palettes)
            for (auto& selector : palette) {
                // With "gear" only the gear type counts. Otherwise the entry must have no gear,
                // the right colour and the same answer to whether it is Normal, so "Jewel" matches
                // any block type other than Normal. For block "Jewel" and color "Red" that is a
                // gearless entry that is not Normal and has colour 1.
                const bool match =
                    s.Args.contains("gear")
                        ? static_cast<int>(selector.GearTypeEnum) == GearByName(s.Args["gear"])
                        : selector.GearTypeEnum == Defines::GearType::None &&
                              (selector.BlockTypeEnum == Defines::BlockType::Normal) == (s.Args["block"] == "Normal") &&
                              static_cast<int>(selector.BlockColorEnum) == ColorByName(s.Args["color"]);
                if (!match) continue;
                if (ui.IsLocked()) return "the palette is locked";
                return selector.button.Click() ? "" : "the palette button is hidden or locked";
            }
        return "the palette has no such entry";
    } else if (d == "move") {
        if (s.Args.contains("off") && s.Args["off"].get<bool>())
            session.PointOffBoard();
        else
            session.PointAtCell(s.Args["row"], s.Args["column"]);
        session.Frame();
    } else if (d == "mouse") {
        const int button = s.Args["button"] == "left" ? EditorInput::LeftButton : EditorInput::RightButton;
        const std::string action = s.Args["action"];
        const bool erase = s.Args.value("erase", false);
        if (action == "down" || action == "click") {
            // Set before the press, so the first frame already sees the modifier; without "erase"
            // this releases Control. A "down" step leaves the button and Control as they are for
            // the steps after it, so "move" steps can drag until an "up".
            input.SetKey(EditorKey::LeftControl, erase);
            input.SetMouseButton(button, true);
            session.Frame(); // pressed
            session.Frame(); // held
        }
        if (action == "up" || action == "click") {
            input.SetMouseButton(button, false);
            session.Frame(); // released
            // Released only after the frame that sees the button go up, so that frame still has
            // the modifier.
            input.SetKey(EditorKey::LeftControl, false);
            session.Frame();
        }
    } else if (d == "key") {
        KeyCombo combo;
        ParseKeys(s.Args["keys"], combo);
        // Writes both modifiers even when false, so Control left held by an earlier "down" with
        // "erase" does not join this combination.
        input.SetKey(EditorKey::LeftControl, combo.control);
        input.SetKey(EditorKey::LeftShift, combo.shift);
        input.SetKey(combo.key, true);
        session.Frame();
        // The release matters for repeats: a key counts as pressed only when it goes from not held
        // to held.
        input.SetKey(combo.key, false);
        input.SetKey(EditorKey::LeftControl, false);
        input.SetKey(EditorKey::LeftShift, false);
        session.Frame();
    } else if (d == "fill" || d == "copy") {
        const CellRect rect{s.Args["row0"], s.Args["column0"], s.Args["row1"], s.Args["column1"]};
        std::string why = d == "fill" ? session.Tools().FillRect(rect) : session.Tools().Copy(rect);
        session.Frame();
        return why;
    } else if (d == "open") {
        LevelBrowser& browser = session.Browser();
        browser.Scan(session.Manager());
        const int season = s.Args["season"], level = s.Args["level"];
        if (!browser.Find(season, level)) return "the working folder has no such level";
        // Success here does not mean the level is showing: with unsaved changes a question may be
        // open, which Run reports and a "confirm" or "cancel" step answers.
        if (!browser.Open(session, season, level)) return "the load button is locked";
        session.Frame();
    } else if (d == "flood" || d == "paste") {
        const int row = s.Args["row"], column = s.Args["column"];
        std::string why = d == "flood" ? session.Tools().FloodFill(row, column) : session.Tools().Paste(row, column);
        session.Frame();
        return why;
    } else if (d == "confirm" || d == "cancel") {
        if (!WarnPanel::IsEnableWarnPanel) return "no question is open";
        if (d == "confirm")
            ui.warnPanel.buttonConfirm.Click();
        else
            ui.warnPanel.buttonCancel.Click();
    } else if (d == "shape") {
        if (!ui.shapeIdSelector.panel.shown) return "the shape picker is not open";
        const int id = s.Args["id"];
        if (!session.Catalogue().IsExistShape(id)) return "the catalogue has no shape " + std::to_string(id);
        ui.shapeIdSelector.OnButtonShapeIdSelect(id);
    } else if (d == "wait") {
        session.RunFor(s.Args["seconds"].get<float>());
    }
    return {};
}

using Line = nlohmann::ordered_json;

// Indent -1 keeps the object on one line, and line breaks inside texts are escaped, so one line of
// output is one record. The replace handler substitutes a character for invalid UTF-8, where the
// default would throw.
void WriteLine(std::ostream& out, const Line& line)
{
    out << line.dump(-1, ' ', false, json::error_handler_t::replace) << "\n";
}

// Copies the messages from index before to the end, so it relies on logLines only being appended
// to in between. With 5 lines before a step and 7 after, it returns entries 5 and 6.
Line LogSince(EditorSession& session, size_t before)
{
    Line log = Line::array();
    const auto& lines = session.UI().logLines;
    for (size_t i = before; i < lines.size(); ++i)
        log.push_back(Line{{"text", lines[i].Text}, {"en", lines[i].English}, {"error", lines[i].IsError}});
    return log;
}
} // namespace

EditorScript::Outcome EditorScript::Run(std::string_view scriptText, EditorSession& session, std::ostream& out,
                                        bool stopAtFailure)
{
    // Both checks finish before the first write, so a script refused by them leaves the output
    // untouched.
    const std::vector<Step> steps = ParseScript(scriptText);
    CheckNames(steps, session.UI().Controls());
    Outcome outcome;
    // What start-up said, as step 0.
    WriteLine(out, Line{{"step", 0}, {"do", "start"}, {"log", LogSince(session, 0)}});
    for (const Step& s : steps) {
        const size_t before = session.UI().logLines.size();
        std::string refused;
        try {
            refused = Perform(s, session);
        } catch (const ScriptError&) {
            // ScriptError is itself a std::exception, so this handler has to come first; otherwise
            // it would be logged as an editor error and the run would go on.
            throw;
        } catch (const std::exception& e) {
            // An error of the editor's rules: logged, as the frame loop does.
            LevelEditLog::Error(e.what());
        }
        Line line = Line::object();
        line["step"] = s.Number;
        line["do"] = s.Do;
        line["log"] = LogSince(session, before);
        if (WarnPanel::IsEnableWarnPanel)
            line["question"] = LevelEditorStrings::Shown(session.UI().warnPanel.tmpDesc.text);
        if (!refused.empty()) line["refused"] = refused;
        WriteLine(out, line);
        // Only the first failed step is recorded; later ones still run and get their lines unless
        // stopAtFailure is set. A logged error takes precedence over a refusal as the reason.
        if (!outcome.Failed()) {
            const auto& lines = session.UI().logLines;
            for (size_t i = before; i < lines.size() && outcome.Reason.empty(); ++i)
                if (lines[i].IsError) outcome.Reason = lines[i].Text;
            if (outcome.Reason.empty()) outcome.Reason = refused;
            if (!outcome.Reason.empty()) {
                outcome.FailedStep = s.Number;
                outcome.Do = s.Do;
            }
        }
        // Comes after the write, so the failing step's own line is in the output; the level line
        // below follows in either case.
        if (stopAtFailure && outcome.Failed()) break;
    }
    Line last = Line::object();
    // Parsed into the ordered json type, which keeps the members in the order ToJson wrote them.
    last["level"] = Line::parse(session.Manager().EditingLevelData().ToJson());
    WriteLine(out, last);
    out.flush();
    return outcome;
}

} // namespace DrennGames::LevelEditor
