#include "platform/app/Application.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <random>
#include <thread>

#include <SDL2/SDL.h>

#ifdef __GLIBC__
#include <malloc.h>
#endif

#include "platform/app/AppServices.hpp"
#include "platform/app/DebugOverlay.hpp"
#include "platform/app/ExitCode.hpp"
#include "platform/app/FramePacer.hpp"
#include "platform/app/GameFrame.hpp"
#include "platform/app/Report.hpp"
#include "platform/audio/AudioBackend.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"
#include "platform/core/Time.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/input/GamepadMappings.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/NullRenderBackend.hpp"
#include "platform/render/SdlRenderBackend.hpp"
#include "platform/services/Localization.hpp"
#ifdef __EMSCRIPTEN__
#include "platform/web/WebPage.hpp"
#endif

namespace {

// Pictures are rasterised into surfaces of several megabytes, on worker threads, and
// freed once uploaded. glibc would soon serve blocks that large from its heaps (its
// threshold for mapping them on their own rises with every such free) and keep the
// freed memory there, one heap per worker; with a fixed threshold each one is mapped
// alone and given back to the system when it is freed.
void ReturnLargeBlocksToTheSystem() {
#ifdef __GLIBC__
    constexpr int LargeBlock = 256 * 1024;
    mallopt(M_MMAP_THRESHOLD, LargeBlock);
    mallopt(M_TRIM_THRESHOLD, 2 * LargeBlock);
#endif
}

AppOptions& RunningOptions() {
    return AppContext::Current().Get<AppOptions>();
}
// "Quit" as the game asked for it, for the app's run loop.
struct QuitRequest {
    bool requested = false;
    int exitCode = 0;
};
QuitRequest& Quitting() { return AppContext::Current().Get<QuitRequest>(); }
std::vector<Application::EventSink>& Sinks() {
    struct EventSinks {
        std::vector<Application::EventSink> sinks;
    };
    return AppContext::Current().Get<EventSinks>().sinks;
}
double Megabytes(std::size_t bytes) { return std::round(static_cast<double>(bytes) / (1024.0 * 1024.0) * 10.0) / 10.0; }

nlohmann::json TexturesReport(const TextureBudget::Figures& f) {
    return {{"count", f.count},
            {"megabytes", Megabytes(f.bytes)},
            {"spriteMegabytes", Megabytes(f.spriteBytes)},
            {"textMegabytes", Megabytes(f.textBytes)},
            {"targetMegabytes", Megabytes(f.targetBytes)},
            {"peakMegabytes", Megabytes(f.peakBytes)},
            {"budgetMegabytes", Megabytes(f.budgetBytes)},
            {"released", f.released}};
}

Application::FrameObserver& Observer() {
    struct Observing {
        Application::FrameObserver observer;
    };
    return AppContext::Current().Get<Observing>().observer;
}
Application::ScreenshotListener& ScreenshotListenerSlot() {
    struct Listening {
        Application::ScreenshotListener listener;
    };
    return AppContext::Current().Get<Listening>().listener;
}

// "rosefall-20261224-183015-042.png" by the local time, with "-2", "-3"... when a file
// of that name is there already.
std::filesystem::path ScreenshotPath(const std::filesystem::path& folder) {
    const auto now = std::chrono::system_clock::now();
    const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
    const auto millis =
        std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm local{};
    localtime_r(&seconds, &local);
    char stamp[32];
    std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &local);
    char name[64];
    std::snprintf(name, sizeof name, "rosefall-%s-%03d", stamp, static_cast<int>(millis));
    std::filesystem::path path = folder / (std::string(name) + ".png");
    std::error_code error;
    for (int n = 2; std::filesystem::exists(path, error); ++n) {
        path = folder / (std::string(name) + "-" + std::to_string(n) + ".png");
    }
    return path;
}
} // namespace

Application::Application(AppOptions opts) : options(std::move(opts)) {
    std::sort(options.screenshots.begin(), options.screenshots.end(),
              [](const ScreenshotRequest& a, const ScreenshotRequest& b) { return a.frame < b.frame; });
    if (options.headless && options.frames == 0) options.frames = AppOptions::HeadlessDefaultFrames;
    RunningOptions() = options;
}

Application::~Application() { Shutdown(); }

void Application::Shutdown() {
    scene.reset();
    // After the scene: its audio sources stop their voices as they go.
    AudioBackend::Close();
    RenderBackend::SetActive(nullptr);
    backend.reset();
    Gamepad::Stop();
    if (sdlVideo) SDL_QuitSubSystem(SDL_INIT_VIDEO);
    sdlVideo = false;
}

const AppOptions& Application::Options() { return RunningOptions(); }
void Application::Quit() { Quitting().requested = true; }
void Application::QuitWithCode(int code) {
    Quitting() = {true, code};
}
void Application::AddEventSink(EventSink sink) { Sinks().push_back(std::move(sink)); }
void Application::SetFrameObserver(FrameObserver observer) { Observer() = std::move(observer); }
void Application::SetScreenshotListener(ScreenshotListener listener) { ScreenshotListenerSlot() = std::move(listener); }

bool Application::Start() {
    Quitting() = {};
    ReturnLargeBlocksToTheSystem();
    if (!options.log.empty() && !Log::SetFile(options.log)) return false;
    if (!options.timings.empty()) {
        std::string error;
        timingsFile = FrameTimingsFile::Open(options.timings, error);
        if (!timingsFile) {
            Log::Error(error);
            return false;
        }
    }
    if (!options.seedGiven) options.seed = std::random_device{}();
    Random::Seed(options.seed);
    Time::Reset();
    Time::SetTargetFrameRate(60);
    Input::Reset();

    if (!options.script.empty()) {
        std::string error;
        script = Script::Load(options.script, error);
        if (!script) {
            Log::Error(error);
            return false;
        }
    }

    // Each run chooses its play shape from its own window.
    Screen::ForgetPlayAspect();
    Screen::SetSafeAreaInsets(options.safeArea);
    // A script that presses the screenshot key gets pictures to save; a frame observer
    // reads every drawn frame.
    const bool needsRenderer = !options.headless || !options.screenshots.empty() ||
                               (script && script->UsesKey(KeyCode::F12)) || static_cast<bool>(Observer());
    if (needsRenderer) {
        // Headless screenshots draw through the offscreen driver: no display is needed.
        if (options.headless) SDL_SetHintWithPriority(SDL_HINT_VIDEODRIVER, "offscreen", SDL_HINT_OVERRIDE);
        Input::ApplySdlHints();
        if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
            Log::Error(std::string("video cannot be started: ") + SDL_GetError());
            return false;
        }
        sdlVideo = true;
        WindowOptions window;
        window.width = options.width;
        window.height = options.height;
        window.fullscreen = options.fullscreen && !options.headless;
        window.hidden = options.headless;
        window.vsync = !options.headless;
        auto sdl = SdlRenderBackend::Create(window);
        if (!sdl) return false;
        if (!AppServices::DataFolder().empty()) sdl->UseRasterCache(std::filesystem::path(AppServices::DataFolder()) / "cache");
        backend = std::move(sdl);
        Log::Info("renderer: " + static_cast<SdlRenderBackend&>(*backend).DriverName() + ", " +
                  std::to_string(backend->OutputSize().x) + " x " + std::to_string(backend->OutputSize().y));
    } else {
        Screen::SetOutput({options.width, options.height});
        backend = std::make_unique<NullRenderBackend>(Screen::GetLetterbox().AreaSize());
    }
    RenderBackend::SetActive(backend.get());
    Localization::KeepDrawable([this](std::string_view text) { return backend->HasGlyphs(text); });

    // Headless runs have no audio device; a window without one runs silent (one warning).
    if (options.headless) {
        AudioBackend::UseNull();
    } else {
        AudioBackend::Open();
    }

    StartGamepads();

    scene = std::make_unique<Scene>();
    debug = &scene->Service<DebugOverlay>();
    debug->Switches() = options.debug;
    return SceneManager::LoadSceneNow(*scene, options.scene);
}

void Application::StartGamepads() {
    Gamepad::Reset();
    // A replay's pad is the recorded one, whatever is plugged into this machine.
    if (!options.replay.empty()) {
        Gamepad::ReadFedOnly();
        return;
    }
    // A headless run plays only the virtual pad its script plugs in, whatever the
    // machine has plugged in; without such a script it needs none.
    const bool scriptedPad = script && script->UsesGamepad();
    if (options.headless && !scriptedPad) return;
    if (!Gamepad::Start(options.headless)) return;
    const std::string& folder = AppServices::DataFolder();
    if (!folder.empty()) GamepadMappings::LoadFile(folder + "/" + GamepadMappings::FileName);
}

void Application::PumpEvents() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) {
        if (event.type == SDL_QUIT) Quitting().requested = true;
        backend->HandleEvent(event);
        // A replay's input is the recorded one; the window's own touches and keys would
        // play a different game.
        if (options.replay.empty()) Input::HandleEvent(event);
        for (auto& sink : Sinks()) sink(event);
    }
}

void Application::StepFrame(bool pumpEvents) {
    FrameTimings& timings = debug->Timings();
    timings.Start();
    Input::BeginFrame();
    if (pumpEvents && sdlVideo) PumpEvents();
    ++framesRun;
    if (script) script->Apply(framesRun, *scene);
    Gamepad::BeginFrame();
    Input::EndFeeding();
    debug->ApplyKeys();
    if (Input::GetKeyDown(KeyCode::F12)) screenshotKeyPressed = true;
    timings.Mark(FramePhase::Input);
    GameFrame::Step(*scene, Time::FixedStep, &timings);
}

void Application::TakeDueScreenshots() {
    while (nextScreenshot < options.screenshots.size() && options.screenshots[nextScreenshot].frame <= framesRun) {
        const std::string& path = options.screenshots[nextScreenshot].path;
        if (backend->SaveScreenshot(path)) {
            Log::Info("screenshot of frame " + std::to_string(framesRun) + ": " + path);
        } else {
            outputFailed = true;
        }
        ++nextScreenshot;
    }
}

void Application::SaveKeyScreenshot() {
    screenshotKeyPressed = false;
    bool saved = false;
    std::string path;
    if (AppServices::DataFolder().empty()) {
        Log::Warning("screenshot not saved: this run has no data folder (a headless run without --data-dir)");
    } else {
        const std::filesystem::path folder = std::filesystem::path(AppServices::DataFolder()) / ScreenshotFolder;
        std::error_code error;
        std::filesystem::create_directories(folder, error);
        if (error) {
            Log::Warning("screenshot not saved: '" + folder.string() + "' cannot be made: " + error.message());
        } else {
            path = ScreenshotPath(folder).string();
            saved = backend->SaveScreenshot(path);
            if (saved) Log::Info("screenshot saved: " + path);
        }
    }
    if (ScreenshotListenerSlot()) ScreenshotListenerSlot()(saved, path);
}

void Application::DrawAndPresent() {
    FrameTimings& timings = debug->Timings();
    timings.Start();
    sceneRenderer.Render(*scene, *backend);
    timings.Mark(FramePhase::Render);
    TakeDueScreenshots();
    if (Observer()) Observer()(framesRun, *backend);
    if (screenshotKeyPressed) SaveKeyScreenshot();
    // Writing a screenshot is not part of the frame's cost.
    timings.Start();
    backend->Present();
    timings.Mark(FramePhase::Present);
    timings.EndSample();
    RecordFrameTimes(timings.LastSample());
}

void Application::RecordFrameTimes(const FrameTimings::Sample& sample) {
    frameTimes.Add(FrameTimings::Total(sample));
    const FrameTimingsFile::Made total{backend->SpriteRasters(), backend->TextsMade()};
    const FrameTimingsFile::Made thisFrame{total.rasters - madeBefore.rasters, total.texts - madeBefore.texts};
    madeBefore = total;
    if (timingsFile && !timingsFile->Write(framesRun, sample, thisFrame)) {
        Log::Error("timings '" + timingsFile->Path() + "' could not be written completely");
        timingsFile.reset();
    }
}

int Application::RunHeadless() {
    while (RunFrame()) {
    }
    return 0;
}

bool Application::RunFrame() {
    if (!started || Quitting().requested || framesRun >= options.frames) return false;
    StepFrame(sdlVideo);
    // Every frame is drawn, through the null backend when no screenshot is asked for
    // (cheap, and drawers run exactly as in the window), through the offscreen driver
    // otherwise, so effects that carry over frames (motion blur) look right.
    DrawAndPresent();
    return true;
}

bool Application::Begin() {
    started = Start();
    return started;
}

int Application::End() {
    if (!started) {
        const ExitCode code = script || options.script.empty() ? ExitCode::StartFailed : ExitCode::BadArguments;
        Finish();
        return ToInt(code);
    }
    Finish();
    return ExitCodeAfter(ToInt(ExitCode::Ok));
}

double Application::DisplayPeriod() const {
    SDL_DisplayMode mode;
    auto& sdl = static_cast<SdlRenderBackend&>(*backend);
    const int display = SDL_GetWindowDisplayIndex(sdl.Window());
    if (display >= 0 && SDL_GetCurrentDisplayMode(display, &mode) == 0 && mode.refresh_rate > 0) {
        return 1.0 / mode.refresh_rate;
    }
    return 1.0 / 60.0;
}

void Application::PaceWindow(FramePacer& pacer, double frequency) {
    const double wait = pacer.WaitBeforePresent(static_cast<double>(SDL_GetPerformanceCounter()) / frequency);
    if (wait > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(wait));
}

bool Application::WindowFrame() {
    if (Quitting().requested || (options.frames != 0 && framesRun >= options.frames)) return false;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    const Uint64 now = SDL_GetPerformanceCounter();
    accumulator += static_cast<double>(now - lastCounter) / frequency;
    lastCounter = now;
    // After a stall only a few frames are caught up, so it does not snowball.
    accumulator = std::min(accumulator, static_cast<double>(Time::FixedStep) * MaxStepsPerPresent);
    int steps = 0;
    while (accumulator >= Time::FixedStep && steps < MaxStepsPerPresent && !Quitting().requested &&
           (options.frames == 0 || framesRun < options.frames)) {
        StepFrame(steps == 0);
        accumulator -= Time::FixedStep;
        ++steps;
    }
    // Faster displays present between game frames; keep the window responsive.
    if (steps == 0) SDL_PumpEvents();
#ifdef __EMSCRIPTEN__
    // The browser's animation frame paces the presents.
    DrawAndPresent();
#else
    PaceWindow(*pacer, frequency);
    DrawAndPresent();
    pacer->Presented(static_cast<double>(SDL_GetPerformanceCounter()) / frequency);
#endif
    return true;
}

int Application::RunWindow() {
    pacer = std::make_unique<FramePacer>(DisplayPeriod());
    lastCounter = SDL_GetPerformanceCounter();
    accumulator = Time::FixedStep;  // the first presented frame shows one game frame
#ifdef __EMSCRIPTEN__
    // The browser calls every frame from its animation frame, and the run ends there,
    // without leaving that frame: the scene goes before the statics it uses, as when
    // main returns.
    WebPage::RunAnimationFrames([this] { return WindowFrame(); }, [this] {
        Finish();
        Shutdown();
        return ExitCodeAfter(ToInt(ExitCode::Ok));
    });
#else
    while (WindowFrame()) {
    }
    return ToInt(ExitCode::Ok);
#endif
}

void Application::Finish() {
    for (; nextScreenshot < options.screenshots.size(); ++nextScreenshot) {
        const ScreenshotRequest& shot = options.screenshots[nextScreenshot];
        Log::Error("screenshot '" + shot.path + "' of frame " + std::to_string(shot.frame) +
                   " was not taken: the run ended after frame " + std::to_string(framesRun));
        outputFailed = true;
    }
    if (timingsFile && !timingsFile->Close()) {
        Log::Error("timings '" + timingsFile->Path() + "' could not be written completely");
        outputFailed = true;
    }
    timingsFile.reset();
    if (options.report.empty()) return;
    nlohmann::json report = Report::Build(framesRun, Time::TimeSinceStart());
    const FrameTimeStats::Summary times = frameTimes.Summarise();
    report["frameTimes"] = {{"frames", times.frames}, {"meanMs", times.meanMs}, {"p50Ms", times.p50Ms},
                            {"p90Ms", times.p90Ms},   {"p99Ms", times.p99Ms},   {"maxMs", times.maxMs}};
    if (const auto textures = backend->TextureFigures()) report["textures"] = TexturesReport(*textures);
    std::string error;
    if (!Report::Write(options.report, report, error)) {
        Log::Error(error);
        outputFailed = true;
    }
#ifdef __EMSCRIPTEN__
    WebPage::PublishReport(report.dump(2));
#endif
}

int Application::ExitCodeAfter(int code) const {
    if (code != ToInt(ExitCode::Ok)) return code;
    return outputFailed ? ToInt(ExitCode::OutputFailed) : Quitting().exitCode;
}

int Application::Run() {
    if (!Begin()) return End();
    // In the browser a window's run ends from its last animation frame instead.
    const int code = options.headless ? RunHeadless() : RunWindow();
    Finish();
    return ExitCodeAfter(code);
}
