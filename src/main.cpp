#include <iostream>

#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/DataError.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/app/AppServices.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/PoolFillPanel.hpp"
#include "scenes/ShowcaseScene.hpp"

int main(int argc, char** argv) {
    CommandLine::Result parsed = CommandLine::ParseProgramOptions(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    RegisterShowcaseScene();
    RegisterGameScene();
    RegisterPoolFillPanel();
    AppOptions options = std::move(*parsed.options);
    if (options.scene.empty()) options.scene = "Game";
    if (!SceneManager::IsRegistered(options.scene)) {
        std::cerr << "rosefall: --scene: '" << options.scene << "' is not a scene; scenes:";
        for (const auto& name : SceneManager::RegisteredNames()) std::cerr << ' ' << name;
        std::cerr << '\n';
        return 2;
    }
    if (!AppServices::Start(options)) return 1;
    try {
        Application app(std::move(options));
        return app.Run();
    } catch (const DataError& error) {
        // A data file the game cannot run with stops start-up, naming what is wrong.
        std::cerr << "rosefall: " << error.what() << '\n';
        return 3;
    }
}
