/*
 * Keeps the counts of each level as one JSON table in the preferences store and checks what it
 * reads back. Read takes the text through Parse, LevelNumber and ReadLevel, which drop what does
 * not fit, and yields a table sorted by level. CountPlay and CountEnd read the whole table, change
 * one entry and write everything back, so no state is held between calls. The order of
 * GameSpeed::Choices decides which slot of best belongs to which speed.
 */
#include "foundation/LevelStatistics.hpp"

#include <charconv>
#include <limits>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/GameSpeed.hpp"
#include "foundation/PlayerData.hpp"
#include "foundation/PlayerPrefsKeys.hpp"
#include "platform/core/Log.hpp"
#include "platform/store/Prefs.hpp"

namespace {

using json = nlohmann::json;

constexpr int MaxCount = std::numeric_limits<int>::max();
// Deeper than the table's own two levels is no table of ours.
constexpr int MaxDepth = 8;

// The slot of a speed in Level::best, or -1 for a speed that is no choice: 85 gives 1, 90 gives
// -1. Callers must test for -1 before indexing.
int SpeedIndex(int percent) {
    for (std::size_t i = 0; i < GameSpeed::Choices.size(); ++i) {
        if (GameSpeed::Choices[i] == percent) return static_cast<int>(i);
    }
    return -1;
}

void Warn(const std::string& entry, const std::string& problem) {
    Log::Warning(std::string("stored key '") + PlayerPrefsKeys::LevelStats + "': level " + entry + ": " + problem +
                 "; the entry is left out");
}

// A stored count, or nullopt (with a warning) when it is not a whole number in range.
std::optional<int> Count(const json& entry, const std::string& level, const std::string& field) {
    const auto it = entry.find(field);
    // A missing field counts as 0 and keeps the entry: {"plays": 3} reads as three plays and zeros
    // elsewhere.
    if (it == entry.end()) return 0;
    // The type is tested before the value is fetched, so 3.0 or "3" is refused. An unsigned number
    // beyond the signed 64-bit range turns negative in the conversion and is caught by the test
    // against 0.
    if (!it->is_number_integer() || it->get<std::int64_t>() < 0 || it->get<std::int64_t>() > MaxCount) {
        Warn(level, "field '" + field + "' is no whole number from 0 to " + std::to_string(MaxCount));
        return std::nullopt;
    }
    return static_cast<int>(it->get<std::int64_t>());
}

std::optional<LevelStatistics::Level> ReadLevel(const json& entry, const std::string& name) {
    if (!entry.is_object()) {
        Warn(name, "is no object");
        return std::nullopt;
    }
    LevelStatistics::Level level;
    // Paired by index with the field names below; the best scores follow GameSpeed::Choices. A new
    // field needs a line in both arrays and in Write.
    int* counts[] = {&level.plays, &level.wins, &level.roses, &level.best[0], &level.best[1], &level.best[2]};
    const char* fields[] = {"plays", "wins", "roses", "best100", "best85", "best70"};
    for (std::size_t i = 0; i < std::size(fields); ++i) {
        const auto value = Count(entry, name, fields[i]);
        // One bad field drops the whole entry, so a level is never half read.
        if (!value) return std::nullopt;
        *counts[i] = *value;
    }
    return level;
}

std::optional<int> LevelNumber(const std::string& key) {
    int number = 0;
    const auto [ptr, ec] = std::from_chars(key.data(), key.data() + key.size(), number);
    // The whole key must be digits: "12a" stops the conversion before the end and is refused, as
    // are an empty key, "0" and a number too large for an int.
    if (ec != std::errc() || ptr != key.data() + key.size() || number < 1 || number > PlayerData::MaxLevelNumber) {
        return std::nullopt;
    }
    return number;
}

// The stored text parsed, or null after keeping a text that is no table aside.
json Parse(const std::string& text) {
    // Both are set from inside the parser's callback. Once the text is too deep, the callback
    // discards the values that follow, and tooDeep lets the warning tell this case from a
    // malformed text, which the parser reports as a discarded value instead of throwing.
    int depth = 0;
    bool tooDeep = false;
    json root = json::parse(
        text,
        [&](int d, json::parse_event_t, json&) {
            depth = d;
            if (depth > MaxDepth) tooDeep = true;
            return !tooDeep;
        },
        false);
    if (!tooDeep && root.is_object()) return root;
    Log::Warning(std::string("stored key '") + PlayerPrefsKeys::LevelStats + "' holds no table of levels (" +
                 (tooDeep ? "nested too deep" : "not a JSON object") + "); it is kept under '" +
                 PlayerPrefsKeys::LevelStatsBad + "' and counting starts afresh");
    Prefs::Store().SetString(PlayerPrefsKeys::LevelStatsBad, text);
    // With the key gone, the next Read finds nothing stored and returns an empty table without
    // repeating the warning.
    Prefs::Store().DeleteKey(PlayerPrefsKeys::LevelStats);
    return nullptr;
}

} // namespace

int LevelStatistics::Level::BestAt(int speedPercent) const {
    const int index = SpeedIndex(speedPercent);
    return index < 0 ? 0 : best[static_cast<std::size_t>(index)];
}

LevelStatistics::Table LevelStatistics::Read() {
    Table table;
    if (!Prefs::Store().HasKey(PlayerPrefsKeys::LevelStats)) return table;
    const json root = Parse(Prefs::Store().GetString(PlayerPrefsKeys::LevelStats));
    if (root.is_null()) return table;
    for (auto it = root.begin(); it != root.end(); ++it) {
        const auto number = LevelNumber(it.key());
        if (!number) {
            // The key is outside input of any length, so only its first 20 characters go into the
            // log.
            Warn(it.key().substr(0, 20), "is no level number from 1 to " + std::to_string(PlayerData::MaxLevelNumber));
            continue;
        }
        if (auto level = ReadLevel(it.value(), it.key())) table[*number] = *level;
    }
    return table;
}

void LevelStatistics::Write(const Table& table) {
    json root = json::object();
    for (const auto& [number, level] : table) {
        root[std::to_string(number)] = {{"plays", level.plays},     {"wins", level.wins},       {"roses", level.roses},
                                        {"best100", level.best[0]}, {"best85", level.best[1]}, {"best70", level.best[2]}};
    }
    Prefs::Store().SetString(PlayerPrefsKeys::LevelStats, root.dump());
}

namespace {
// Adds without overflow by comparing before the sum: 2147483640 and 10 give MaxCount, since
// 2147483640 is above 2147483637. b must not be negative, or MaxCount - b would itself overflow.
int AddCapped(int a, int b) { return a > MaxCount - b ? MaxCount : a + b; }
} // namespace

void LevelStatistics::CountPlay(int level) {
    Table table = Read();
    // Creates an entry of zeros when the level has none yet.
    Level& entry = table[level];
    entry.plays = AddCapped(entry.plays, 1);
    Write(table);
}

void LevelStatistics::CountEnd(int level, bool won, bool playedToTheEnd, int score, int roses, int speedPercent) {
    Table table = Read();
    Level& entry = table[level];
    if (won) entry.wins = AddCapped(entry.wins, 1);
    // A negative number of roses counts as none, which also keeps AddCapped's condition on b.
    entry.roses = AddCapped(entry.roses, std::max(roses, 0));
    const int index = SpeedIndex(speedPercent);
    // A speed that is no choice still counts the win and the roses but sets no best score.
    if (playedToTheEnd && index >= 0) {
        int& best = entry.best[static_cast<std::size_t>(index)];
        best = std::max(best, score);
    }
    Write(table);
}
