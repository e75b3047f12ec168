#pragma once

#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/core/DataError.hpp"

// Read access to one JSON object of a data file that reports every problem as a
// DataError naming "<file>: <entry>: field '<name>': <problem>". Every field read is
// remembered, so Finish() can reject fields nobody knows (usually typos).
//
// Every number is read with the range it may take: NaN, infinity, values too large for
// the field's type and values outside the range are refused, never wrapped or rounded
// into something else. Messages quote at most a short excerpt of a bad value.
class DataObject {
public:
    // Inclusive bounds of a number field.
    struct Range {
        double min;
        double max;
    };
    struct IntRange {
        std::int64_t min;
        std::int64_t max;
    };
    // Data files are a few kilobytes; anything far larger is not one of ours.
    static constexpr std::uintmax_t MaxFileBytes = 4 * 1024 * 1024;
    // Our files nest four levels deep; a deeper value is refused while it is parsed.
    static constexpr int MaxDepth = 16;
    static constexpr std::size_t MaxExcerpt = 60;

    DataObject(const nlohmann::json& value, std::string file, std::string entry);

    // Parses a whole file; a missing, oversized, non-regular or malformed file is a
    // DataError naming it.
    static nlohmann::json LoadFile(const std::string& path);
    // Parses text that came from `name` under the same rules.
    static nlohmann::json Parse(const std::string& text, const std::string& name);
    // A bounded one-line rendering of a value for messages.
    static std::string Excerpt(const nlohmann::json& value);

    bool Has(const std::string& field) const;
    float Number(const std::string& field, float fallback, Range range);
    float RequireNumber(const std::string& field, Range range);
    int Int(const std::string& field, int fallback, IntRange range);
    int RequireInt(const std::string& field, IntRange range);
    bool Bool(const std::string& field, bool fallback);
    std::string String(const std::string& field, const std::string& fallback);
    std::string RequireString(const std::string& field);
    // A path below the assets folder: relative, no "..", no empty parts.
    std::string RequireAssetPath(const std::string& field);
    std::vector<std::string> StringList(const std::string& field);
    std::vector<std::string> AssetPathList(const std::string& field);
    DataObject Object(const std::string& field);
    // The elements of an array of objects, each named "<field>[i]" in messages.
    std::vector<DataObject> ObjectList(const std::string& field);
    const nlohmann::json& Raw(const std::string& field);

    // A number of a raw element (a point, a colour component) checked like a field.
    float NumberIn(const std::string& field, const nlohmann::json& element, Range range) const;

    // Fails if the object has a field that was never read.
    void Finish() const;

    [[noreturn]] void Fail(const std::string& field, const std::string& problem) const;
    const std::string& File() const { return file; }
    const std::string& Entry() const { return entry; }
    void SetEntry(std::string value) { entry = std::move(value); }

private:
    const nlohmann::json& Field(const std::string& field, bool required);
    void CheckAssetPath(const std::string& field, const std::string& text) const;
    std::int64_t WholeNumberIn(const std::string& field, const nlohmann::json& element, IntRange range) const;

    const nlohmann::json* value;
    std::string file;
    std::string entry;
    std::set<std::string> read;
};
