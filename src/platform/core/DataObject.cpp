/*
 * Reads typed fields out of a parsed JSON object and reports problems as DataError through Fail.
 * Parse bounds the size and depth of the text; the getters then fetch a value with Field, which
 * records the name, and check it before converting. Object and ObjectList return readers that
 * point into the same JSON tree, so the tree must outlive them all. Finish comes last, and on each
 * reader separately, since each records only its own names.
 */
#include "platform/core/DataObject.hpp"

#include <cmath>
#include <filesystem>

#include <fmt/format.h>

#include "platform/core/TextFile.hpp"

namespace {
// Field returns this for an absent optional field, by reference, so it has to outlive the call. An
// explicit null in the data looks the same to the optional getters and also gives the fallback.
const nlohmann::json nullJson;

// The shortest text that reads back as the same double: 0.1 shows as 0.1, where std::to_string
// would give 0.100000.
std::string Shown(double value) { return fmt::format("{}", value); }

// Cutting a text short can split a character in two: the broken bytes are replaced
// rather than failing the message.
std::string Dumped(const nlohmann::json& j) { return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace); }

// A bounded rendering: stops once the text is long enough and below MaxDepth, so a
// huge or deeply nested value costs no more than its first few characters.
void AppendExcerpt(const nlohmann::json& j, std::string& out, int depth) {
    // More than MaxExcerpt, not equal to it: the surplus is what tells Excerpt that the text must
    // be cut.
    if (out.size() > DataObject::MaxExcerpt) return;
    if (j.is_array() || j.is_object()) {
        const bool array = j.is_array();
        out += array ? '[' : '{';
        if (depth >= DataObject::MaxDepth) {
            out += array ? "...]" : "...}";
            return;
        }
        bool first = true;
        for (auto it = j.begin(); it != j.end() && out.size() <= DataObject::MaxExcerpt; ++it) {
            if (!first) out += ", ";
            first = false;
            if (!array) out += Dumped(nlohmann::json(it.key().substr(0, DataObject::MaxExcerpt))) + ": ";
            AppendExcerpt(*it, out, depth + 1);
        }
        out += array ? ']' : '}';
        return;
    }
    if (j.is_string()) {
        // Cut before dumping, so that a very long string is not escaped in full for a short
        // message.
        out += Dumped(nlohmann::json(j.get_ref<const std::string&>().substr(0, DataObject::MaxExcerpt + 1)));
        return;
    }
    out += Dumped(j);
}
} // namespace

DataObject::DataObject(const nlohmann::json& json, std::string fileName, std::string entryName)
    : value(&json), file(std::move(fileName)), entry(std::move(entryName)) {
    // Uses the members, because the parameters have been moved from by now.
    if (!json.is_object()) throw DataError(file + ": " + entry + ": must be a JSON object");
}

nlohmann::json DataObject::LoadFile(const std::string& path) {
    std::string error;
    const auto text = TextFile::Read(path, MaxFileBytes, error);
    if (!text) throw DataError(error);
    return Parse(*text, path);
}

nlohmann::json DataObject::Parse(const std::string& text, const std::string& name) {
    if (text.size() > MaxFileBytes) throw DataError(name + ": is larger than " + std::to_string(MaxFileBytes) + " bytes");
    // Nesting is refused as it is read, so no later walk of the value recurses deeply.
    const auto limitDepth = [&](int depth, nlohmann::json::parse_event_t event, nlohmann::json&) {
        // The parser passes the number of values already open, so the outermost bracket comes with
        // depth 0: 16 levels pass, and the 17th, at depth 16, throws.
        const bool opens = event == nlohmann::json::parse_event_t::object_start ||
                           event == nlohmann::json::parse_event_t::array_start;
        if (opens && depth >= MaxDepth) {
            throw DataError(name + ": nested more than " + std::to_string(MaxDepth) + " levels deep");
        }
        // False would make the parser silently drop the value.
        return true;
    };
    try {
        // A DataError from limitDepth is not a JSON exception, so it passes both handlers with its
        // own message.
        return nlohmann::json::parse(text, limitDepth);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(name + ": malformed JSON: " + e.what());
    } catch (const nlohmann::json::exception& e) {
        // Numbers beyond a double's range (406) and the like: the text is unusable too.
        throw DataError(name + ": unusable JSON: " + e.what());
    }
}

std::string DataObject::Excerpt(const nlohmann::json& j) {
    std::string out;
    AppendExcerpt(j, out, 0);
    // 60 bytes stay whole; 61 or more become the first 60 and three dots.
    if (out.size() > MaxExcerpt) out = out.substr(0, MaxExcerpt) + "...";
    return out;
}

void DataObject::Fail(const std::string& field, const std::string& problem) const {
    // Entry "Player" and field "speed" in a.json give "a.json: Player: field 'speed': is missing";
    // an empty field name leaves its part out.
    throw DataError(file + ": " + entry + (field.empty() ? "" : ": field '" + field + "'") + ": " + problem);
}

bool DataObject::Has(const std::string& field) const { return value->contains(field); }

const nlohmann::json& DataObject::Field(const std::string& field, bool required) {
    // Has does not come through here, so a field that is only tested with Has still makes Finish
    // fail.
    read.insert(field);
    auto it = value->find(field);
    if (it == value->end()) {
        if (required) Fail(field, "is missing");
        return nullJson;
    }
    return *it;
}

float DataObject::NumberIn(const std::string& field, const nlohmann::json& j, Range range) const {
    const std::string wanted = "must be a number from " + Shown(range.min) + " to " + Shown(range.max);
    if (!j.is_number()) Fail(field, wanted + ", got " + Excerpt(j));
    const double v = j.get<double>();
    // Compared as a double, before narrowing to float. NaN would slip through both comparisons,
    // hence the isfinite test.
    if (!std::isfinite(v) || v < range.min || v > range.max) Fail(field, wanted + ", got " + Excerpt(j));
    return static_cast<float>(v);
}

std::int64_t DataObject::WholeNumberIn(const std::string& field, const nlohmann::json& j, IntRange range) const {
    const std::string wanted =
        "must be a whole number from " + std::to_string(range.min) + " to " + std::to_string(range.max);
    // Goes by how the number is written: 3.0 is parsed as a floating-point value and refused,
    // although it is whole.
    if (!j.is_number_integer()) Fail(field, wanted + ", got " + Excerpt(j));
    // Must come before the signed conversion: 18446744073709551615 would turn into -1 there and
    // pass a range from -5 to 5.
    if (j.is_number_unsigned() && j.get<std::uint64_t>() > static_cast<std::uint64_t>(range.max)) {
        Fail(field, wanted + ", got " + Excerpt(j));
    }
    const std::int64_t v = j.get<std::int64_t>();
    if (v < range.min || v > range.max) Fail(field, wanted + ", got " + Excerpt(j));
    return v;
}

float DataObject::Number(const std::string& field, float fallback, Range range) {
    const auto& j = Field(field, false);
    if (j.is_null()) return fallback;
    return NumberIn(field, j, range);
}

float DataObject::RequireNumber(const std::string& field, Range range) {
    return NumberIn(field, Field(field, true), range);
}

int DataObject::Int(const std::string& field, int fallback, IntRange range) {
    const auto& j = Field(field, false);
    if (j.is_null()) return fallback;
    // The bounds are 64-bit, so the cast keeps the value only if the caller's range fits an int.
    return static_cast<int>(WholeNumberIn(field, j, range));
}

int DataObject::RequireInt(const std::string& field, IntRange range) {
    return static_cast<int>(WholeNumberIn(field, Field(field, true), range));
}

bool DataObject::Bool(const std::string& field, bool fallback) {
    const auto& j = Field(field, false);
    if (j.is_null()) return fallback;
    if (!j.is_boolean()) Fail(field, "must be true or false, got " + Excerpt(j));
    return j.get<bool>();
}

std::string DataObject::String(const std::string& field, const std::string& fallback) {
    const auto& j = Field(field, false);
    if (j.is_null()) return fallback;
    if (!j.is_string()) Fail(field, "must be a string, got " + Excerpt(j));
    return j.get<std::string>();
}

std::string DataObject::RequireString(const std::string& field) {
    // Throws if the field is absent, where String alone would return the fallback.
    Field(field, true);
    return String(field, "");
}

std::string DataObject::RequireAssetPath(const std::string& field) {
    std::string text = RequireString(field);
    CheckAssetPath(field, text);
    return text;
}

std::vector<std::string> DataObject::AssetPathList(const std::string& field) {
    std::vector<std::string> paths = StringList(field);
    for (const std::string& path : paths) CheckAssetPath(field, path);
    return paths;
}

// Judges the text alone and does not look at the disk, so a path that passes may still name no
// file.
void DataObject::CheckAssetPath(const std::string& field, const std::string& text) const {
    const std::filesystem::path path(text);
    bool inside = !text.empty() && path.is_relative() && text.find('\\') == std::string::npos &&
                  text.find('\0') == std::string::npos;
    // A trailing slash yields an empty last part, so "art/" is refused. So is "art/../x", although
    // it would stay inside the folder.
    for (const auto& part : path) inside = inside && !part.empty() && part != ".." && part != ".";
    if (!inside) {
        Fail(field, "must be a path inside the assets folder (relative, no '..'), got " + Excerpt(text));
    }
}

std::vector<std::string> DataObject::StringList(const std::string& field) {
    const auto& j = Field(field, true);
    if (!j.is_array()) Fail(field, "must be a list of strings, got " + Excerpt(j));
    std::vector<std::string> out;
    for (const auto& e : j) {
        if (!e.is_string()) Fail(field, "must be a list of strings, found " + Excerpt(e));
        out.push_back(e.get<std::string>());
    }
    return out;
}

DataObject DataObject::Object(const std::string& field) {
    const auto& j = Field(field, true);
    if (!j.is_object()) Fail(field, "must be an object, got " + Excerpt(j));
    return DataObject(j, file, entry.empty() ? field : entry + "." + field);
}

std::vector<DataObject> DataObject::ObjectList(const std::string& field) {
    const auto& j = Field(field, true);
    if (!j.is_array()) Fail(field, "must be a list, got " + Excerpt(j));
    std::vector<DataObject> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string name = field + "[" + std::to_string(i) + "]";
        if (!j[i].is_object()) Fail(field, "entry " + std::to_string(i) + " must be an object, got " + Excerpt(j[i]));
        // With entry "level" and field "waves", the second element is named "level.waves[1]".
        out.emplace_back(j[i], file, entry.empty() ? name : entry + "." + name);
    }
    return out;
}

const nlohmann::json& DataObject::Raw(const std::string& field) { return Field(field, true); }

// Stops at the first unread key, so one call reports one field even if several are unknown.
void DataObject::Finish() const {
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (read.count(it.key())) continue;
        const std::string& key = it.key();
        // The key comes from the file and may be of any length, so it is cut like a quoted value.
        Fail(key.size() > MaxExcerpt ? key.substr(0, MaxExcerpt) + "..." : key, "is not a known field");
    }
}
