#pragma once

#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/args.h>
#include <fmt/format.h>

#include "platform/core/Event.hpp"

// The texts of the game by key, in the player's language, from
// <localeFolder>/<lang>.json (one flat object of key -> text per language).
//
// The language is the explicit choice (--lang) when its file exists, else the first
// of the system's preferred languages that has a file, else English. A file that is
// not valid JSON logs an error naming the file and the position and English is used.
// A missing key logs a warning once and shows the key itself; a text whose format is
// bad logs an error once and is shown raw. Nothing here throws. Main thread only.
class Localization {
public:
    static constexpr const char* FallbackLanguage = "en";

    // Chooses the language (asking the system for its preferred ones) and loads it.
    // Returns the language used.
    static const std::string& Load(const std::filesystem::path& localeFolder, const std::string& explicitLanguage);
    // The same with the system's preferred languages given, as "fr", "fr_CA" or "pt-BR".
    static const std::string& Load(const std::filesystem::path& localeFolder, const std::string& explicitLanguage,
                                   const std::vector<std::string>& preferredLanguages);
    // The system's preferred languages, most preferred first.
    static std::vector<std::string> SystemPreferredLanguages();

    // When some text of the language cannot be drawn (no installed font has its
    // characters, by `drawable`), warns naming the language and loads English instead, so
    // the player reads words rather than boxes. Returns the language used.
    static const std::string& KeepDrawable(const std::function<bool(std::string_view)>& drawable);

    // Every language with a file in the folder last loaded from, by code, sorted.
    static std::vector<std::string> Languages();
    // The language's name in that language (its file's "language_name"), or the code
    // when its file has none.
    static std::string OwnName(const std::string& code);
    // Switches to another language while the game runs: loads it as Load would with it
    // as the explicit choice (from the folder last loaded from), keeps it drawable with
    // the check KeepDrawable was last given, then raises OnLanguageChanged so labels
    // show their texts again. Returns the language used.
    static const std::string& Change(const std::string& code);
    static Event& OnLanguageChanged();

    static const std::string& Language();
    // The file the texts came from (empty when none could be loaded).
    static const std::filesystem::path& File();
    static bool HasKey(std::string_view key);

    // The text of the key, or the key itself when the language has no such key.
    static std::string Get(std::string_view key);
    // Every key asked for (found or not) since the language was loaded: what the game
    // has shown, for checking that every text of a locale file is used and fits.
    static const std::set<std::string, std::less<>>& KeysAsked();

    // The text of the key with {0}, {1}... replaced by the arguments in order.
    template <class... Args>
    static std::string Format(std::string_view key, const Args&... args) {
        fmt::dynamic_format_arg_store<fmt::format_context> store;
        (store.push_back(args), ...);
        return FormatWith(key, store);
    }
    static std::string FormatWith(std::string_view key, const fmt::dynamic_format_arg_store<fmt::format_context>& args);
};
