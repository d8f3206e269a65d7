#include "platform/sdl/GameWindow.h"

#include "platform/sdl/Gl.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace platform {

namespace {

std::string SdlProblem(const std::string& _What) {
    return _What + ": " + SDL_GetError();
}

void AskForCoreContext() {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_RED_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_GREEN_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_BLUE_SIZE, 8);
}

/// Video drivers that draw nowhere a player can see.
bool IsInvisibleDriver(std::string_view _Driver) {
    return _Driver == "offscreen" || _Driver == "dummy";
}

/// Why the window cannot be seen: SDL started without a display (and nobody asked for an invisible
/// driver by name), or nothing when there is one.
std::optional<std::string> MissingDisplay() {
    const char* driver = SDL_GetCurrentVideoDriver();
    const char* asked = std::getenv("SDL_VIDEODRIVER");
    if (driver == nullptr || !IsInvisibleDriver(driver) ||
        (asked != nullptr && std::strcmp(asked, driver) == 0)) {
        return std::nullopt;
    }
    return "no display to open the window on (DISPLAY and WAYLAND_DISPLAY are unset); run it on a "
           "desktop, or play without a window with --headless";
}

} // namespace

std::unique_ptr<GameWindow> GameWindow::Open(const WindowSettings& _Settings, std::string& _Problem) {
    auto window = std::make_unique<GameWindow>(OpenKey{});
    // One pointer: touches come as finger events only, and the mouse is not turned into touches.
    SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_EVENTS) != 0) {
        _Problem = SdlProblem("cannot start SDL");
        return nullptr;
    }
    window->m_SdlStarted = true;
    if (const std::optional<std::string> missing = MissingDisplay()) {
        _Problem = *missing;
        return nullptr;
    }
    if (TTF_Init() != 0) {
        _Problem = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        return nullptr;
    }
    window->m_TextStarted = true;
    AskForCoreContext();
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    glm::ivec2 size{_Settings.width, _Settings.height};
    if (_Settings.fullscreen) {
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
        // Opened at the screen's size from the start, so the first frames are not drawn into a
        // framebuffer of the windowed size.
        SDL_DisplayMode desktop;
        if (SDL_GetDesktopDisplayMode(0, &desktop) == 0) {
            size = {desktop.w, desktop.h};
        }
    }
    window->m_Window = SDL_CreateWindow(_Settings.title.c_str(), SDL_WINDOWPOS_CENTERED,
                                        SDL_WINDOWPOS_CENTERED, size.x, size.y, flags);
    if (window->m_Window == nullptr) {
        _Problem = SdlProblem("cannot open the window");
        return nullptr;
    }
    window->m_Context = SDL_GL_CreateContext(window->m_Window);
    if (window->m_Context == nullptr) {
        _Problem = SdlProblem("cannot create an OpenGL 3.3 core context");
        return nullptr;
    }
    window->m_Vsync = _Settings.vsync && SDL_GL_SetSwapInterval(1) == 0;
    if (!window->m_Vsync) {
        SDL_GL_SetSwapInterval(0);
    }
    return window;
}

GameWindow::~GameWindow() {
    if (m_Context != nullptr) {
        SDL_GL_DeleteContext(m_Context);
    }
    if (m_Window != nullptr) {
        SDL_DestroyWindow(m_Window);
    }
    if (m_TextStarted) {
        TTF_Quit();
    }
    if (m_SdlStarted) {
        SDL_Quit();
    }
}

WindowMetrics GameWindow::Metrics() const {
    WindowMetrics metrics;
    SDL_GetWindowSize(m_Window, &metrics.windowSize.x, &metrics.windowSize.y);
    SDL_GL_GetDrawableSize(m_Window, &metrics.drawableSize.x, &metrics.drawableSize.y);
    metrics.windowSize = glm::max(metrics.windowSize, glm::ivec2(1));
    metrics.drawableSize = glm::max(metrics.drawableSize, glm::ivec2(1));
    return metrics;
}

void GameWindow::OnResized() {
    // Some drivers only pick up the new framebuffer size when the context is made current again.
    SDL_GL_MakeCurrent(m_Window, m_Context);
}

void GameWindow::Swap() {
    SDL_GL_SwapWindow(m_Window);
}

RgbaImage GameWindow::ReadFrame() const {
    const glm::ivec2 size = Metrics().drawableSize;
    RgbaImage image;
    image.width = size.x;
    image.height = size.y;
    image.pixels.resize(static_cast<std::size_t>(size.x) * static_cast<std::size_t>(size.y) * 4);
    std::vector<std::uint8_t> bottomUp(image.pixels.size());
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, bottomUp.data());
    const std::size_t row = static_cast<std::size_t>(size.x) * 4;
    for (int y = 0; y < size.y; ++y) {
        std::memcpy(&image.pixels[static_cast<std::size_t>(y) * row],
                    &bottomUp[static_cast<std::size_t>(size.y - 1 - y) * row], row);
    }
    for (std::size_t alpha = 3; alpha < image.pixels.size(); alpha += 4) {
        image.pixels[alpha] = 255; // the window is opaque, whatever the blending left in alpha
    }
    return image;
}

} // namespace platform
