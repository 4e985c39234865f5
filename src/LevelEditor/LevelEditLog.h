#pragma once
// The editor's one-line log channel (LevelEditUI.LoggerAction): every editor
// class writes a text and whether it is an error; the panels show the last
// one (red for errors, green otherwise) and keep the lines for a script.
#include <string>

#include "Platform/Event.h"

namespace DrennGames::LevelEditor {

class LevelEditLog {
public:
    static Platform::Event<const std::string&, bool>& LoggerAction()
    {
        static Platform::Event<const std::string&, bool> channel;
        return channel;
    }
    static void Log(const std::string& text, bool isError = false) { LoggerAction().Invoke(text, isError); }
    static void Error(const std::string& text) { Log(text, true); }
};

} // namespace DrennGames::LevelEditor
