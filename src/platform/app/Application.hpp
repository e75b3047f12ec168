#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/app/AppOptions.hpp"
#include "platform/app/FrameTimeStats.hpp"
#include "platform/app/FrameTimings.hpp"
#include "platform/app/FrameTimingsFile.hpp"
#include "platform/app/Script.hpp"
#include "platform/render/SceneRenderer.hpp"

union SDL_Event;
class DebugOverlay;
class FramePacer;
class RenderBackend;
class Scene;

// The main loop, windowed and headless. Every game frame is one
// GameFrame::Step at the fixed 60 Hz step, preceded by input:
//   window:   SDL events -> Input (and the event sinks); an accumulator runs as many
//             1/60 s frames as real time asks for, at most MaxStepsPerPresent, then the
//             frame is drawn and presented (vsync paces it, or FramePacer where
//             vsync does not wait);
//   headless: no window; the script feeds Input; frames run back to back. With
//             --screenshot the frames are drawn through SDL's offscreen driver,
//             otherwise through the null backend.
// The developer overlay (DebugOverlay) starts with the --debug switches; F1, F2, F3
// toggle them after each frame's input. Every phase of every presented frame is
// measured (GameFrame's and the drawing's): the overlay's timings panel, the report's
// frameTimes and the --timings CSV all read the same figures.
// Exit codes (ExitCode): 0 normal, 1 start-up failure (no window), 2 bad script, 4 an
// output (--report, --screenshot, --timings) not written.
class Application {
public:
    static constexpr int MaxStepsPerPresent = 4;

    explicit Application(AppOptions options);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    int Run();

    // A headless run taken a frame at a time, so two apps in one process can take turns
    // (each called while its own AppContext is current): Begin starts it (false when it
    // cannot start: then End gives the exit code), each RunFrame runs one game frame and
    // draws it (false once the run is over, ran nothing), End writes the outputs and
    // returns the exit code, as Run would.
    bool Begin();
    bool RunFrame();
    int End();

    // The options of the running application (data dir, language...), or defaults.
    static const AppOptions& Options();
    // Ends the run after the current frame ("quitting the app").
    static void Quit();
    // Ends the run after the current frame with this exit code (when the outputs were
    // written; a failed output still exits OutputFailed).
    static void QuitWithCode(int code);

    // Extra receivers of every SDL event (the audio device pausing in the background...),
    // called after Input and the render backend. Register before Run.
    // Told of every screenshot the screenshot key (F12) asked for: saved or not, and where.
    using ScreenshotListener = std::function<void(bool saved, const std::string& path)>;
    static void SetScreenshotListener(ScreenshotListener listener);
    // Where the screenshot key's pictures go: the data folder's "screenshots".
    static constexpr const char* ScreenshotFolder = "screenshots";

    using EventSink = std::function<void(const SDL_Event&)>;
    static void AddEventSink(EventSink sink);
    // Called with every drawn frame before it is presented (its game frame, the backend
    // whose ReadScreen gives its pixels); a headless run with an observer draws through
    // the offscreen driver, as with screenshots. Null removes it.
    using FrameObserver = std::function<void(std::int64_t frame, RenderBackend& backend)>;
    static void SetFrameObserver(FrameObserver observer);

    std::int64_t FramesRun() const { return framesRun; }

private:
    bool Start();
    // Runs until quit or --frames; in the browser it hands the loop to the page and
    // does not return (the last animation frame finishes the run).
    int RunWindow();
    // One presented frame of the window: the game frames real time asks for, then the
    // drawing. False once the run is over.
    bool WindowFrame();
    int RunHeadless();
    // One game frame: Input::BeginFrame, the frame's events or script actions, the pad,
    // GameFrame::Step.
    void StepFrame(bool pumpEvents);
    // The screenshot key's picture of the frame just drawn, named by the local time.
    void SaveKeyScreenshot();
    void PumpEvents();
    // The pad subsystem and the data folder's mappings; a failure leaves the game
    // playable without a pad.
    void StartGamepads();
    void DrawAndPresent();
    // One refresh of the window's display, in seconds.
    double DisplayPeriod() const;
    static void PaceWindow(FramePacer& pacer, double frequency);
    void RecordFrameTimes(const FrameTimings::Sample& sample);
    void TakeDueScreenshots();
    // Writes the outputs (in the browser the report also goes to the page).
    void Finish();
    // `code`, or OutputFailed when it is Ok but an output could not be written.
    int ExitCodeAfter(int code) const;
    // Ends the scene, then the audio and render backends and the video subsystem (the
    // destructor's work; the browser's loop calls it before the program exits).
    void Shutdown();

    AppOptions options;
    std::unique_ptr<Scene> scene;
    std::unique_ptr<RenderBackend> backend;
    SceneRenderer sceneRenderer;
    std::optional<Script> script;
    std::int64_t framesRun = 0;
    bool started = false;
    std::size_t nextScreenshot = 0;
    bool screenshotKeyPressed = false;
    bool sdlVideo = false;
    // The window's real time not yet run as game frames, and its pacer.
    double accumulator = 0.0;
    std::uint64_t lastCounter = 0;
    std::unique_ptr<FramePacer> pacer;
    // A screenshot or the report could not be written: the run exits with OutputFailed.
    bool outputFailed = false;
    // The scene's developer overlay (a scene service), from Start on.
    DebugOverlay* debug = nullptr;
    FrameTimeStats frameTimes;
    std::unique_ptr<FrameTimingsFile> timingsFile;
    // The backend's SpriteRasters() and TextsMade() after the previous presented frame.
    FrameTimingsFile::Made madeBefore;
};
