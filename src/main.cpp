#include <algorithm>
#include <iostream>
#include <optional>

#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/app/ExitCode.hpp"
#include "platform/core/AppContext.hpp"
#include "platform/core/DataError.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"
#include "platform/app/AppServices.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "gameplay/Replay.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/ReplayPlayer.hpp"
#include "scenes/PoolFillPanel.hpp"
#include "scenes/ShowcaseScene.hpp"
#include "scenes/StartupScenes.hpp"
#include "services/BuildSettings.hpp"
#include "services/ConsentAnswer.hpp"
#include "services/GameSceneName.hpp"
#include "services/SettingsFlags.hpp"
#include "services/loading.hpp"

namespace {

// The developer switches are the game's: a name the game does not know is a bad
// command line.
bool CheckBuildSettings(const AppOptions& options) {
    for (const auto& [name, value] : options.buildSettings) {
        const auto& names = BuildSettings::Names();
        if (std::find(names.begin(), names.end(), name) != names.end()) continue;
        std::cerr << "rosefall: --build-setting: '" << name << "' is not a build setting; settings:";
        for (const auto& known : names) std::cerr << ' ' << known;
        std::cerr << '\n';
        return false;
    }
    return true;
}

// The replay of --replay, and the run set up as it was recorded: the game scene, the
// seed, the play area, the run's own flags, and frames enough to reach the level's end.
std::optional<Replay> LoadReplay(AppOptions& options) {
    if (!options.script.empty() || options.autoplay) {
        std::cerr << "rosefall: --replay plays the recorded input; it takes no --script or --autoplay\n";
        return std::nullopt;
    }
    std::string error;
    std::optional<Replay> replay = Replay::Load(options.replay, error);
    if (!replay) {
        std::cerr << "rosefall: " << error << '\n';
        return std::nullopt;
    }
    options.scene = GameSceneName;
    options.seed = replay->seed;
    options.seedGiven = true;
    options.width = replay->screen.x;
    options.height = replay->screen.y;
    if (options.frames == 0) options.frames = replay->end.frame + 2;
    options.gameSpeed = replay->run.gameSpeed;
    options.noFlash = replay->run.noFlash;
    options.noShake = replay->run.noShake;
    options.reducedMotion = replay->run.reducedMotion;
    options.ads = replay->run.ads;
    options.buildSettings = replay->run.buildSettings;
    return replay;
}

} // namespace

int main(int argc, char** argv) {
    CommandLine::Result parsed = CommandLine::ParseProgramOptions(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    // The app's state lives here, so it is taken down at the end of main, in the reverse
    // order of its making, before the process's statics go.
    AppContext app;
    AppContext::Use inApp(app);
    RegisterShowcaseScene();
    RegisterStartupScenes();
    RegisterGameScene();
    RegisterPoolFillPanel();
    Screen::SetPlayAspectRange(GameSceneLayout::TallestPlayAspect, GameSceneLayout::WidestPlayAspect);
    AppOptions options = std::move(*parsed.options);
    // Every run starts where a player's does: the consent question until it is answered.
    if (options.scene.empty()) options.scene = loading::SceneName;
    if (!SceneManager::IsRegistered(options.scene)) {
        std::cerr << "rosefall: --scene: '" << options.scene << "' is not a scene; scenes:";
        for (const auto& name : SceneManager::RegisteredNames()) std::cerr << ' ' << name;
        std::cerr << '\n';
        return ToInt(ExitCode::BadArguments);
    }
    std::optional<Replay> replay;
    if (!options.replay.empty()) {
        replay = LoadReplay(options);
        if (!replay) return ToInt(ExitCode::BadArguments);
    }
    if (!CheckBuildSettings(options)) return ToInt(ExitCode::BadArguments);
    if (!AppServices::Start(options)) return ToInt(ExitCode::StartFailed);
    if (replay) ReplayPlayer::Prepare(std::move(*replay), options.replay);
    if (std::string error; !SettingsFlags::Apply(options, error)) {
        std::cerr << error << '\n';
        AppServices::Stop();
        return ToInt(ExitCode::BadArguments);
    }
    ConsentAnswer::InstallAnalyticsContext();
    int code = ToInt(ExitCode::Ok);
    try {
        AppServices::ConfigureAds(options);
        Application app(std::move(options));
        code = app.Run();
        AdsSdk::Shutdown();
    } catch (const DataError& error) {
        // A data file the game cannot run with stops start-up, naming what is wrong.
        std::cerr << "rosefall: " << error.what() << '\n';
        code = ToInt(ExitCode::BadData);
    }
    AppServices::Stop();
    return code;
}
