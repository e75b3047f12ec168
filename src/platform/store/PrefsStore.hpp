#pragma once

#include <string>

// A per-installation key-value store of 32-bit integers and strings. An integer and a
// string never share a key: writing one kind replaces the other, and reading a key as
// the kind it does not hold gives the absent value (with a warning, since that is a
// misuse or a damaged store).
//
// Every read goes to the store and every write is durable when it returns; callers
// keep no copies and never flush. Main thread only.
class PrefsStore {
public:
    virtual ~PrefsStore() = default;

    int GetInt(const std::string& key, int defaultValue) { return ReadInt(key, defaultValue); }
    int GetInt(const std::string& key) { return ReadInt(key, 0); }
    void SetInt(const std::string& key, int value) { WriteInt(key, value); }
    // Empty when absent.
    std::string GetString(const std::string& key) { return ReadString(key); }
    void SetString(const std::string& key, const std::string& value) { WriteString(key, value); }
    bool HasKey(const std::string& key) { return Contains(key); }
    void DeleteKey(const std::string& key) { Remove(key); }

protected:
    virtual int ReadInt(const std::string& key, int defaultValue) = 0;
    virtual void WriteInt(const std::string& key, int value) = 0;
    virtual std::string ReadString(const std::string& key) = 0;
    virtual void WriteString(const std::string& key, const std::string& value) = 0;
    virtual bool Contains(const std::string& key) = 0;
    virtual void Remove(const std::string& key) = 0;

    // The one warning for a key read as the kind it does not hold.
    static void WarnWrongKind(const std::string& storeName, const std::string& key, const char* wanted,
                              const char* held);
};
