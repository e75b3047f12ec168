/*
 * Turns a recorded session into JSON text and back. Reading runs from Load through Parse to the
 * file-local Read, which checks the fields in turn, hands the larger sections to ReadStored,
 * ReadRun and ReadEnd, and gives each input event to an EventReader. The first problem found
 * throws a DataError, which Parse turns into an error text and an empty result, so a caller gets a
 * complete replay or none. Writing goes through Serialize, with EventJson as the counterpart of
 * EventReader. Both directions share the name tables, so a change to the format has to be made on
 * both sides.
 */
#include "gameplay/Replay.hpp"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include <nlohmann/json.hpp>

#include "foundation/GameSpeed.hpp"
#include "foundation/LevelBackType.hpp"
#include "foundation/PlayerData.hpp"
#include "platform/core/DataObject.hpp"
#include "platform/core/TextFile.hpp"
#include "platform/services/AdsSettingsFile.hpp"
#include "platform/services/ads/AdsSdkSettings.hpp"
#include "platform/services/ads/RewardedVideo.hpp"

namespace {

using json = nlohmann::json;

// Indexed by the value of Outcome, so the order must follow the enumeration. The words are part of
// the file format: changing one makes existing replays unreadable.
constexpr std::array<const char*, 3> OutcomeNames{"completed", "failed", "left"};
// A name's position is its Kind value: "padPlug" is entry 8, as is Kind::PadPlug. A kind added to
// the enumeration needs its name at the same place here.
constexpr std::array<const char*, 16> KindNames{
    "down",    "move",      "up",      "keyDown", "keyUp",    "focusLost",  "focusGained", "click",
    "padPlug", "padUnplug", "padDown", "padUp",   "padStick", "videoReady", "videoGone",   "videoClosed"};
// End keeps the score in an int, so a larger number in a file is refused instead of being cut
// down.
constexpr std::int64_t MaxScore = std::numeric_limits<int>::max();
// Touches may lie in the letterbox margins around the play area.
constexpr double MinPixel = -16384.0;
// Both limits are also written out in Pixel's error text, so they have to be changed together.
constexpr double MaxPixel = 32768.0;

// Fills the text from its last digit backwards, four bits at a time, and keeps the leading zeros:
// 255 becomes fourteen zeros followed by "ff". RequireHex depends on that fixed width.
std::string HexOf(std::uint64_t value) {
    static const char* digits = "0123456789abcdef";
    std::string text(16, '0');
    for (int i = 15; i >= 0; --i, value >>= 4) text[static_cast<std::size_t>(i)] = digits[value & 0xF];
    return text;
}

std::uint64_t RequireHex(DataObject& o, const std::string& field) {
    const std::string text = o.RequireString(field);
    std::uint64_t value = 0;
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 16);
    // All three tests are needed. from_chars stops without an error at the first character that is
    // no hex digit, so only the end pointer shows that the whole text was used, and the length
    // test refuses shortened numbers. Upper-case digits pass too, though HexOf writes lower case.
    if (text.size() != 16 || ec != std::errc() || ptr != text.data() + text.size()) {
        o.Fail(field, "must be 16 hexadecimal digits, got " + DataObject::Excerpt(json(text)));
    }
    return value;
}

// Bool takes a default for an absent field, so the presence test is what makes the field
// mandatory.
bool RequireBool(DataObject& o, const std::string& field) {
    if (!o.Has(field)) o.Fail(field, "is missing");
    return o.Bool(field, false);
}

// The range alone does not settle it: the percentage must also be one that GameSpeed offers. Zero
// is let through just for the run's own setting, where it stands for the stored speed.
int RequireSpeed(DataObject& o, const std::string& field, bool zeroAllowed) {
    const int percent = o.RequireInt(field, {0, 100});
    if (GameSpeed::IsChoice(percent) || (zeroAllowed && percent == 0)) return percent;
    o.Fail(field, std::to_string(percent) + " is no game speed (100, 85 or 70" + (zeroAllowed ? ", or 0" : "") + ")");
}

// Gives -1 for an unknown name. A found index can be cast straight to the enumeration because the
// tables keep its order.
template <std::size_t N>
int IndexOf(const std::array<const char*, N>& names, const std::string& name) {
    for (std::size_t i = 0; i < N; ++i) {
        if (name == names[i]) return static_cast<int>(i);
    }
    return -1;
}

// The problem of one input event, or empty when it is sound.
class EventReader {
public:
    // Holds the owner by reference, so the reader must not outlive it; Read makes a new one for
    // each event. The index goes into the error text and counts from 0.
    EventReader(DataObject& owner, std::size_t index, int version) : owner(owner), index(index), version(version) {}

    [[noreturn]] void Fail(const std::string& problem) const {
        owner.Fail("input", "event " + std::to_string(index) + ": " + problem);
    }

    Replay::Event Read(const json& j, std::int64_t previousFrame, std::int64_t lastFrame) const {
        // Indexing a constant JSON array past its end is undefined behaviour, so the length is
        // tested before an item is touched: here for the two items all kinds share, then by Size
        // for the rest.
        if (!j.is_array() || j.size() < 2) Fail("must be a list [frame, kind, ...], got " + DataObject::Excerpt(j));
        Replay::Event e;
        e.frame = WholeNumber(j[0], "frame", 1, lastFrame);
        // Equal frames pass, since several events can fall in one frame and their order in the
        // file is kept. After an event on frame 12, another on 12 is accepted and one on 11 is
        // refused.
        if (e.frame < previousFrame) Fail("frame " + std::to_string(e.frame) + " comes before frame " + std::to_string(previousFrame));
        if (!j[1].is_string()) Fail("the kind must be a text, got " + DataObject::Excerpt(j[1]));
        const int kind = IndexOf(KindNames, j[1].get<std::string>());
        if (kind < 0) Fail("unknown kind " + DataObject::Excerpt(j[1]));
        e.kind = static_cast<Replay::Kind>(kind);
        // Rests on the order of Kind: the kinds from PadPlug on are those a version 1 file cannot
        // have. A newer kind placed before PadPlug would slip past this test.
        if (e.kind >= Replay::Kind::PadPlug && version < 2) {
            Fail(j[1].get<std::string>() + " is not in replays of version " + std::to_string(version));
        }
        switch (e.kind) {
        case Replay::Kind::TouchDown:
        case Replay::Kind::TouchMove:
        case Replay::Kind::TouchUp:
            // The count includes the frame and the kind, so a touch such as [12, "down", 0, 270.5,
            // 480] has 5 items.
            Size(j, 5);
            e.finger = static_cast<int>(WholeNumber(j[2], "finger", 0, Replay::MaxFinger));
            e.point = {Pixel(j[3], "x"), Pixel(j[4], "y")};
            break;
        case Replay::Kind::KeyDown:
        case Replay::Kind::KeyUp: {
            Size(j, 3);
            const auto key = j[2].is_string() ? KeyFromName(j[2].get<std::string>()) : std::nullopt;
            // A name that stands for KeyCode::None is refused like an unknown one, because such an
            // event would press no key.
            if (!key || *key == KeyCode::None) Fail("unknown key " + DataObject::Excerpt(j[2]));
            e.key = *key;
            break;
        }
        case Replay::Kind::FocusLost:
        case Replay::Kind::FocusGained: Size(j, 2); break;
        case Replay::Kind::Click: {
            Size(j, 4);
            e.target = Name(j[2], "the button");
            if (j[3] == "input") e.phase = Replay::ClickPhase::Input;
            else if (j[3] == "update") e.phase = Replay::ClickPhase::Update;
            else Fail("the phase must be \"input\" or \"update\", got " + DataObject::Excerpt(j[3]));
            break;
        }
        case Replay::Kind::PadPlug:
            Size(j, 3);
            e.target = Name(j[2], "the pad's name");
            break;
        case Replay::Kind::PadUnplug: Size(j, 2); break;
        case Replay::Kind::PadDown:
        case Replay::Kind::PadUp: {
            Size(j, 3);
            const auto button = j[2].is_string() ? GamepadButtonFromName(j[2].get<std::string>()) : std::nullopt;
            if (!button) Fail("unknown pad button " + DataObject::Excerpt(j[2]));
            e.button = *button;
            break;
        }
        case Replay::Kind::PadStick:
            Size(j, 4);
            e.point = {StickAxis(j[2], "x"), StickAxis(j[3], "y")};
            break;
        case Replay::Kind::VideoReady:
            Size(j, 3);
            // Clips are numbered from 0, so the last valid one is ClipCount - 1.
            e.clip = static_cast<int>(WholeNumber(j[2], "clip", 0, RewardedVideo::ClipCount - 1));
            break;
        case Replay::Kind::VideoGone: Size(j, 2); break;
        case Replay::Kind::VideoClosed:
            Size(j, 3);
            if (!j[2].is_boolean()) Fail("whether the video was watched to its end must be true or false, got " + DataObject::Excerpt(j[2]));
            e.watchedToEnd = j[2].get<bool>();
            break;
        }
        return e;
    }

private:
    void Size(const json& j, std::size_t size) const {
        // The error text reads the kind as a string, so this may be called only after Read has
        // checked that item.
        if (j.size() != size) {
            Fail(j[1].get<std::string>() + " takes " + std::to_string(size) + " items, got " + std::to_string(j.size()));
        }
    }
    std::int64_t WholeNumber(const json& j, const char* what, std::int64_t min, std::int64_t max) const {
        // The type is tested first, because get on a text or a list would throw the JSON library's
        // own exception, which Parse does not catch. A value written as 3.0 is refused, being
        // stored as a float. The unsigned comparison covers numbers too big for 64 signed bits:
        // 18446744073709551615 would read as -1. Its cast needs a max that is not negative.
        if (!j.is_number_integer() || j.get<std::int64_t>() < min || j.get<std::int64_t>() > max ||
            (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(max))) {
            Fail(std::string("the ") + what + " must be a whole number from " + std::to_string(min) + " to " +
                 std::to_string(max) + ", got " + DataObject::Excerpt(j));
        }
        return j.get<std::int64_t>();
    }
    std::string Name(const json& j, const char* what) const {
        // The length is counted in bytes, so a name with accented letters reaches the limit sooner
        // than its number of characters suggests.
        if (!j.is_string() || j.get<std::string>().empty() || j.get<std::string>().size() > Replay::MaxNameLength) {
            Fail(std::string(what) + " must be a name of 1 to " + std::to_string(Replay::MaxNameLength) +
                 " characters, got " + DataObject::Excerpt(j));
        }
        return j.get<std::string>();
    }
    float StickAxis(const json& j, const char* what) const {
        if (!j.is_number() || !std::isfinite(j.get<double>()) || std::abs(j.get<double>()) > 1.0) {
            Fail(std::string("the stick's ") + what + " must be a number from -1 to 1, got " + DataObject::Excerpt(j));
        }
        return j.get<float>();
    }
    float Pixel(const json& j, const char* what) const {
        // The test for a finite value is not covered by the limits: a NaN is neither below the
        // minimum nor above the maximum and would pass both comparisons.
        if (!j.is_number() || !std::isfinite(j.get<double>()) || j.get<double>() < MinPixel ||
            j.get<double>() > MaxPixel) {
            Fail(std::string("the ") + what + " must be a number of pixels from -16384 to 32768, got " +
                 DataObject::Excerpt(j));
        }
        return j.get<float>();
    }

    DataObject& owner;
    std::size_t index;
    int version;
};

// The shortest decimal that reads back as the same float: "0.8", not "0.800000011920929".
double Shortest(float value) {
    char text[32];
    // to_chars writes no terminating zero, so the end pointer it returns bounds the second
    // conversion. The shortest form of a float fits well within 32 characters.
    const auto result = std::to_chars(text, text + sizeof text, value);
    double shortest = 0.0;
    std::from_chars(text, result.ptr, shortest);
    return shortest;
}

json KeyNames(const std::array<KeyCode, 4>& keys) {
    json names = json::array();
    for (const KeyCode key : keys) names.push_back(std::string(KeyName(key)));
    return names;
}

// The items after the kind must match, in number and order, what EventReader reads for it: a click
// becomes [12, "click", name, "update"]. Fields that do not belong to the kind are left out and
// come back as their defaults.
json EventJson(const Replay::Event& e) {
    json j = json::array({e.frame, KindNames[static_cast<std::size_t>(e.kind)]});
    switch (e.kind) {
    case Replay::Kind::TouchDown:
    case Replay::Kind::TouchMove:
    case Replay::Kind::TouchUp:
        j.push_back(e.finger);
        j.push_back(Shortest(e.point.x));
        j.push_back(Shortest(e.point.y));
        break;
    case Replay::Kind::KeyDown:
    case Replay::Kind::KeyUp: j.push_back(std::string(KeyName(e.key))); break;
    case Replay::Kind::FocusLost:
    case Replay::Kind::FocusGained: break;
    case Replay::Kind::Click:
        j.push_back(e.target);
        j.push_back(e.phase == Replay::ClickPhase::Input ? "input" : "update");
        break;
    case Replay::Kind::PadPlug: j.push_back(e.target); break;
    case Replay::Kind::PadUnplug: break;
    case Replay::Kind::PadDown:
    case Replay::Kind::PadUp: j.push_back(std::string(GamepadButtonName(e.button))); break;
    case Replay::Kind::PadStick:
        j.push_back(Shortest(e.point.x));
        j.push_back(Shortest(e.point.y));
        break;
    case Replay::Kind::VideoReady: j.push_back(e.clip); break;
    case Replay::Kind::VideoGone: break;
    case Replay::Kind::VideoClosed: j.push_back(e.watchedToEnd); break;
    }
    return j;
}

// The numbers and switches are all mandatory. Falling back to the defaults in Stored would let a
// playback start from other values than the recording did, and drift from it without an error.
void ReadStored(DataObject o, Replay::Stored& s) {
    s.currentLevelNumber = o.RequireInt("CurrentLevelNumber", {1, PlayerData::MaxLevelNumber});
    s.currentBackType = o.RequireInt("CurrentBackType", {static_cast<int>(LevelBackType::NoBack),
                                                         static_cast<int>(LevelBackType::DryHills)});
    s.tutorialShowed = RequireBool(o, "TutorialShowed");
    s.levelStartRegistered = RequireBool(o, "LevelStartRegistered");
    s.gameSpeed = RequireSpeed(o, "GameSpeed", false);
    s.screenFlash = RequireBool(o, "ScreenFlash");
    s.cameraShake = RequireBool(o, "CameraShake");
    s.reducedMotion = RequireBool(o, "ReducedMotion");
    s.tapToSteer = RequireBool(o, "TapToSteer");
    const json& keys = o.Raw("Keys");
    // The list must fill the array exactly, since the loop below takes one entry for each of its
    // slots.
    if (!keys.is_array() || keys.size() != s.keys.size()) o.Fail("Keys", "must be a list of 4 key names, got " + DataObject::Excerpt(keys));
    for (std::size_t i = 0; i < s.keys.size(); ++i) {
        const auto key = keys[i].is_string() ? KeyFromName(keys[i].get<std::string>()) : std::nullopt;
        if (!key || *key == KeyCode::None) o.Fail("Keys", "entry " + std::to_string(i) + " is no key: " + DataObject::Excerpt(keys[i]));
        s.keys[i] = *key;
    }
    o.Finish();
}

void ReadRun(DataObject o, Replay::Run& r) {
    r.gameSpeed = RequireSpeed(o, "gameSpeed", true);
    r.noFlash = RequireBool(o, "noFlash");
    r.noShake = RequireBool(o, "noShake");
    r.reducedMotion = RequireBool(o, "reducedMotion");
    // The one field of the run that may be absent; it then reads as an empty text and the check of
    // the overrides is skipped.
    r.ads = o.String("ads", "");
    AdsSdkSettings settings;
    std::string error;
    if (r.ads.size() > Replay::MaxNameLength) o.Fail("ads", "is longer than " + std::to_string(Replay::MaxNameLength) + " characters");
    // The overrides are applied to a throwaway settings object just to learn whether the text is
    // valid. The replay keeps the text itself.
    if (!r.ads.empty() && !AdsSettingsFile::ApplyOverrides(r.ads, settings, error)) o.Fail("ads", error);
    for (DataObject setting : o.ObjectList("buildSettings")) {
        const std::string name = setting.RequireString("name");
        if (name.empty() || name.size() > Replay::MaxNameLength) setting.Fail("name", "must be 1 to 100 characters");
        // A repeated name is not refused: both pairs are kept, in file order.
        r.buildSettings.emplace_back(name, RequireBool(setting, "value"));
        setting.Finish();
    }
    o.Finish();
}

void ReadEnd(DataObject o, Replay::End& e) {
    e.frame = o.RequireInt("frame", {1, Replay::MaxFrame});
    const std::string outcome = o.RequireString("outcome");
    const int index = IndexOf(OutcomeNames, outcome);
    if (index < 0) o.Fail("outcome", "must be \"completed\", \"failed\" or \"left\", got " + DataObject::Excerpt(json(outcome)));
    e.outcome = static_cast<Replay::Outcome>(index);
    e.score = o.RequireInt("score", {0, MaxScore});
    e.lives = o.RequireInt("lives", {0, 100});
    e.stateHash = RequireHex(o, "stateHash");
    o.Finish();
}

// The order of the steps matters: the version decides which event kinds are allowed, the level's
// start frame is the lower limit for the end, and the end frame is the upper limit for the events,
// so the input comes last.
Replay Read(const json& root, const std::string& fileName) {
    DataObject o(root, fileName, "replay");
    Replay r;
    const int version = o.RequireInt("replay", {0, 1000});
    // The wider range above lets a number such as 5 get this far and be told which versions can be
    // read.
    if (version < Replay::OldestVersion || version > Replay::FormatVersion) {
        o.Fail("replay", "version " + std::to_string(version) + " is not a version this game reads (" +
                             std::to_string(Replay::OldestVersion) + " to " + std::to_string(Replay::FormatVersion) + ")");
    }
    r.version = version;
    const json& seed = o.Raw("seed");
    // The JSON library stores a parsed whole number as unsigned when it has no minus sign, so this
    // turns away negative numbers, fractions and texts. The second half lets a signed zero, as
    // from "-0", through.
    if (!seed.is_number_unsigned() && !(seed.is_number_integer() && seed.get<std::int64_t>() == 0)) {
        o.Fail("seed", "must be a whole number from 0 to 4294967295, got " + DataObject::Excerpt(seed));
    }
    // Compared at 64 bits before the cast below, which would otherwise turn 4294967296 into seed
    // 0.
    if (seed.get<std::uint64_t>() > std::numeric_limits<std::uint32_t>::max()) {
        o.Fail("seed", "must be a whole number from 0 to 4294967295, got " + DataObject::Excerpt(seed));
    }
    r.seed = static_cast<std::uint32_t>(seed.get<std::uint64_t>());
    r.levelData = RequireHex(o, "levelData");
    DataObject screen = o.Object("screen");
    r.screen = {screen.RequireInt("width", {64, 16384}), screen.RequireInt("height", {64, 16384})};
    screen.Finish();
    ReadStored(o.Object("stored"), r.stored);
    ReadRun(o.Object("run"), r.run);
    DataObject level = o.Object("level");
    r.levelNumber = level.RequireInt("number", {1, PlayerData::MaxLevelNumber});
    r.levelIndex = level.RequireInt("index", {1, Replay::MaxFrame});
    r.levelStartFrame = level.RequireInt("startFrame", {1, Replay::MaxFrame});
    r.levelSpeed = RequireSpeed(level, "gameSpeed", false);
    level.Finish();
    ReadEnd(o.Object("end"), r.end);
    // A level may end on the frame it started on: with a start at 500, an end at 500 passes and
    // one at 499 is refused.
    if (r.end.frame < r.levelStartFrame) {
        o.Fail("end", "frame " + std::to_string(r.end.frame) + " comes before the level's start frame " +
                          std::to_string(r.levelStartFrame));
    }
    const json& input = o.Raw("input");
    if (!input.is_array()) o.Fail("input", "must be a list, got " + DataObject::Excerpt(input));
    // Tested before reserve, so the memory asked for is bounded by MaxEvents.
    if (input.size() > Replay::MaxEvents) o.Fail("input", "has more than " + std::to_string(Replay::MaxEvents) + " events");
    r.input.reserve(input.size());
    // Frames count from 1, so the order check cannot fail for the first event.
    std::int64_t previous = 1;
    for (std::size_t i = 0; i < input.size(); ++i) {
        r.input.push_back(EventReader(o, i, version).Read(input[i], previous, r.end.frame));
        previous = r.input.back().frame;
    }
    o.Finish();
    return r;
}

} // namespace

// The value indexes the table unchecked, so it must be one of the declared outcomes.
const char* Replay::OutcomeName(Outcome outcome) { return OutcomeNames[static_cast<std::size_t>(outcome)]; }

// The number written is FormatVersion, not the version member, so a replay read from a version 1
// file is written out as version 2. Dumping throws if a name or other text in the replay is not
// valid UTF-8.
std::string Replay::Serialize() const {
    json buildList = json::array();
    // A braced list whose elements are all pairs starting with a text becomes a JSON object, so
    // each setting is written as an object with a name and a value, as ReadRun expects.
    for (const auto& [name, value] : run.buildSettings) buildList.push_back({{"name", name}, {"value", value}});
    json events = json::array();
    for (const Event& e : input) events.push_back(EventJson(e));
    const json root = {
        {"replay", FormatVersion},
        {"seed", seed},
        {"levelData", HexOf(levelData)},
        {"screen", {{"width", screen.x}, {"height", screen.y}}},
        {"stored",
         {{"CurrentLevelNumber", stored.currentLevelNumber},
          {"CurrentBackType", stored.currentBackType},
          {"TutorialShowed", stored.tutorialShowed},
          {"LevelStartRegistered", stored.levelStartRegistered},
          {"GameSpeed", stored.gameSpeed},
          {"ScreenFlash", stored.screenFlash},
          {"CameraShake", stored.cameraShake},
          {"ReducedMotion", stored.reducedMotion},
          {"TapToSteer", stored.tapToSteer},
          {"Keys", KeyNames(stored.keys)}}},
        {"run",
         {{"gameSpeed", run.gameSpeed},
          {"noFlash", run.noFlash},
          {"noShake", run.noShake},
          {"reducedMotion", run.reducedMotion},
          {"ads", run.ads},
          {"buildSettings", buildList}}},
        {"level", {{"number", levelNumber}, {"index", levelIndex}, {"startFrame", levelStartFrame}, {"gameSpeed", levelSpeed}}},
        {"end",
         {{"frame", end.frame},
          {"outcome", OutcomeName(end.outcome)},
          {"score", end.score},
          {"lives", end.lives},
          {"stateHash", HexOf(end.stateHash)}}},
        {"input", nullptr},
    };
    // One event a line keeps a replay readable and the diff of a re-recorded one small.
    std::string text = root.dump();
    // Without events the result is "[]" on one line; otherwise each event follows a line break and
    // the closing bracket stands on its own line.
    std::string lines = "[";
    for (std::size_t i = 0; i < events.size(); ++i) lines += (i == 0 ? "\n" : ",\n") + events[i].dump();
    lines += events.empty() ? "]" : "\n]";
    const std::string placeholder = "\"input\":null";
    // This is how the compact dump prints the null set above. Quotes inside texts are escaped, so
    // a name cannot produce the same characters. With an indented dump there would be a space
    // after the colon, find would fail and replace would throw.
    text.replace(text.find(placeholder), placeholder.size(), "\"input\":" + lines);
    return text + "\n";
}

std::optional<Replay> Replay::Parse(const std::string& text, const std::string& fileName, std::string& error) {
    // Only a DataError becomes a result; other exceptions, such as running out of memory, pass
    // through to the caller. On success the error text is left as it was.
    try {
        return Read(DataObject::Parse(text, fileName), fileName);
    } catch (const DataError& e) {
        error = e.what();
        return std::nullopt;
    }
}

std::optional<Replay> Replay::Load(const std::string& path, std::string& error) {
    // The size limit goes to the reading itself, so an oversized file is turned away before the
    // JSON parser sees it. From here on the path serves as the file name in error texts.
    const auto text = TextFile::Read(path, MaxFileBytes, error);
    if (!text) return std::nullopt;
    return Parse(*text, path, error);
}
