/*
 * Keeps one table of scene builders for the process and, for each app, the name waiting to load
 * and the name last loaded. LoadScene only records a name, so the last call before the end of the
 * frame wins; ProcessPendingLoad then passes it to LoadSceneNow.
 */
#include "platform/core/SceneManager.hpp"

#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Scene.hpp"

std::map<std::string, SceneManager::Builder>& SceneManager::Builders() {
    static std::map<std::string, Builder> builders;
    return builders;
}

void SceneManager::Register(const std::string& name, Builder builder) { Builders()[name] = std::move(builder); }

bool SceneManager::IsRegistered(const std::string& name) { return Builders().count(name) > 0; }

std::vector<std::string> SceneManager::RegisteredNames() {
    std::vector<std::string> names;
    for (const auto& [name, builder] : Builders()) names.push_back(name);
    return names;
}

bool SceneManager::LoadScene(const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    S().pendingName = name;
    return true;
}

bool SceneManager::LoadSceneNow(Scene& scene, const std::string& name) {
    if (!IsRegistered(name)) {
        Log::Error("Scene '" + name + "' is not registered");
        return false;
    }
    // Cleared before any handler or builder runs, so a LoadScene call made by one of them stays
    // queued for a later ProcessPendingLoad.
    S().pendingName.clear();
    scene.Clear(true);
    S().activeName = name;
    scene.BeginBuild();
    Builders()[name](scene);
    scene.EndBuild();
    return true;
}

void SceneManager::ProcessPendingLoad(Scene& scene) {
    if (S().pendingName.empty()) return;
    // A copy is needed because LoadSceneNow takes a reference and clears pendingName before it
    // uses the name.
    const std::string name = S().pendingName;
    LoadSceneNow(scene, name);
}

void SceneManager::Reset() { S() = State{}; }
