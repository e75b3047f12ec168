#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/core/AppContext.hpp"

class Scene;

// Scenes are built in code: a registered builder creates a scene's objects, sets their
// data and wires their references. LoadScene takes effect at the end of the frame.
class SceneManager {
public:
    using Builder = std::function<void(Scene&)>;

    static void Register(const std::string& name, Builder builder);
    static bool IsRegistered(const std::string& name);
    static std::vector<std::string> RegisteredNames();

    // Queues the load; returns false (and logs an error) for an unknown name.
    static bool LoadScene(const std::string& name);
    // Loads now, without waiting for the end of the frame (start-up and tests).
    static bool LoadSceneNow(Scene& scene, const std::string& name);
    static const std::string& ActiveSceneName() { return S().activeName; }
    static bool HasPendingLoad() { return !S().pendingName.empty(); }

    // Called by Scene::EndFrame.
    static void ProcessPendingLoad(Scene& scene);
    static void Reset();

private:
    // The builders are the program's, shared by every app in the process; the load
    // waiting and the scene loaded are each app's.
    static std::map<std::string, Builder>& Builders();
    struct State {
        std::string pendingName;
        std::string activeName;
    };
    static State& S() { return AppContext::Current().Get<State>(); }
};
