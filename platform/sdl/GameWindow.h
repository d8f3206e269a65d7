#pragma once

#include "platform/sdl/PngFile.h"
#include "platform/sdl/PointerTracker.h"

#include <memory>
#include <string>

struct SDL_Window;

namespace platform {

/// How the window opens.
struct WindowSettings {
    std::string title = "Tidewake";
    int width = 540;
    int height = 960;
    bool fullscreen = false;
    /// Wait for the display's refresh on every swap, when the driver allows it.
    bool vsync = true;
};

/// The game's window with its OpenGL 3.3 core context: resizable, high-DPI aware, portrait by default.
/// It owns SDL's video, game controller and text parts for its lifetime.
class GameWindow {
    struct OpenKey {};

public:
    /// Only Open makes windows.
    explicit GameWindow(OpenKey) {}
    /// Opens the window, or gives nothing and the reason in _Problem.
    static std::unique_ptr<GameWindow> Open(const WindowSettings& _Settings, std::string& _Problem);
    ~GameWindow();
    GameWindow(const GameWindow&) = delete;
    GameWindow& operator=(const GameWindow&) = delete;

    /// The window's size in points and its drawable's size in pixels, as they are now.
    WindowMetrics Metrics() const;
    bool HasVsync() const { return m_Vsync; }
    /// The window changed size (or went fullscreen): the drawable follows from the next frame on.
    void OnResized();
    /// Shows the frame just drawn.
    void Swap();
    /// The frame drawn so far (before Swap), rows from the top.
    RgbaImage ReadFrame() const;

private:
    SDL_Window* m_Window = nullptr;
    void* m_Context = nullptr;
    bool m_SdlStarted = false;
    bool m_TextStarted = false;
    bool m_Vsync = false;
};

} // namespace platform
