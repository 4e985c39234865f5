#pragma once
// EditorScript: a list of editor actions run without a window, the way a
// person does them: type into a field, switch a toggle, pick a list entry,
// press a button, choose a palette entry, move the mouse to a cell, press or
// release a mouse button (optionally with the erase modifier), press a key
// combination, fill a rectangle or a region, copy and paste cells, answer
// the confirm panel, choose a shape in the picker, wait.
//
// The script is a JSON array of steps (or {"steps": [...]}); each step is an
// object whose "do" names the action:
//   {"do":"type","field":"inputFieldLevel","text":"3"}
//   {"do":"toggle","name":"toggleCollect","on":true}
//   {"do":"pick","list":"dropdownTileSize","index":2}
//   {"do":"press","button":"buttonSaveAsset"}
//   {"do":"palette","block":"Normal","color":"Red"}   {"do":"palette","gear":"BoxLemon"}
//   {"do":"move","row":2,"column":3}                    {"do":"move","off":true}
//   {"do":"mouse","button":"left","action":"click"}      (down | up | click; "erase":true holds left Control)
//   {"do":"key","keys":"Ctrl+S"}                         (Ctrl, Shift + S W Z Y Up Down KeypadMinus Return Escape Tab)
//   {"do":"fill","row0":0,"column0":0,"row1":2,"column1":3}   {"do":"flood","row":4,"column":4}
//   {"do":"copy","row0":0,"column0":0,"row1":1,"column1":1}   {"do":"paste","row":5,"column":5}
//     (fills use the current brush; the copied cells stay for the next paste, in any level)
//   {"do":"open","season":1,"level":3}   (from the level browser: a load, asking about unsaved changes)
//   {"do":"confirm"}  {"do":"cancel"}  {"do":"shape","id":7}  {"do":"wait","seconds":1}
//
// Output: one JSON line per step ({"step","do","log":[{"text","en","error"}],
// and "question" while the confirm panel is open, "refused" when the action
// could not be done, e.g. a hidden or locked control), then one line with the
// edited level ({"level": {...}}).
#include <iosfwd>
#include <stdexcept>
#include <string>
#include <string_view>

namespace DrennGames::LevelEditor {

class EditorSession;

// A script that cannot be run as written; the message names the step.
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

class EditorScript {
public:
    // The first step that failed: it logged an error (a level that does not
    // load, a save that fails or is refused by the level check) or could not
    // be done ("refused"). Step 0 when every step went through.
    struct Outcome {
        size_t FailedStep = 0;
        std::string Do;
        std::string Reason; // the error it logged, or why it was refused
        bool Failed() const { return FailedStep != 0; }
    };

    // Checks the whole script first (every step's action and arguments and
    // every control it names), then runs it on the session, writing the lines
    // to `out`. Throws ScriptError for a malformed script, before any step
    // runs. With `stopAtFailure` the run ends after the first failed step
    // (its line and the level line are still written).
    static Outcome Run(std::string_view scriptText, EditorSession& session, std::ostream& out,
                       bool stopAtFailure = false);
};

} // namespace DrennGames::LevelEditor
