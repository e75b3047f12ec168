#include "platform/services/Localization.hpp"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <set>

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "platform/core/AppContext.hpp"
#include "platform/core/DataObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/TextFile.hpp"

namespace {

struct Table {
    std::string language;
    std::filesystem::path file;
    std::map<std::string, std::string, std::less<>> texts;
    // Keys already reported, so a text read every frame logs once, not every frame.
    std::set<std::string, std::less<>> reportedMissing;
    std::set<std::string, std::less<>> reportedBadFormat;
    std::set<std::string, std::less<>> asked;
};

Table& Current() { return AppContext::Current().Get<Table>(); }

struct Remembered {
    std::filesystem::path folder;
    std::function<bool(std::string_view)> drawable;
    std::map<std::string, std::string, std::less<>> ownNames;
    Event changed;
};

Remembered& Last() { return AppContext::Current().Get<Remembered>(); }

// "fr_CA" -> {"fr-ca", "fr"}: the full tag first, then its language part. Anything
// that is not letters and hyphens is no language (and must never become a path).
std::vector<std::string> Candidates(const std::string& tag) {
    std::string normal;
    for (char c : tag) {
        if (c == '_') c = '-';
        if (c == '.' || c == '@') break; // "en_US.UTF-8", "de_DE@euro"
        if (!std::isalpha(static_cast<unsigned char>(c)) && c != '-') return {};
        normal += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    }
    if (normal.empty()) return {};
    std::vector<std::string> out{normal};
    const auto dash = normal.find('-');
    if (dash != std::string::npos && dash > 0) out.push_back(normal.substr(0, dash));
    return out;
}

std::optional<std::string> FirstWithFile(const std::filesystem::path& folder, const std::string& tag) {
    for (const auto& candidate : Candidates(tag)) {
        std::error_code error;
        if (std::filesystem::is_regular_file(folder / (candidate + ".json"), error)) return candidate;
    }
    return std::nullopt;
}

std::string ChooseLanguage(const std::filesystem::path& folder, const std::string& explicitLanguage,
                           const std::vector<std::string>& preferred) {
    if (!explicitLanguage.empty()) {
        if (auto found = FirstWithFile(folder, explicitLanguage)) return *found;
        Log::Warning("no locale file for the language '" + explicitLanguage + "' in '" + folder.string() +
                     "'; using the system's language");
    }
    for (const auto& tag : preferred) {
        if (auto found = FirstWithFile(folder, tag)) return *found;
    }
    return Localization::FallbackLanguage;
}

// A key or text for a message: quoted and cut short, so a huge value stays readable.
std::string Quoted(const std::string& text) {
    return "'" + (text.size() > DataObject::MaxExcerpt ? text.substr(0, DataObject::MaxExcerpt) + "..." : text) + "'";
}

// "<file>: <problem>" from the readers, in this file's own "locale file '<file>'" style.
std::string LocaleProblem(const std::filesystem::path& file, const std::string& message) {
    const std::string name = file.string();
    const std::string rest = message.compare(0, name.size(), name) == 0 ? message.substr(name.size()) : ": " + message;
    return "locale file '" + name + "'" + rest;
}

// Why a text cannot be formatted safely, or empty. Texts take only the positional
// placeholders {0} to {9} (and {{ and }} for braces): a width, a precision or a named
// field in a translation could make the formatter allocate without bound.
std::string PlaceholderProblem(const std::string& text) {
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if ((c == '{' || c == '}') && i + 1 < text.size() && text[i + 1] == c) {
            ++i;
            continue;
        }
        if (c == '}') return "has a '}' that closes no placeholder";
        if (c != '{') continue;
        const bool positional = i + 2 < text.size() && text[i + 1] >= '0' && text[i + 1] <= '9' && text[i + 2] == '}';
        if (!positional) return "has a placeholder other than {0} to {9} at position " + std::to_string(i);
        i += 2;
    }
    return {};
}

// Reads one locale file into the table; false (with the error logged) when the file
// cannot be read or is not a JSON object. Non-text values are skipped with an error;
// texts with unusable placeholders are kept, logged once here and shown raw.
bool ReadFile(const std::filesystem::path& file, Table& table) {
    // A few dozen texts: anything near this is not a locale file.
    constexpr std::uintmax_t MaxBytes = 1 << 20;
    std::error_code sizeError;
    if (const auto bytes = std::filesystem::file_size(file, sizeError); !sizeError && bytes > MaxBytes) {
        Log::Error("locale file '" + file.string() + "' is " + std::to_string(bytes) + " bytes, more than the " +
                   std::to_string(MaxBytes) + " a locale file may have");
        return false;
    }
    std::string error;
    const auto text = TextFile::Read(file.string(), MaxBytes, error);
    if (!text) {
        Log::Error(LocaleProblem(file, error));
        return false;
    }
    nlohmann::json root;
    try {
        root = DataObject::Parse(*text, file.string());
    } catch (const DataError& e) {
        Log::Error(LocaleProblem(file, e.what()));
        return false;
    }
    if (!root.is_object()) {
        Log::Error("locale file '" + file.string() + "' must hold one object of key -> text, not " +
                   std::string(root.type_name()));
        return false;
    }
    for (const auto& [key, value] : root.items()) {
        const std::string where = "locale file '" + file.string() + "': the value of " + Quoted(key);
        if (!value.is_string()) {
            Log::Error(where + " is " + std::string(value.type_name()) + ", not a text; the key is shown instead");
            continue;
        }
        const std::string& text = value.get_ref<const std::string&>();
        if (text.empty()) {
            // An empty label reads as a fault on screen; the key at least says what is missing.
            Log::Error("locale file '" + file.string() + "': the text of " + Quoted(key) +
                       " is empty; the key is shown instead");
            continue;
        }
        if (const std::string problem = PlaceholderProblem(text); !problem.empty()) {
            Log::Error(where + " (" + Quoted(text) + ") " + problem + "; it is shown unformatted");
            table.reportedBadFormat.emplace(key);
        }
        table.texts.emplace(key, text);
    }
    return true;
}

} // namespace

const std::string& Localization::Load(const std::filesystem::path& localeFolder, const std::string& explicitLanguage) {
    return Load(localeFolder, explicitLanguage, SystemPreferredLanguages());
}

const std::string& Localization::Load(const std::filesystem::path& localeFolder, const std::string& explicitLanguage,
                                      const std::vector<std::string>& preferredLanguages) {
    if (Last().folder != localeFolder) Last().ownNames.clear();
    Last().folder = localeFolder;
    // The check belongs to the renderer of the run that gave it; a new load waits for its own.
    Last().drawable = nullptr;
    Table table;
    table.language = ChooseLanguage(localeFolder, explicitLanguage, preferredLanguages);
    table.file = localeFolder / (table.language + ".json");
    if (!ReadFile(table.file, table) && table.language != FallbackLanguage) {
        Log::Warning("using English texts instead of '" + table.language + "'");
        table = Table{};
        table.language = FallbackLanguage;
        table.file = localeFolder / (table.language + ".json");
        ReadFile(table.file, table);
    }
    Current() = std::move(table);
    return Current().language;
}

std::vector<std::string> Localization::SystemPreferredLanguages() {
    std::vector<std::string> out;
    SDL_Locale* locales = SDL_GetPreferredLocales();
    if (!locales) return out;
    for (const SDL_Locale* l = locales; l->language; ++l) {
        out.push_back(l->country ? std::string(l->language) + "-" + l->country : std::string(l->language));
    }
    SDL_free(locales);
    return out;
}

const std::string& Localization::KeepDrawable(const std::function<bool(std::string_view)>& drawable) {
    Last().drawable = drawable;
    const Table& table = Current();
    if (table.language == FallbackLanguage) return table.language;
    for (const auto& [key, text] : table.texts) {
        if (drawable(text)) continue;
        Log::Warning("no installed font has the characters of the '" + table.language + "' texts (\"" + text +
                     "\"; install fonts-noto-cjk for Japanese, Chinese and Korean); using English");
        Load(table.file.parent_path(), FallbackLanguage, {});
        Last().drawable = drawable;
        return Current().language;
    }
    return table.language;
}

const std::string& Localization::Language() { return Current().language; }

std::vector<std::string> Localization::Languages() {
    std::vector<std::string> out;
    std::error_code error;
    for (std::filesystem::directory_iterator it(Last().folder, error), end; !error && it != end; it.increment(error)) {
        const std::filesystem::path& file = it->path();
        if (file.extension() != ".json" || !it->is_regular_file(error)) continue;
        const std::string code = file.stem().string();
        // Only names that Load itself would take for a language.
        if (Candidates(code) == std::vector<std::string>{code}) out.push_back(code);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::string Localization::OwnName(const std::string& code) {
    auto& names = Last().ownNames;
    if (const auto found = names.find(code); found != names.end()) return found->second;
    std::string name = code;
    if (const auto language = FirstWithFile(Last().folder, code); language && *language == code) {
        Table table;
        table.file = Last().folder / (code + ".json");
        if (ReadFile(table.file, table)) {
            if (const auto text = table.texts.find("language_name"); text != table.texts.end()) name = text->second;
        }
    }
    names.emplace(code, name);
    return name;
}

const std::string& Localization::Change(const std::string& code) {
    const std::function<bool(std::string_view)> drawable = Last().drawable;
    Load(Last().folder, code, SystemPreferredLanguages());
    if (drawable) KeepDrawable(drawable);
    Last().changed.Invoke();
    return Current().language;
}

Event& Localization::OnLanguageChanged() { return Last().changed; }

const std::filesystem::path& Localization::File() { return Current().file; }

bool Localization::HasKey(std::string_view key) { return Current().texts.contains(key); }

const std::set<std::string, std::less<>>& Localization::KeysAsked() { return Current().asked; }

std::string Localization::Get(std::string_view key) {
    auto& table = Current();
    // Inserted once per key: the frames that ask again allocate nothing.
    if (!table.asked.contains(key)) table.asked.emplace(key);
    auto it = table.texts.find(key);
    if (it != table.texts.end()) return it->second;
    if (table.reportedMissing.emplace(key).second) {
        Log::Warning("locale file '" + table.file.string() + "' has no key '" + std::string(key) +
                     "'; showing the key");
    }
    return std::string(key);
}

std::string Localization::FormatWith(std::string_view key,
                                     const fmt::dynamic_format_arg_store<fmt::format_context>& args) {
    const std::string text = Get(key);
    auto& table = Current();
    // A text refused at load (or after its first failure) is not handed to fmt again.
    if (table.reportedBadFormat.contains(key)) return text;
    try {
        return fmt::vformat(text, args);
    } catch (const fmt::format_error& e) {
        if (table.reportedBadFormat.emplace(key).second) {
            Log::Error("locale file '" + table.file.string() + "': the text of '" + std::string(key) + "' (\"" +
                       text + "\") is not a valid format: " + e.what() + "; showing it unformatted");
        }
        return text;
    }
}
