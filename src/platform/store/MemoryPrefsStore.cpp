/*
 * Answers the prefs calls from one map whose values are either an integer or a string, so writing
 * a key replaces whichever kind it held.
 */
#include "platform/store/MemoryPrefsStore.hpp"

namespace {
constexpr const char* StoreName = "memory";
}

int MemoryPrefsStore::ReadInt(const std::string& key, int defaultValue) {
    auto it = values.find(key);
    if (it == values.end()) return defaultValue;
    // get_if gives null for the other kind, so a key holding the string "5" is not converted: it
    // warns and yields defaultValue.
    if (const int* value = std::get_if<int>(&it->second)) return *value;
    WarnWrongKind(StoreName, key, "an integer", "a string");
    return defaultValue;
}

void MemoryPrefsStore::WriteInt(const std::string& key, int value) { values[key] = value; }

std::string MemoryPrefsStore::ReadString(const std::string& key) {
    auto it = values.find(key);
    if (it == values.end()) return {};
    if (const auto* value = std::get_if<std::string>(&it->second)) return *value;
    WarnWrongKind(StoreName, key, "a string", "an integer");
    return {};
}

void MemoryPrefsStore::WriteString(const std::string& key, const std::string& value) { values[key] = value; }

bool MemoryPrefsStore::Contains(const std::string& key) { return values.contains(key); }

void MemoryPrefsStore::Remove(const std::string& key) { values.erase(key); }
