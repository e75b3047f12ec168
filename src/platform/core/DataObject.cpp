#include "platform/core/DataObject.hpp"

#include <fstream>

namespace {
const nlohmann::json nullJson;
}

DataObject::DataObject(const nlohmann::json& json, std::string fileName, std::string entryName)
    : value(&json), file(std::move(fileName)), entry(std::move(entryName)) {
    if (!json.is_object()) throw DataError(file + ": " + entry + ": must be a JSON object");
}

nlohmann::json DataObject::LoadFile(const std::string& path) {
    std::ifstream in(path);
    if (!in) throw DataError(path + ": cannot be opened (missing or unreadable)");
    try {
        return nlohmann::json::parse(in);
    } catch (const nlohmann::json::parse_error& e) {
        throw DataError(path + ": malformed JSON: " + e.what());
    }
}

void DataObject::Fail(const std::string& field, const std::string& problem) const {
    throw DataError(file + ": " + entry + (field.empty() ? "" : ": field '" + field + "'") + ": " + problem);
}

bool DataObject::Has(const std::string& field) const { return value->contains(field); }

const nlohmann::json& DataObject::Field(const std::string& field, bool required) {
    read.insert(field);
    auto it = value->find(field);
    if (it == value->end()) {
        if (required) Fail(field, "is missing");
        return nullJson;
    }
    return *it;
}

float DataObject::Number(const std::string& field, float fallback) {
    const auto& j = Field(field, false);
    if (j.is_null()) return fallback;
    if (!j.is_number()) Fail(field, "must be a number, got " + j.dump());
    return j.get<float>();
}

float DataObject::RequireNumber(const std::string& field) {
    Field(field, true);
    return Number(field, 0.0f);
}

int DataObject::Int(const std::string& field, int fallback) {
    const auto& j = Field(field, false);
    if (j.is_null()) return fallback;
    if (!j.is_number_integer()) Fail(field, "must be a whole number, got " + j.dump());
    return j.get<int>();
}

int DataObject::RequireInt(const std::string& field) {
    Field(field, true);
    return Int(field, 0);
}

bool DataObject::Bool(const std::string& field, bool fallback) {
    const auto& j = Field(field, false);
    if (j.is_null()) return fallback;
    if (!j.is_boolean()) Fail(field, "must be true or false, got " + j.dump());
    return j.get<bool>();
}

std::string DataObject::String(const std::string& field, const std::string& fallback) {
    const auto& j = Field(field, false);
    if (j.is_null()) return fallback;
    if (!j.is_string()) Fail(field, "must be a string, got " + j.dump());
    return j.get<std::string>();
}

std::string DataObject::RequireString(const std::string& field) {
    Field(field, true);
    return String(field, "");
}

std::vector<std::string> DataObject::StringList(const std::string& field) {
    const auto& j = Field(field, true);
    if (!j.is_array()) Fail(field, "must be a list of strings");
    std::vector<std::string> out;
    for (const auto& e : j) {
        if (!e.is_string()) Fail(field, "must be a list of strings, found " + e.dump());
        out.push_back(e.get<std::string>());
    }
    return out;
}

DataObject DataObject::Object(const std::string& field) {
    const auto& j = Field(field, true);
    if (!j.is_object()) Fail(field, "must be an object");
    return DataObject(j, file, entry.empty() ? field : entry + "." + field);
}

std::vector<DataObject> DataObject::ObjectList(const std::string& field) {
    const auto& j = Field(field, true);
    if (!j.is_array()) Fail(field, "must be a list");
    std::vector<DataObject> out;
    for (std::size_t i = 0; i < j.size(); ++i) {
        const std::string name = field + "[" + std::to_string(i) + "]";
        if (!j[i].is_object()) Fail(field, "entry " + std::to_string(i) + " must be an object");
        out.emplace_back(j[i], file, entry.empty() ? name : entry + "." + name);
    }
    return out;
}

const nlohmann::json& DataObject::Raw(const std::string& field) { return Field(field, true); }

void DataObject::CheckPositive(const std::string& field, float v) const {
    if (!(v > 0.0f)) Fail(field, "must be positive, got " + std::to_string(v));
}

void DataObject::CheckNonNegative(const std::string& field, float v) const {
    if (!(v >= 0.0f)) Fail(field, "must not be negative, got " + std::to_string(v));
}

void DataObject::CheckUnit(const std::string& field, float v) const {
    if (!(v >= 0.0f && v <= 1.0f)) Fail(field, "must be a chance between 0 and 1, got " + std::to_string(v));
}

void DataObject::Finish() const {
    for (auto it = value->begin(); it != value->end(); ++it) {
        if (!read.count(it.key())) Fail(it.key(), "is not a known field");
    }
}
