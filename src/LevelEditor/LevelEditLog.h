#pragma once
// The editor's one-line log channel (LevelEditUI.LoggerAction): every editor
// class writes a text and whether it is an error; the panels show the last
// one (red for errors, green otherwise) and keep the lines for a script.
// A text built at run time (a finding of the level check) brings its own
// English; fixed texts find theirs in LevelEditorStrings.
#include <string>

#include "Platform/Event.h"

namespace DrennGames::LevelEditor {

class LevelEditLog {
public:
    // (text, is error, English or empty)
    static Platform::Event<const std::string&, bool, const std::string&>& LoggerAction()
    {
        static Platform::Event<const std::string&, bool, const std::string&> channel;
        return channel;
    }
    static void Log(const std::string& text, bool isError = false, const std::string& english = {})
    {
        LoggerAction().Invoke(text, isError, english);
    }
    static void Error(const std::string& text, const std::string& english = {}) { Log(text, true, english); }
};

} // namespace DrennGames::LevelEditor
