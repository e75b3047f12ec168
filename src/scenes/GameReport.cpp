/*
 * Supplies the game's part of the headless report as named sections of JSON. Each section is a
 * function that finds the current scene's objects when it is called and reads them, so
 * registration keeps no pointers into a scene. Single values and objects whose source is missing
 * become null, while lists such as events, levels and popups become empty arrays. Settings, level
 * number, high score and gamepad come from static services and need no scene.
 */
#include "scenes/GameReport.hpp"

#include <variant>

#include "foundation/KeyBindings.hpp"
#include "foundation/PlayerData.hpp"
#include "gameplay/CheshirIndicator.hpp"
#include "foundation/TypeName.hpp"
#include "gameplay/GameManager.hpp"
#include "heroine/Mirel.hpp"
#include "hud/LivesIndicator.hpp"
#include "platform/input/Gamepad.hpp"
#include "platform/app/Report.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/services/Localization.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "scenes/LevelOutcomeRecorder.hpp"
#include "scenes/PlayCounter.hpp"
#include "scenes/StateHash.hpp"
#include "ui/BasePopup.hpp"
#include "ui/BaseScreen.hpp"
#include "ui/ViewManager.hpp"

namespace {

// The game manager only if one is in the scene: the report must never create one.
GameManager* FindManager() {
    // Having no current scene gives null too, so callers test one pointer for both cases.
    Scene* scene = Scene::Current();
    return scene ? scene->FindObjectOfType<GameManager>() : nullptr;
}

// Turns the parameter list into an object keyed by parameter name. If a name occurs twice, the
// later value wins.
nlohmann::json Parameters(const AnalyticsParameters& parameters) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& parameter : parameters) {
        // The visitor assigns whichever type the variant holds, so numbers stay numbers in the
        // JSON instead of turning into text.
        std::visit([&out, &parameter](const auto& v) { out[parameter.first] = v; }, parameter.second);
    }
    return out;
}

// Events can be read back only from the in-memory sink. Without one the section is an empty array,
// the same as for a run that reported nothing.
nlohmann::json Events() {
    nlohmann::json out = nlohmann::json::array();
    if (auto* sink = Analytics::FindSink<MemoryAnalyticsSink>()) {
        for (const AnalyticsEvent& e : sink->Events()) {
            out.push_back({{"name", e.name}, {"parameters", Parameters(e.parameters)}, {"frame", e.frame}});
        }
    }
    return out;
}

nlohmann::json Settings() {
    nlohmann::json keys = nlohmann::json::object();
    // Walking KeyBindings::Actions means a newly listed action shows up here by itself. Keys are
    // indexed by action, so two actions bound to one key still get an entry each.
    for (KeyAction action : KeyBindings::Actions) {
        keys[std::string(KeyBindings::Name(action))] = std::string(KeyName(KeyBindings::Key(action)));
    }
    return {{"sound", PlayerData::SoundEnabled()},
            {"soundVolume", PlayerData::SoundVolume()},
            {"music", PlayerData::MusicEnabled()},
            {"musicVolume", PlayerData::MusicVolume()},
            {"language", Localization::Language()},
            {"screenFlash", PlayerData::ScreenFlashEnabled()},
            {"cameraShake", PlayerData::CameraShakeEnabled()},
            {"reducedMotion", PlayerData::ReducedMotion()},
            {"tapToSteer", PlayerData::TapToSteer()},
            {"keys", keys}};
}

nlohmann::json Play() {
    Scene* scene = Scene::Current();
    const auto* counter = scene ? scene->FindObjectOfType<PlayCounter>() : nullptr;
    // Null tells a scene without a counter apart from a run with no losses, which reports zeros.
    if (!counter) return nullptr;
    return {{"livesLost", counter->LivesLost()}, {"continues", counter->Continues()}};
}

nlohmann::json Heroine() {
    GameManager* manager = FindManager();
    // The manager can exist while it holds no heroine, so both are tested before the dereference.
    if (!manager || !manager->Mirel) return nullptr;
    const Mirel& mirel = *manager->Mirel;
    const glm::vec3 p = mirel.GetTransform().Position();
    return {{"x", p.x}, {"y", p.y}, {"top", mirel.Top()}, {"bottom", mirel.Bottom()}};
}

// One entry for each recorded outcome, in the recorder's order. Unlike the play section, a missing
// recorder gives an empty array, so a reader can loop over it without a null test.
nlohmann::json Levels() {
    nlohmann::json out = nlohmann::json::array();
    Scene* scene = Scene::Current();
    auto* recorder = scene ? scene->FindObjectOfType<LevelOutcomeRecorder>() : nullptr;
    if (!recorder) return out;
    for (const auto& o : recorder->Outcomes()) {
        out.push_back({{"level", o.level}, {"outcome", o.outcome}, {"frame", o.frame}, {"score", o.score}});
    }
    return out;
}

// Every item kind of an enumeration with its count, "<Member><family>": n.
template <class E>
void AddCounts(nlohmann::json& out, std::initializer_list<E> kinds, const char* family, int (PlayStats::*count)(E) const,
               const PlayStats& stats) {
    // The family suffix keeps the three enumerations apart in one flat object: three blue roses
    // become "BlueRose": 3. Kinds with a count of zero are written too, so the set of keys is the
    // same in each report.
    for (E kind : kinds) out[std::string(EnumName(kind)) + family] = (stats.*count)(kind);
}

// The kinds are listed by hand, so a new rose, card or bonus stays out of the report until it is
// added here.
nlohmann::json Collected() {
    GameManager* manager = FindManager();
    if (!manager) return nullptr;
    const PlayStats& stats = manager->Stats();
    nlohmann::json out = nlohmann::json::object();
    AddCounts(out, {RoseType::White, RoseType::Green, RoseType::Blue, RoseType::Purple, RoseType::Orange, RoseType::Red},
              "Rose", &PlayStats::Roses, stats);
    AddCounts(out, {CardType::Hearts, CardType::Spades, CardType::Clubs, CardType::Diamonds}, "Card", &PlayStats::Cards,
              stats);
    AddCounts(out, {BonusType::Heart, BonusType::Clock, BonusType::Umbrella, BonusType::Bubble, BonusType::Teapot,
                    BonusType::Potion, BonusType::Sweet},
              "Bonus", &PlayStats::Bonuses, stats);
    return out;
}

// The heroine's timed bonuses running now, with their seconds left.
nlohmann::json ActiveBonuses() {
    GameManager* manager = FindManager();
    if (!manager || !manager->Mirel) return nullptr;
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [type, seconds] : manager->Mirel->ActiveBonuses()) out[std::string(EnumName(type))] = seconds;
    return out;
}

nlohmann::json Cheshir() {
    GameManager* manager = FindManager();
    if (!manager) return nullptr;
    // Zero stands for a missing indicator, which keeps this field a number while the rest of the
    // section is still filled in.
    const int multiplier = manager->CheshirIndicator ? manager->CheshirIndicator->Multiplier() : 0;
    nlohmann::json running = nlohmann::json::array();
    // States are tested in this fixed order, so "running" lists them the same way whichever began
    // first.
    for (CheshirBonusState state : {CheshirBonusState::Magnet, CheshirBonusState::Roses, CheshirBonusState::Blast}) {
        if (manager->IsCheshirBonusActive(state)) running.push_back(std::string(EnumName(state)));
    }
    return {{"multiplier", multiplier},
            {"offered", manager->Stats().CombosOffered()},
            {"used", manager->Stats().CombosUsed()},
            {"running", running}};
}

// The screen manager only if one is in the scene, like the game manager.
ViewManager* FindViewManager() {
    Scene* scene = Scene::Current();
    return scene ? scene->FindObjectOfType<ViewManager>() : nullptr;
}

nlohmann::json CurrentScreen() {
    ViewManager* view = FindViewManager();
    if (!view || !view->CurrentScreen()) return nullptr;
    // The reference matters: typeid on a polymorphic object seen through a reference gives its
    // actual class, not the base type that CurrentScreen returns.
    const auto& screen = *view->CurrentScreen();
    return TypeNameOf(typeid(screen));
}

// Keeps the order in which the screen manager lists its open popups.
nlohmann::json Popups() {
    nlohmann::json out = nlohmann::json::array();
    if (ViewManager* view = FindViewManager()) {
        for (const BasePopup* popup : view->CurrentPopups()) out.push_back(TypeNameOf(typeid(*popup)));
    }
    return out;
}

nlohmann::json GamepadSection() {
    // Read once, so "connected" and "name" cannot disagree within one report.
    const bool connected = Gamepad::Connected();
    // Both branches of the name are wrapped as JSON because the conditional operator needs one
    // common type for text and null.
    return {{"connected", connected},
            {"name", connected ? nlohmann::json(Gamepad::Name()) : nlohmann::json(nullptr)},
            {"rumbles", Gamepad::Rumbles()}};
}

} // namespace

// Can run before the scene is finished: BuildGameScene calls it ahead of adding the outcome
// recorder and play counter, which the sections look up later.
void RegisterGameReport() {
    Report::AddSection("state", [] {
        GameManager* manager = FindManager();
        return manager ? nlohmann::json(std::string(EnumName(manager->GameState))) : nlohmann::json(nullptr);
    });
    Report::AddSection("level", [] { return PlayerData::CurrentLevelNumber(); });
    Report::AddSection("score", [] {
        GameManager* manager = FindManager();
        return manager ? nlohmann::json(manager->Score) : nlohmann::json(nullptr);
    });
    // Taken from the indicator on the HUD, so it is null when the manager has no indicator, even
    // though "livesLost" can still be read from the play statistics.
    Report::AddSection("lives", [] {
        GameManager* manager = FindManager();
        return manager && manager->LivesIndicator ? nlohmann::json(manager->LivesIndicator->LivesCount())
                                                  : nlohmann::json(nullptr);
    });
    // This count comes from the manager's statistics, while the field of the same name under
    // "play" comes from the PlayCounter component.
    Report::AddSection("livesLost", [] {
        GameManager* manager = FindManager();
        return manager ? nlohmann::json(manager->Stats().LivesLost()) : nlohmann::json(nullptr);
    });
    Report::AddSection("collected", Collected);
    Report::AddSection("cheshir", Cheshir);
    Report::AddSection("activeBonuses", ActiveBonuses);
    // Gives the manager's state as one hash in text form, so two runs can be compared by a single
    // value.
    Report::AddSection("stateHash", [] {
        GameManager* manager = FindManager();
        return manager ? nlohmann::json(StateHash::Text(StateHash::Compute(*manager))) : nlohmann::json(nullptr);
    });
    Report::AddSection("heroine", Heroine);
    Report::AddSection("events", Events);
    Report::AddSection("levels", Levels);
    Report::AddSection("play", Play);
    Report::AddSection("currentScreen", CurrentScreen);
    Report::AddSection("popups", Popups);
    Report::AddSection("highScore", [] { return PlayerData::HighScore(); });
    Report::AddSection("settings", Settings);
    Report::AddSection("gamepad", GamepadSection);
}
