#include <iostream>

#include "platform/app/Application.hpp"
#include "platform/app/CommandLine.hpp"
#include "platform/core/SceneManager.hpp"
#include "scenes/ShowcaseScene.hpp"

int main(int argc, char** argv) {
    CommandLine::Result parsed = CommandLine::Parse(argc, argv);
    if (!parsed.options) {
        (parsed.exitCode == 0 ? std::cout : std::cerr) << parsed.message << '\n';
        return parsed.exitCode;
    }
    RegisterShowcaseScene();
    AppOptions options = std::move(*parsed.options);
    // The showcase starts until the game scenes are registered.
    if (options.scene.empty()) options.scene = "showcase";
    if (!SceneManager::IsRegistered(options.scene)) {
        std::cerr << "rosefall: --scene: '" << options.scene << "' is not a scene; scenes:";
        for (const auto& name : SceneManager::RegisteredNames()) std::cerr << ' ' << name;
        std::cerr << '\n';
        return 2;
    }
    Application app(std::move(options));
    return app.Run();
}
