/*
 * Turns host notices into engine-wide component calls and events. Pause and quit reach the
 * components first and the event listeners second, and listeners run through the engine's Guard.
 */
#include "Platform/Application.h"

#include "Platform/Camera.h"
#include "Platform/Engine.h"

namespace Platform {

Application::Application(Engine& engine) : engine_(engine)
{
    auto opener = std::make_unique<RecordingUrlOpener>();
    recording_ = opener.get();
    urlOpener_ = std::move(opener);
}

void Application::SetPaused(bool paused)
{
    // A repeated notice is dropped, so components see only real changes; SetFocused has no such
    // check and forwards each call.
    if (paused_ == paused) return;
    paused_ = paused;
    engine_.Broadcast("OnApplicationPause", [paused](Component& c) { c.OnApplicationPause(paused); });
    engine_.Guard(nullptr, "OnPause", [&] { OnPause.Invoke(paused); });
}

void Application::SetFocused(bool focused)
{
    engine_.Broadcast("OnApplicationFocus", [focused](Component& c) { c.OnApplicationFocus(focused); });
}

void Application::Quit()
{
    if (quitRequested_) return;
    // Set before anyone is told, so a handler that calls Quit again returns at once.
    quitRequested_ = true;
    engine_.Broadcast("OnApplicationQuit", [](Component& c) { c.OnApplicationQuit(); });
    engine_.Guard(nullptr, "OnQuitting", [&] { OnQuitting.Invoke(); });
}

void Application::PressBackKey()
{
    engine_.Guard(nullptr, "OnBackKey", [&] { OnBackKey.Invoke(); });
}

void Application::SetScreenSize(int width, int height)
{
    Camera& cam = engine_.MainCamera();
    if (cam.ScreenWidth() == width && cam.ScreenHeight() == height) return;
    // The camera changes first and listeners come last, so they already read the new size from
    // ScreenWidth and ScreenHeight.
    cam.SetScreenSize(width, height);
    engine_.RefitCanvases();
    engine_.Guard(nullptr, "OnScreenSizeChanged", [&] { OnScreenSizeChanged.Invoke(width, height); });
}

int Application::ScreenWidth() const { return engine_.MainCamera().ScreenWidth(); }
int Application::ScreenHeight() const { return engine_.MainCamera().ScreenHeight(); }

void Application::OpenURL(const std::string& url)
{
    if (urlOpener_) urlOpener_->Open(url);
}

} // namespace Platform
