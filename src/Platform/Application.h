#pragma once
// Application: what the host platform tells the game and what the game asks
// of it. The backend calls the notices; the game reads the state, listens to
// the events, and components receive OnApplicationPause/Focus/Quit.
//   SetPaused(true)  = going to the background, SetPaused(false) = back.
//   Quit()           = OnApplicationQuit everywhere, then QuitRequested.
//   PressBackKey()   = the Android back key (Escape on the desktop).
//   SetScreenSize()  = window/screen resized; camera updated, event raised.
// URL opening goes through an IUrlOpener; the desktop one must pass the URL
// as one argument of an argument vector, never through a shell string.
// Headless, opened URLs are only recorded.
#include <memory>
#include <string>
#include <vector>

#include "Platform/Event.h"

namespace Platform {

class Engine;

class IUrlOpener {
public:
    virtual ~IUrlOpener() = default;
    virtual void Open(const std::string& url) = 0;
};

class RecordingUrlOpener : public IUrlOpener {
public:
    void Open(const std::string& url) override { Opened.push_back(url); }
    std::vector<std::string> Opened;
};

// The desktop's clipboard; headless, the text is only kept.
class IClipboard {
public:
    virtual ~IClipboard() = default;
    // False when the desktop refused it.
    virtual bool SetText(const std::string& text) = 0;
};

class RecordingClipboard : public IClipboard {
public:
    bool SetText(const std::string& text) override
    {
        Text = text;
        return true;
    }
    std::string Text;
};

class Application {
public:
    explicit Application(Engine& engine);

    // --- notices from the platform ----------------------------------------
    void SetPaused(bool paused);
    void SetFocused(bool focused);
    void Quit();
    void PressBackKey();
    void SetScreenSize(int width, int height);

    Event<bool> OnPause; // true = background
    Event<> OnQuitting;
    Event<> OnBackKey;
    Event<int, int> OnScreenSizeChanged;

    bool IsPaused() const { return paused_; }
    bool QuitRequested() const { return quitRequested_; }
    int ScreenWidth() const;
    int ScreenHeight() const;

    // --- requests and facts -----------------------------------------------
    int TargetFrameRate = -1;               // the game asks; the backend honours it
    std::string Version = "100";            // installed version string
    std::string SystemLanguage = "English"; // e.g. "Korean", "Japanese", "English"
    bool IsEditor = false;
    std::string DeviceModel = "Desktop"; // shown in support mails
    std::string OperatingSystem = "Linux";
    std::string PersistentDataPath = "."; // the user's data folder

    void OpenURL(const std::string& url);
    void SetUrlOpener(std::unique_ptr<IUrlOpener> opener) { urlOpener_ = std::move(opener); }
    RecordingUrlOpener* RecordedUrls() const { return recording_; }
    // Puts text on the clipboard; false when it could not.
    bool SetClipboardText(const std::string& text) { return clipboard_->SetText(text); }
    void SetClipboard(std::unique_ptr<IClipboard> clipboard) { clipboard_ = std::move(clipboard); }
    // The headless clipboard, while no other is set.
    RecordingClipboard* RecordedClipboard() const { return dynamic_cast<RecordingClipboard*>(clipboard_.get()); }

private:
    Engine& engine_;
    std::unique_ptr<IUrlOpener> urlOpener_;
    std::unique_ptr<IClipboard> clipboard_ = std::make_unique<RecordingClipboard>();
    RecordingUrlOpener* recording_ = nullptr;
    bool paused_ = false;
    bool quitRequested_ = false;
};

} // namespace Platform
