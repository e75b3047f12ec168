// rosefall_balance: plays levels headless on many seeds, by the autoplay bot and by a
// player who never steers, and prints how each level went: how often the bot wins, its
// mean lives left and score, and how often doing nothing wins. The ad network has no
// fill, so the level's one continue is the free one the offer shows once no video came.
//
//   rosefall_balance [--seeds N] [--first-seed S] [--levels 1,2,3,5,10,15]
#include <CLI/CLI.hpp>

#include <iostream>
#include <string>
#include <vector>

#include "BalanceProbe.hpp"
#include "BalanceTable.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/app/AppServices.hpp"
#include "platform/app/Application.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Screen.hpp"
#include "platform/services/ads/AdsSdk.hpp"
#include "scenes/GameScene.hpp"
#include "ui/InterfaceAutoplay.hpp"

namespace {

// Generous: the longest level at its slowest fall, the screens before it, a clock or two.
constexpr int FramesPerLevel = 60 * 600;

int levelToPlay = 1;

// The game scene on the chosen level, past the tutorial, ending the run when the level
// ends. The interface's autoplay presses play; the steering bot comes with --autoplay.
void BuildBalanceScene(Scene& scene) {
    PlayerData::SetCurrentLevelNumber(levelToPlay);
    PlayerData::SetTutorialShowed(true);
    BuildGameScene(scene);
    GameObject* watcher = scene.CreateGameObject("Balance");
    watcher->AddComponent<BalanceProbe>();
    if (!Application::Options().autoplay) watcher->AddComponent<InterfaceAutoplay>();
}

BalanceProbe::Result PlayLevel(int level, std::uint32_t seed, bool bot) {
    levelToPlay = level;
    BalanceProbe::Last() = {};
    AppOptions options;
    options.headless = true;
    options.frames = FramesPerLevel;
    options.seed = seed;
    options.seedGiven = true;
    options.autoplay = bot;
    options.scene = "balance";
    options.ads = "fill=0";
    if (!AppServices::Start(options)) return {};
    AppServices::ConfigureAds(options);
    {
        Application app(options);
        app.Run();
    }
    AdsSdk::Shutdown();
    return BalanceProbe::Last();
}

} // namespace

int main(int argc, char** argv) {
    CLI::App cli{"Plays levels headless on many seeds and prints the balance table."};
    int seeds = 40;
    std::uint32_t firstSeed = 1;
    std::vector<int> levels{1, 2, 3, 5, 10, 15};
    cli.add_option("--seeds", seeds, "Seeds per level")->check(CLI::Range(1, 1000));
    cli.add_option("--first-seed", firstSeed, "The first seed; the others follow it")->check(CLI::Range(0u, 4000000000u));
    cli.add_option("--levels", levels, "Levels to play, e.g. 1,2,3")->delimiter(',')->check(CLI::Range(1, 100000));
    CLI11_PARSE(cli, argc, argv);

    Log::SetConsole(false);
    RegisterGameScene();
    SceneManager::Register("balance", BuildBalanceScene);
    Screen::SetPlayAspectRange(GameSceneLayout::TallestPlayAspect, GameSceneLayout::WidestPlayAspect);
    BalanceTable table;
    for (int level : levels) {
        for (int i = 0; i < seeds; ++i) {
            const std::uint32_t seed = firstSeed + static_cast<std::uint32_t>(i);
            const BalanceProbe::Result bot = PlayLevel(level, seed, true);
            const BalanceProbe::Result idle = PlayLevel(level, seed, false);
            if (!bot.ended || !idle.ended) {
                std::cerr << "rosefall_balance: level " << level << ", seed " << seed << " did not end in "
                          << FramesPerLevel << " frames\n";
                return 1;
            }
            table.Add(level, bot, idle);
        }
    }
    table.Print(std::cout);
    return 0;
}
