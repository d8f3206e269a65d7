#include "platform/sdl/WindowRunner.h"

#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/render/Camera.h"
#include "engine/render/WorldLabel.h"
#include "game/content/GameContent.h"
#include "platform/common/BotPlayer.h"
#include "platform/common/ChapterRunner.h"
#include "platform/common/ContentLocator.h"
#include "platform/common/EngineSetup.h"
#include "platform/common/ExitCode.h"
#include "platform/common/PlayerData.h"
#include "platform/common/ReplayPlayer.h"
#include "platform/common/ReplayRecorder.h"
#include "platform/common/ReplaySetup.h"
#include "platform/common/RunSummary.h"
#include "platform/headless/HeadlessRunner.h"
#include "platform/sdl/FontLocator.h"
#include "platform/sdl/FrameStatistics.h"
#include "platform/sdl/GameWindow.h"
#include "platform/sdl/GamepadRumble.h"
#include "platform/sdl/Gl.h"
#include "platform/sdl/InterfaceRenderer.h"
#include "platform/sdl/MixerSoundOutput.h"
#include "platform/sdl/SceneRenderer.h"
#include "platform/sdl/ShowcaseScene.h"
#include "platform/sdl/TextRenderer.h"

#include <SDL.h>

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <iostream>
#include <limits>
#include <stdexcept>

namespace platform {

namespace {

/// The longest real frame the game is allowed to see, so a stall does not jump the game ahead.
constexpr float c_LongestFrameSeconds = 0.1f;
/// The frame rate kept when neither vsync nor the game sets one.
constexpr int c_FallbackFrameRate = 60;

/// Measures real frame durations and keeps the frame rate the game asks for.
class FrameClock {
public:
    FrameClock() : m_Last(SDL_GetPerformanceCounter()) {}

    /// Waits until the frame has lasted at least 1 / _FramesPerSecond (when above 0), then returns the
    /// real seconds since the previous call.
    float Tick(int _FramesPerSecond) {
        const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
        if (_FramesPerSecond > 0) {
            const double wanted = 1.0 / _FramesPerSecond;
            const double spent = static_cast<double>(SDL_GetPerformanceCounter() - m_Last) / frequency;
            if (spent < wanted) {
                SDL_Delay(static_cast<Uint32>((wanted - spent) * 1000.0));
            }
        }
        const Uint64 now = SDL_GetPerformanceCounter();
        const double seconds = static_cast<double>(now - m_Last) / frequency;
        m_Last = now;
        return static_cast<float>(seconds);
    }

private:
    Uint64 m_Last;
};

using SteadyClock = std::chrono::steady_clock;

double MillisecondsSince(SteadyClock::time_point _Start) {
    return std::chrono::duration<double, std::milli>(SteadyClock::now() - _Start).count();
}

/// The window, what draws into it and what reads the player's hands, for one run.
class WindowedGame {
public:
    WindowedGame(const WindowOptions& _Options, engine::Engine& _Engine, GameWindow& _Window,
                 const std::optional<Replay>& _Replay, SteadyClock::time_point _Started)
        : m_Options(_Options), m_Engine(_Engine), m_Window(_Window), m_Text(FindSystemFont()),
          m_Interface(m_Text), m_Started(_Started) {
        if (_Replay) {
            m_Playback.emplace(_Replay->events);
            m_WatchFrom = _Replay->watchFrom;
            m_ReplayScreen = engine::ScreenSize{_Replay->screenWidth, _Replay->screenHeight};
        }
        if (!m_Options.run.recordFile.empty()) {
            m_Recorder.emplace(m_Engine.Context(), m_Options.run);
        }
        m_Engine.Context().haptics.SetOutput(&m_Rumble);
        OpenSound();
        if (m_Options.run.player == "bot") {
            m_Bot.emplace();
        }
        if (m_Options.run.chapters > 0) {
            m_Chapters.emplace(m_Engine.Context(), m_Options.run.chapters, m_Options.run.maxSeconds,
                               BotHook());
        } else if (m_Bot) {
            // The bot also leaves every end screen (the chest included) through the pointer, for as many
            // chapters as the window runs.
            m_Chapters.emplace(m_Engine.Context(), std::numeric_limits<int>::max(), m_Options.run.maxSeconds,
                               BotHook());
        }
    }
    ~WindowedGame() {
        m_Engine.Context().haptics.SetOutput(nullptr);
        m_Engine.Context().sounds.SetOutput(nullptr);
    }
    WindowedGame(const WindowedGame&) = delete;
    WindowedGame& operator=(const WindowedGame&) = delete;

    /// Runs frames until the window closes or the frames asked for are done; returns the exit code.
    int Run(std::ostream& _Out, std::ostream& _Err);
    /// With --record, the replay of what was played.
    const std::optional<ReplayRecorder>& GetRecorder() const { return m_Recorder; }

private:
    /// The bot plays through the chapter runner's hook, so the runner leaves the preparation screen to it.
    ChapterRunner::BeforeFrameHook BotHook() {
        if (!m_Bot) {
            return {};
        }
        return [this] {
            m_Bot->BeforeFrame(m_Engine.Context());
        };
    }
    /// A screenshot, a benchmark, a replay and a recording run at the fixed step, so they play the same
    /// every time.
    bool FixedStep() const {
        return !m_Options.screenshot.empty() || m_Options.benchmarkFrames > 0 || m_Playback || m_Recorder;
    }
    /// Opens the audio device unless muted; without one the game plays silently and says so once.
    void OpenSound();
    long long FrameLimit() const;
    /// Handles the events that arrived; false when the player asked to quit.
    bool PollEvents();
    void RunFrame(long long _Frame, float _Seconds, bool _Last, bool _Shown = true);
    /// A scripted tap on this frame or its release on the next, which takes the pointer from the
    /// player and the bot.
    std::optional<PointerFrame> ScriptedPointer(long long _Frame, const WindowMetrics& _Metrics) const;
    void Draw();
    /// The frame rate, the frame time and the renderer's share of it (drawing the scene and the
    /// interface, and handing the picture to the screen) in the bottom-left corner.
    void DrawDebugOverlay(const engine::ScreenSize& _Screen);
    /// The benchmark's figures as one line of JSON.
    std::string DescribeBenchmark() const;
    /// While the last flush of the player's data failed, a line at the top of the screen says so; the
    /// game tries again at its next flush, and the line goes once one succeeds.
    void DrawSaveWarning(const engine::ScreenSize& _Screen);
    /// The world labels over the scene, at their objects' screen points in every camera that sees them.
    void DrawWorldLabels(const engine::Scene& _Scene, const engine::ScreenSize& _Screen);

    const WindowOptions& m_Options;
    engine::Engine& m_Engine;
    GameWindow& m_Window;
    SceneRenderer m_Renderer;
    TextRenderer m_Text;
    InterfaceRenderer m_Interface;
    GamepadRumble m_Rumble;
    std::unique_ptr<MixerSoundOutput> m_Sound;
    PointerTracker m_Pointer;
    /// With --player bot, the bot plays through the same pointer instead of the mouse.
    std::optional<BotPlayer> m_Bot;
    /// With --chapters, the chapter runner presses the end screens' ways on and closes the window after.
    std::optional<ChapterRunner> m_Chapters;
    /// With --replay, the recorded pointer in place of the mouse; the frames before m_WatchFrom run
    /// without being drawn.
    std::optional<ReplayPlayer> m_Playback;
    long long m_WatchFrom = 0;
    /// The pointer's points of a replay are on the screen it was recorded on: the game keeps that size.
    std::optional<engine::ScreenSize> m_ReplayScreen;
    std::optional<ReplayRecorder> m_Recorder;
    std::optional<RgbaImage> m_LastFrame;
    bool m_CaptureThisFrame = false;
    float m_SmoothedFrameSeconds = 1.f / 60.f;
    float m_SmoothedRenderSeconds = 0.f;
    /// When the program started, when the drawing of the frame began, and when its first frame was shown.
    SteadyClock::time_point m_Started;
    SteadyClock::time_point m_DrawStarted;
    SteadyClock::time_point m_LastShown = SteadyClock::now();
    double m_FirstFrameMilliseconds = -1.0;
    /// The real durations of the frames and of their drawing, while benchmarking.
    FrameStatistics m_FrameTimes;
    FrameStatistics m_RenderTimes;
};

void WindowedGame::OpenSound() {
    if (m_Options.mute) {
        return;
    }
    MixerSoundOutput::Options options;
    options.logFile = m_Options.soundLog;
    options.followFixedStep = FixedStep();
    std::string problem;
    m_Sound = MixerSoundOutput::Open(game::Content().sounds, options, problem);
    if (!m_Sound) {
        engine::LogWarning("No audio device could be opened (" + problem + "): the game plays without sound");
        return;
    }
    m_Engine.Context().sounds.SetOutput(m_Sound.get());
}

long long WindowedGame::FrameLimit() const {
    if (m_Options.benchmarkFrames > 0) {
        return m_Options.benchmarkFrames;
    }
    if (!m_Options.screenshot.empty() || m_Options.framesGiven) {
        return m_Options.run.frames;
    }
    return -1;
}

bool WindowedGame::PollEvents() {
    const WindowMetrics metrics = m_Window.Metrics();
    bool keepGoing = true;
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            keepGoing = false;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            m_Window.OnResized();
        }
        m_Pointer.HandleEvent(event, metrics);
        m_Rumble.HandleEvent(event);
    }
    return keepGoing;
}

std::optional<PointerFrame> WindowedGame::ScriptedPointer(long long _Frame,
                                                          const WindowMetrics& _Metrics) const {
    for (const ScriptedTap& tap : m_Options.taps) {
        if (_Frame == tap.frame || _Frame == tap.frame + 1) {
            const glm::vec2 drawable(_Metrics.drawableSize);
            return PointerFrame{_Frame == tap.frame,
                                {tap.share.x * drawable.x, (1.f - tap.share.y) * drawable.y}};
        }
    }
    return std::nullopt;
}

void WindowedGame::RunFrame(long long _Frame, float _Seconds, bool _Last, bool _Shown) {
    engine::EngineContext& context = m_Engine.Context();
    const WindowMetrics metrics = m_Window.Metrics();
    context.screen =
        m_ReplayScreen.value_or(engine::ScreenSize{metrics.drawableSize.x, metrics.drawableSize.y});
    const PointerFrame pointer = m_Pointer.TakeFrame();
    if (m_Playback) {
        m_Playback->BeforeFrame(context.input);
    } else {
        context.input.SetPointer(pointer.held, pointer.position);
    }
    if (m_Bot && !m_Chapters) {
        m_Bot->BeforeFrame(context);
    }
    if (m_Chapters) {
        m_Chapters->BeforeFrame();
    }
    // Last, so that a scripted tap takes the pointer from the bot, whichever way the bot plays.
    if (const std::optional<PointerFrame> scripted = ScriptedPointer(_Frame, metrics)) {
        context.input.SetPointer(scripted->held, scripted->position);
    }
    m_CaptureThisFrame = _Last && !m_Options.screenshot.empty();
    if (!_Shown) {
        m_Engine.Step(_Seconds);
    } else {
        m_Engine.Step(_Seconds, [this] { Draw(); });
    }
    if (m_Sound) {
        m_Sound->AdvanceTo(context.time.GetUnscaledTime(), context.time.GetFrameCount());
    }
    if (m_Chapters) {
        m_Chapters->AfterFrame();
    }
    if (m_Recorder) {
        m_Recorder->AfterFrame(context.input, context.screen);
    }
    if (!_Shown) {
        return;
    }
    if (m_Options.benchmarkFrames > 0) {
        glFinish(); // count the drawing itself, not only handing it to the driver
    }
    m_Window.Swap();
    // Real times, also at the fixed step, so the overlay's share compares like with like.
    const SteadyClock::time_point shown = SteadyClock::now();
    const double drawn = std::chrono::duration<double>(shown - m_DrawStarted).count();
    const double lasted = std::chrono::duration<double>(shown - m_LastShown).count();
    m_LastShown = shown;
    m_SmoothedRenderSeconds += (static_cast<float>(drawn) - m_SmoothedRenderSeconds) * 0.1f;
    m_SmoothedFrameSeconds += (static_cast<float>(lasted) - m_SmoothedFrameSeconds) * 0.1f;
    if (m_Options.benchmarkFrames > 0) {
        m_RenderTimes.Add(drawn);
    }
    if (m_FirstFrameMilliseconds < 0.0) {
        m_FirstFrameMilliseconds = MillisecondsSince(m_Started);
    }
}

void WindowedGame::Draw() {
    m_DrawStarted = SteadyClock::now();
    const engine::EngineContext& context = m_Engine.Context();
    if (const engine::Scene* scene = context.GetScene()) {
        m_Renderer.Draw(*scene, context.screen, context.time.GetTime());
    }
    m_Text.BeginFrame(context.screen);
    if (const engine::Scene* scene = context.GetScene()) {
        DrawWorldLabels(*scene, context.screen);
    }
    m_Interface.Draw(context.screen);
    if (m_Options.debug) {
        DrawDebugOverlay(context.screen);
    }
    DrawSaveWarning(context.screen);
    m_Text.EndFrame();
    if (m_CaptureThisFrame) {
        m_LastFrame = m_Window.ReadFrame();
    }
}

void WindowedGame::DrawWorldLabels(const engine::Scene& _Scene, const engine::ScreenSize& _Screen) {
    const std::vector<engine::Camera*> cameras = _Scene.FindObjectsOfType<engine::Camera>();
    for (const engine::WorldLabel* label : _Scene.FindObjectsOfType<engine::WorldLabel>()) {
        if (!label->IsEnabled() || label->GetText().empty()) {
            continue;
        }
        const int layer = label->GetGameObject().GetLayer();
        for (const engine::Camera* camera : cameras) {
            if (!camera->IsEnabled() || (camera->GetCullingMask() & (1u << layer)) == 0) {
                continue;
            }
            const glm::vec3 screen = camera->WorldToScreenPoint(label->GetTransform().GetPosition());
            const glm::vec4 viewport = engine::ViewportPixels(camera->Lens(), _Screen);
            const bool inside = screen.z > 0.f && screen.x >= viewport.x &&
                                screen.x <= viewport.x + viewport.z && screen.y >= viewport.y &&
                                screen.y <= viewport.y + viewport.w;
            if (!inside) {
                continue;
            }
            const float size = std::max(10.f, label->GetScreenHeight() * static_cast<float>(_Screen.height));
            const glm::vec2 extent = m_Text.Measure(label->GetText(), size);
            const glm::vec2 corner{screen.x - extent.x * 0.5f, screen.y - extent.y * 0.5f};
            m_Text.Draw(label->GetText(), corner + glm::vec2(1.5f, -1.5f), size,
                        {0.f, 0.f, 0.f, 0.5f * label->GetColor().w});
            m_Text.Draw(label->GetText(), corner, size, label->GetColor());
        }
    }
}

void WindowedGame::DrawDebugOverlay(const engine::ScreenSize& _Screen) {
    const engine::Time& time = m_Engine.Context().time;
    const float fps = m_SmoothedFrameSeconds > 0.f ? 1.f / m_SmoothedFrameSeconds : 0.f;
    const float share = m_SmoothedFrameSeconds > 0.f ? m_SmoothedRenderSeconds / m_SmoothedFrameSeconds : 0.f;
    const std::string line = fmt::format("{:.0f} fps  {:.1f} ms  render {:.1f} ms ({:.0f}%)  frame {}", fps,
                                         m_SmoothedFrameSeconds * 1000.f, m_SmoothedRenderSeconds * 1000.f,
                                         std::min(share, 1.f) * 100.f, time.GetFrameCount());
    const float size = std::max(14.f, static_cast<float>(_Screen.height) / 48.f);
    // The bottom-left corner, below the choice board: the counters, bars and buttons are all above it.
    const glm::vec2 position{size * 0.6f, size * 0.5f};
    m_Text.Draw(line, position + glm::vec2(1.f, -1.f), size, {0.f, 0.f, 0.f, 0.55f});
    m_Text.Draw(line, position, size, {1.f, 1.f, 1.f, 1.f});
}

void WindowedGame::DrawSaveWarning(const engine::ScreenSize& _Screen) {
    const engine::PreferenceStore* store = m_Engine.Context().GetPreferences();
    if (store == nullptr || store->IsSavingOff() || (store->IsPersistent() && !store->FlushError())) {
        return;
    }
    const std::string line = "Progress could not be saved";
    const float size = std::max(14.f, static_cast<float>(_Screen.height) / 40.f);
    const glm::vec2 extent = m_Text.Measure(line, size);
    // Just above the grid, where it covers neither the head-up display nor the board.
    const glm::vec2 position{(static_cast<float>(_Screen.width) - extent.x) * 0.5f,
                             static_cast<float>(_Screen.height) * 0.42f};
    m_Text.Draw(line, position + glm::vec2(1.5f, -1.5f), size, {0.f, 0.f, 0.f, 0.7f});
    m_Text.Draw(line, position, size, {1.f, 0.45f, 0.35f, 1.f});
}

std::string WindowedGame::DescribeBenchmark() const {
    const engine::ScreenSize& screen = m_Engine.Context().screen;
    return fmt::format("{{\"frames\": {}, \"mean_frame_ms\": {:.3f}, \"p99_frame_ms\": {:.3f}, "
                       "\"mean_render_ms\": {:.3f}, \"first_frame_ms\": {:.1f}, \"drawable\": [{}, {}]}}",
                       m_FrameTimes.Count(), m_FrameTimes.Mean() * 1000.0,
                       m_FrameTimes.Percentile(0.99) * 1000.0, m_RenderTimes.Mean() * 1000.0,
                       m_FirstFrameMilliseconds, screen.width, screen.height);
}

int WindowedGame::Run(std::ostream& _Out, std::ostream& _Err) {
    engine::EngineContext& context = m_Engine.Context();
    const WindowMetrics metrics = m_Window.Metrics();
    context.screen =
        m_ReplayScreen.value_or(engine::ScreenSize{metrics.drawableSize.x, metrics.drawableSize.y});
    context.LoadSceneNow(m_Options.run.scene);
    const long long limit = FrameLimit();
    FrameClock clock;
    const Uint64 started = SDL_GetPerformanceCounter();
    const auto realSeconds = [started] {
        return static_cast<double>(SDL_GetPerformanceCounter() - started) /
               static_cast<double>(SDL_GetPerformanceFrequency());
    };
    SteadyClock::time_point frameStarted = SteadyClock::now();
    for (long long frame = 0; limit < 0 || frame < limit; ++frame) {
        if (!PollEvents() || (m_Chapters && m_Chapters->IsDone())) {
            break;
        }
        const int rate = context.time.GetTargetFrameRate();
        // A replay or a recording keeps the fixed step but is shown at the screen's pace; the frames of
        // a replay before the part worth watching run as fast as they can, without being drawn.
        const bool shown = frame >= m_WatchFrom || frame + 1 == limit;
        const bool paced = !FixedStep() || (m_Options.screenshot.empty() && m_Options.benchmarkFrames == 0);
        const float real = paced && shown
                               ? clock.Tick(rate > 0 ? rate : (m_Window.HasVsync() ? 0 : c_FallbackFrameRate))
                               : 0.f;
        RunFrame(frame, FixedStep() ? context.time.GetFixedStep() : std::min(real, c_LongestFrameSeconds),
                 frame + 1 == limit, shown);
        if (m_Options.benchmarkFrames > 0) {
            const SteadyClock::time_point now = SteadyClock::now();
            m_FrameTimes.Add(std::chrono::duration<double>(now - frameStarted).count());
            frameStarted = now;
        }
    }
    if (m_Options.benchmarkFrames > 0) {
        _Out << DescribeBenchmark() << std::endl;
    }
    if (m_Options.run.json) {
        _Out << DescribeRun(context, m_Options.run, m_Bot ? &*m_Bot : nullptr,
                            m_Chapters ? &*m_Chapters : nullptr, realSeconds())
                    .dump()
             << std::endl;
    }
    if (!m_Options.screenshot.empty()) {
        if (!m_LastFrame) {
            _Err << "--screenshot: the window closed before the last frame was drawn\n";
            return c_ExitFailure;
        }
        if (const auto problem = WritePng(m_Options.screenshot, *m_LastFrame)) {
            _Err << "--screenshot: " << *problem << '\n';
            return c_ExitFailure;
        }
    }
    return m_Chapters && m_Chapters->IsStuck() ? c_ExitStuck : c_ExitOk;
}

} // namespace

int RunWindowed(const WindowOptions& _Given, std::ostream& _Out, std::ostream& _Err) {
    const SteadyClock::time_point started = SteadyClock::now();
    if (_Given.headless) {
        return RunHeadless(_Given.run, _Out, _Err, RegisterShowcaseScene);
    }
    WindowOptions _Options = _Given;
    std::optional<Replay> replay;
    if (const std::optional<int> failed = LoadReplay(_Options.run, replay, _Err)) {
        return *failed;
    }
    // A replay of frames closes after its last frame.
    _Options.framesGiven = _Options.framesGiven || (replay && replay->chapters == 0);
    engine::Engine engine;
    if (const auto failed = SetUpEngine(engine.Context(), _Options.run, _Err, RegisterShowcaseScene)) {
        return *failed;
    }
    if (replay) {
        if (const std::optional<int> failed = StartFromReplaySave(engine.Context(), *replay, _Err)) {
            return *failed;
        }
    }
    WindowSettings settings;
    settings.width = replay ? replay->screenWidth : _Options.width;
    settings.height = replay ? replay->screenHeight : _Options.height;
    settings.fullscreen = _Options.fullscreen;
    settings.vsync = _Options.screenshot.empty() && _Options.benchmarkFrames == 0;
    std::string problem;
    const std::unique_ptr<GameWindow> window = GameWindow::Open(settings, problem);
    if (!window) {
        _Err << "tidewake: " << problem << '\n';
        return c_ExitFailure;
    }
    int exitCode = c_ExitFailure;
    try {
        WindowedGame game(_Options, engine, *window, replay, started);
        exitCode = game.Run(_Out, _Err);
        if (game.GetRecorder()) {
            if (const std::optional<std::string> problem =
                    WriteReplay(_Options.run.recordFile, game.GetRecorder()->GetReplay())) {
                _Err << "--record: " << *problem << '\n';
                exitCode = c_ExitFailure;
            }
        }
    } catch (const std::runtime_error& _Error) {
        _Err << "tidewake: " << _Error.what() << '\n';
    }
    engine.Quit();
    if (!ClosePlayerData(engine.Context()) && _Options.run.save) {
        _Err << "tidewake: progress could not be saved (see the log)\n";
        return exitCode == c_ExitOk ? static_cast<int>(c_ExitNotSaved) : exitCode;
    }
    return exitCode;
}

int RunWindowedMain(int _Argc, const char* const* _Argv) {
    return RunParsed(ParseWindowOptions(_Argc, _Argv), std::cout, std::cerr,
                     [](const WindowOptions& _Options) {
                         WindowOptions located = _Options;
                         if (const std::optional<int> failed = LocateContent(located.run, std::cerr)) {
                             return *failed;
                         }
                         return RunWindowed(located, std::cout, std::cerr);
                     });
}

} // namespace platform
