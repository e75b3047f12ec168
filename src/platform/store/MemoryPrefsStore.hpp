#pragma once

#include <map>
#include <string>
#include <variant>

#include "platform/store/PrefsStore.hpp"

// Keeps the values in memory only: the default store until the app installs the real
// one, and the store of tests.
class MemoryPrefsStore : public PrefsStore {
public:
    std::size_t Size() const { return values.size(); }

protected:
    int ReadInt(const std::string& key, int defaultValue) override;
    void WriteInt(const std::string& key, int value) override;
    std::string ReadString(const std::string& key) override;
    void WriteString(const std::string& key, const std::string& value) override;
    bool Contains(const std::string& key) override;
    void Remove(const std::string& key) override;

private:
    std::map<std::string, std::variant<int, std::string>, std::less<>> values;
};
