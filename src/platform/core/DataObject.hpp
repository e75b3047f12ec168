#pragma once

#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/DataError.hpp"

// Read access to one JSON object of a data file that reports every problem as a
// DataError naming "<file>: <entry>: field '<name>': <problem>". Every field read is
// remembered, so Finish() can reject fields nobody knows (usually typos).
class DataObject {
public:
    DataObject(const nlohmann::json& value, std::string file, std::string entry);

    // Parses a whole file; a missing or malformed file is a DataError naming it.
    static nlohmann::json LoadFile(const std::string& path);

    bool Has(const std::string& field) const;
    float Number(const std::string& field, float fallback);
    float RequireNumber(const std::string& field);
    int Int(const std::string& field, int fallback);
    int RequireInt(const std::string& field);
    bool Bool(const std::string& field, bool fallback);
    std::string String(const std::string& field, const std::string& fallback);
    std::string RequireString(const std::string& field);
    std::vector<std::string> StringList(const std::string& field);
    DataObject Object(const std::string& field);
    // The elements of an array of objects, each named "<field>[i]" in messages.
    std::vector<DataObject> ObjectList(const std::string& field);
    const nlohmann::json& Raw(const std::string& field);

    // Range checks that name the field.
    void CheckPositive(const std::string& field, float value) const;
    void CheckNonNegative(const std::string& field, float value) const;
    void CheckUnit(const std::string& field, float value) const; // 0..1 inclusive

    // Fails if the object has a field that was never read.
    void Finish() const;

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    const std::string& File() const { return file; }
    const std::string& Entry() const { return entry; }
    void SetEntry(std::string value) { entry = std::move(value); }

private:
    const nlohmann::json& Field(const std::string& field, bool required);

    const nlohmann::json* value;
    std::string file;
    std::string entry;
    std::set<std::string> read;
};
