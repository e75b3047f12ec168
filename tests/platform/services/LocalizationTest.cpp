/*
 * Tests how the game's texts are chosen, checked and shown. Load picks a language file, from the
 * explicit wish, then the system's list, then English; Get and Format look keys up in it, and a
 * key without a usable text is shown as itself. Most tests write small locale files to a temporary
 * folder and compare the result with the log. The loaded language is shared static state, so tests
 * put English back. The last test runs over the shipped files instead.
 */
#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include "platform/core/Log.hpp"
#include "platform/services/Localization.hpp"
#include "support/TempDir.hpp"
#include "platform/core/SourceAssets.hpp"

namespace {

bool Contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// The environment variable comes first, so the tests can be pointed at another asset folder;
// without it the path set at build time is used.
std::filesystem::path ShippedLocales() {
    const char* env = std::getenv("ROSEFALL_ASSETS");
    return std::filesystem::path(env ? env : ROSEFALL_SOURCE_ASSETS) / "locale";
}

} // namespace

class LocalizationTest : public ::testing::Test {
protected:
    // Only English holds the format texts. The other files have just "levels_Level", so any other
    // key counts as missing there.
    void SetUp() override {
        TempDir::Write(dir / "en.json", R"({"game_Score": "Score: {0}", "levels_Level": "Level", "pair": "{0} {1}",
                                          "second": "{1}", "braces": "{{0}} is {0}"})");
        TempDir::Write(dir / "fr.json", R"({"levels_Level": "Niveau"})");
        TempDir::Write(dir / "de.json", R"({"levels_Level": "Stufe"})");
        TempDir::Write(dir / "es.json", R"({"levels_Level": "Nivel"})");
    }
    // The loaded texts outlive the test, so English is put back while the folder still exists.
    void TearDown() override { Localization::Load(dir.Path(), "en", {}); }

    // Returns the language really in use, which may differ from the one asked for.
    std::string Load(const std::string& explicitLanguage, const std::vector<std::string>& preferred = {}) {
        return Localization::Load(dir.Path(), explicitLanguage, preferred);
    }
    std::string FileOf(const std::string& lang) const { return (dir / (lang + ".json")).string(); }

    TempDir dir;
    LogCapture log;
};

struct LanguageCase {
    const char* name;
    const char* explicitLanguage;
    std::vector<std::string> preferred;
    const char* expected;
    // True where an explicit wish could not be met; falling through the system's list is silent.
    bool warns;
};

class LanguageChoice : public LocalizationTest, public ::testing::WithParamInterface<LanguageCase> {};

// The returned code, the file in use and the number of warnings must all agree with the case.
TEST_P(LanguageChoice, PicksTheFirstLanguageThatHasAFile) {
    const auto& c = GetParam();
    EXPECT_EQ(Load(c.explicitLanguage, c.preferred), c.expected);
    EXPECT_EQ(Localization::File(), dir / (std::string(c.expected) + ".json"));
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), c.warns ? 1u : 0u);
    EXPECT_TRUE(log.Texts(LogLevel::Error).empty());
}

// A region or encoding is cut off to find the language: "fr_CA" and "fr_FR.UTF-8" both give "fr".
// In the walked list "pt-BR" has no file, "es-MX" finds "es", and "fr" is not reached. "../en"
// must not be used as a path, so it is handled like a language without a file.
INSTANTIATE_TEST_SUITE_P(
    Cases, LanguageChoice,
    ::testing::Values(LanguageCase{"ExplicitWins", "fr", {"de"}, "fr", false},
                      LanguageCase{"ExplicitRegionFallsToItsLanguage", "fr_CA", {"de"}, "fr", false},
                      LanguageCase{"ExplicitIsCaseInsensitive", "DE", {}, "de", false},
                      LanguageCase{"ExplicitWithoutFileWarnsAndUsesTheSystem", "it", {"de-DE"}, "de", true},
                      LanguageCase{"SystemListIsWalkedInOrder", "", {"pt-BR", "es-MX", "fr"}, "es", false},
                      LanguageCase{"PosixLocaleNames", "", {"fr_FR.UTF-8"}, "fr", false},
                      LanguageCase{"NothingMatchesGivesEnglish", "", {"ja", "C"}, "en", false},
                      LanguageCase{"NoPreferenceGivesEnglish", "", {}, "en", false},
                      LanguageCase{"PathsAreNoLanguage", "../en", {}, "en", true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, AMissingKeyShowsTheKeyAndWarnsOnce) {
    Load("fr");
    EXPECT_EQ(Localization::Get("levels_Level"), "Niveau");
    EXPECT_EQ(Localization::Get("game_newHigh"), "game_newHigh");
    EXPECT_EQ(Localization::Get("game_newHigh"), "game_newHigh");
    // A missing key drops the arguments too, as there is no text to put them in.
    EXPECT_EQ(Localization::Format("game_Score", 5), "game_Score");
    // Four lookups give two warnings, in the order the keys were first missed.
    EXPECT_EQ(log.Texts(LogLevel::Warning),
              (std::vector<std::string>{"locale file '" + FileOf("fr") + "' has no key 'game_newHigh'; showing the key",
                                        "locale file '" + FileOf("fr") + "' has no key 'game_Score'; showing the key"}));
    // A new language is a new file: its missing keys are reported again.
    Load("de");
    Localization::Get("game_newHigh");
    // The two from French and one from German, although the key is the same.
    EXPECT_EQ(log.Texts(LogLevel::Warning).size(), 3u);
}

TEST_F(LocalizationTest, FormatsReplaceNumberedPlaceholders) {
    Load("en");
    EXPECT_EQ(Localization::Format("game_Score", 1250), "Score: 1250");
    // A looked-up text can itself be an argument, so a translated word can be set into another
    // text.
    EXPECT_EQ(Localization::Format("pair", Localization::Get("levels_Level"), 3), "Level 3");
    EXPECT_EQ(Localization::Format("pair", std::string("a"), 2.5f), "a 2.5");
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(LocalizationTest, ATextWithMorePlaceholdersThanArgumentsIsShownRawAndLogsOnce) {
    Load("en");
    // "{1}" is a valid placeholder and passes the check at load. That it needs a second argument
    // only shows once Format is called with one.
    EXPECT_EQ(Localization::Format("second", 1), "{1}");
    EXPECT_EQ(Localization::Format("second", 2), "{1}");
    // Doubled braces stand for literal ones, so "{{0}}" becomes "{0}" and only the single pair
    // takes the 4.
    EXPECT_EQ(Localization::Format("braces", 4), "{0} is 4");
    const auto errors = log.Texts(LogLevel::Error);
    // Two failed calls for 'second' share one error, and the well-formed 'braces' adds none.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], "locale file '" + FileOf("en") + "': the text of 'second' (\"{1}\")")) << errors[0];
}

// Locale texts are outside input: only {0}..{9} reach the formatter. Each of these is
// refused when the file is read (one error naming the file and key) and shown raw.
struct BadText {
    const char* name;
    const char* text;
    // The part of the error that names the fault, with its position where the case fixes one.
    const char* problem;
};

class UnusablePlaceholder : public LocalizationTest, public ::testing::WithParamInterface<BadText> {};

TEST_P(UnusablePlaceholder, IsRefusedAtLoadAndShownRaw) {
    // The good key beside the bad one shows that a refused text does not cost the rest of the
    // file.
    const nlohmann::json file = {{"levels_Level", "Niveau"}, {"bad", GetParam().text}};
    // Writing through the JSON library escapes the text as needed, so the file itself is well
    // formed and only the placeholder is at fault.
    TempDir::Write(dir / "fr.json", file.dump());
    EXPECT_EQ(Load("fr"), "fr");
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], "locale file '" + FileOf("fr") + "': the value of 'bad'")) << errors[0];
    EXPECT_TRUE(Contains(errors[0], GetParam().problem)) << errors[0];
    // Even with arguments at hand the text comes back unchanged, so it cannot have gone through
    // the formatter.
    EXPECT_EQ(Localization::Format("bad", 7, 8), GetParam().text);
    EXPECT_EQ(Localization::Get("levels_Level"), "Niveau") << "the rest of the file is used";
    // Still the one error from loading: showing the raw text does not report it again.
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

// Positions count from 0, so the brace in "Score: {0" is at 7. The huge widths are valid to a
// formatter and would make it pad the text to almost a billion characters, which is why they are
// stopped at load.
INSTANTIATE_TEST_SUITE_P(
    Texts, UnusablePlaceholder,
    ::testing::Values(BadText{"HugeWidth", "Score: {0:999999999}", "other than {0} to {9} at position 7"},
                      BadText{"HugeFillWidth", "{0:>999999999}", "other than {0} to {9} at position 0"},
                      BadText{"Unclosed", "Score: {0", "other than {0} to {9} at position 7"},
                      BadText{"Automatic", "Score: {}", "other than {0} to {9}"},
                      BadText{"Named", "Hello {name}", "other than {0} to {9}"},
                      BadText{"TwoDigits", "{10}", "other than {0} to {9}"},
                      BadText{"StrayClose", "Score: 0}", "a '}' that closes no placeholder"}),
    [](const auto& info) { return std::string(info.param.name); });

struct BadFile {
    const char* name;
    const char* content;
    const char* problem;
};

class MalformedLocale : public LocalizationTest, public ::testing::WithParamInterface<BadFile> {};

// Unlike a single bad text, a file that cannot be parsed or has the wrong shape is dropped whole,
// and the language changes with it.
TEST_P(MalformedLocale, LogsTheFileAndTheProblemAndFallsBackToEnglish) {
    TempDir::Write(dir / "fr.json", GetParam().content);
    EXPECT_EQ(Load("fr"), "en");
    EXPECT_EQ(Localization::Get("levels_Level"), "Level");
    const auto errors = log.Texts(LogLevel::Error);
    // Falling back to English must not add an error of its own.
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], "locale file '" + FileOf("fr") + "'"));
    EXPECT_TRUE(Contains(errors[0], GetParam().problem)) << errors[0];
}

INSTANTIATE_TEST_SUITE_P(
    Files, MalformedLocale,
    ::testing::Values(BadFile{"TrailingComma", "{\n  \"levels_Level\": \"Niveau\",\n}", "line 3, column 1"},
                      BadFile{"Truncated", "{\"levels_Level\": \"Niv", "line 1, column 22"},
                      BadFile{"Empty", "", "line 1, column 1: syntax error while parsing value - unexpected end of input"},
                      BadFile{"NotAnObject", "[\"Niveau\"]", "must hold one object of key -> text, not array"},
                      BadFile{"NumberBeyondADouble", "{\"levels_Level\": 1e400}", "number overflow"},
                      BadFile{"DeeplyNested", "{\"levels_Level\": [[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[[]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]}",
                              "nested more than 16 levels deep"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(LocalizationTest, AValueThatIsNoTextIsSkippedWithAnError) {
    TempDir::Write(dir / "fr.json", R"({"levels_Level": "Niveau", "game_Score": 12})");
    EXPECT_EQ(Load("fr"), "fr");
    EXPECT_EQ(Localization::Get("levels_Level"), "Niveau");
    // The number is not turned into the text "12"; the key counts as absent, while the language
    // stays French.
    EXPECT_FALSE(Localization::HasKey("game_Score"));
    EXPECT_TRUE(log.Contains(LogLevel::Error, "locale file '" + FileOf("fr") +
                                                  "': the value of 'game_Score' is number, not a text; the key is "
                                                  "shown instead"));
}

TEST_F(LocalizationTest, ABrokenEnglishFileLeavesKeysShowing) {
    TempDir::Write(dir / "en.json", "{oops");
    // There is nothing left to fall back to, so the language is still given as English although no
    // text was loaded.
    EXPECT_EQ(Load(""), "en");
    EXPECT_EQ(Localization::Get("levels_Level"), "levels_Level");
    EXPECT_EQ(log.Texts(LogLevel::Error).size(), 1u);
}

TEST_F(LocalizationTest, AnEmptyTextShowsTheKeyWithAnError) {
    TempDir::Write(dir / "fr.json", R"({"levels_Level": "", "game_play": "Jouer"})");
    EXPECT_EQ(Load("fr"), "fr");
    // The key does exist in the file, but an empty text is treated like a missing one so that the
    // label shows something.
    EXPECT_EQ(Localization::Get("levels_Level"), "levels_Level") << "never an empty label";
    EXPECT_EQ(Localization::Get("game_play"), "Jouer");
    EXPECT_TRUE(log.Contains(LogLevel::Error, "locale file '" + FileOf("fr") +
                                                  "': the text of 'levels_Level' is empty; the key is shown instead"));
}

TEST_F(LocalizationTest, AHugeFileIsRefusedAndEnglishUsed) {
    // The value alone has 1 << 20 = 1048576 characters, and the 20 around it make the 1048596
    // bytes named in the error.
    TempDir::Write(dir / "fr.json", "{\"levels_Level\": \"" + std::string(1 << 20, 'a') + "\"}");
    EXPECT_EQ(Load("fr"), "en");
    const auto errors = log.Texts(LogLevel::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_TRUE(Contains(errors[0], "locale file '" + FileOf("fr") + "' is 1048596 bytes, more than the 1048576"))
        << errors[0];
}

TEST_F(LocalizationTest, ALanguageNoInstalledFontCanDrawFallsBackToEnglish) {
    TempDir::Write(dir / "ja.json", R"({"levels_Level": "レベル"})");
    // Stands in for a font check. In UTF-8 every byte of a character beyond ASCII is 0x80 or more,
    // so one Japanese character is enough to fail. Without the cast, a signed char would make
    // those bytes negative and let them pass.
    const auto latinOnly = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    Load("fr");
    EXPECT_EQ(Localization::KeepDrawable(latinOnly), "fr") << "a drawable language stays";
    Load("ja");
    // KeepDrawable does more than report: it loads English in place of the language that failed,
    // as the next lookup shows.
    EXPECT_EQ(Localization::KeepDrawable(latinOnly), "en");
    EXPECT_EQ(Localization::Get("levels_Level"), "Level");
    const auto warnings = log.Texts(LogLevel::Warning);
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_TRUE(Contains(warnings[0], "no installed font has the characters of the 'ja' texts")) << warnings[0];
}

TEST_F(LocalizationTest, ChangingTheLanguageLoadsItAndTellsTheLabels) {
    Load("en");
    int told = 0;
    // Subscribed after the first load, so the count covers the change alone.
    Localization::OnLanguageChanged().Subscribe([&told] { ++told; });
    EXPECT_EQ(Localization::Change("de"), "de");
    EXPECT_EQ(Localization::Get("levels_Level"), "Stufe");
    EXPECT_EQ(told, 1);
    // The subscriber refers to the local counter and must be removed before that goes out of
    // scope.
    Localization::OnLanguageChanged().Clear();
}

TEST_F(LocalizationTest, AChangeKeepsTheLanguageDrawableWithTheLastCheck) {
    TempDir::Write(dir / "ja.json", R"({"levels_Level": "レベル"})");
    const auto latinOnly = [](std::string_view text) {
        return std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; });
    };
    Load("en");
    // French passes nothing on here but the check itself: English is in use and stays, and Change
    // applies the stored check from now on.
    Localization::KeepDrawable(latinOnly);
    // Japanese has a file and loads, but fails the stored check, so the change ends in English.
    EXPECT_EQ(Localization::Change("ja"), "en");
    EXPECT_EQ(Localization::Change("fr"), "fr") << "the check stays for the next change";
}

TEST_F(LocalizationTest, TheShippedLanguagesAreTheFilesByCodeEachNamedInItself) {
    TempDir::Write(dir / "ru.json", R"({"language_name": "Русский"})");
    TempDir::Write(dir / "notes.txt", "not a language");
    // Neither a file of another type nor one with a region in its name may appear among the
    // languages.
    TempDir::Write(dir / "en_GB.json", "{}");
    Load("en");
    // The list is sorted by code, whatever order the folder gives its files in.
    EXPECT_EQ(Localization::Languages(), (std::vector<std::string>{"de", "en", "es", "fr", "ru"}));
    EXPECT_EQ(Localization::OwnName("ru"), "Русский");
    EXPECT_EQ(Localization::OwnName("fr"), "fr") << "a file without its own name shows its code";
    // No file exists for this code at all, and the code itself is still returned.
    EXPECT_EQ(Localization::OwnName("xx"), "xx");
}

// The shipped files: every language has exactly the keys of English, every text is
// non-empty, and the format keys take their number.
TEST(ShippedLocales, EveryLanguageHasEveryKeyTheGameUses) {
    // Compared as a whole with the keys of each file, so a new key has to be added here and to all
    // six languages at once.
    const std::set<std::string> used = {
        "game_Score",     "game_shakeMagnet", "game_shakeRoses", "game_shakeLife", "game_shakeBlast",
        "levels_Level",   "game_play",        "game_levelCompleted", "game_highScore", "game_newHigh",
        "game_pause",     "game_resume",      "game_menu",       "game_replay",    "game_next",
        "game_continue",  "game_continueFree", "game_noThanks", "levels_failed",   "tutorial_page1", "tutorial_page2",
        "gdpr_question",  "gdpr_agree",       "gdpr_decline",    "game_continueOffer", "game_watchVideo",
        "game_quitQuestion", "game_quit",     "game_stay",
        "gdpr_notice",    "gdpr_privacy",     "gdpr_close",      "gdpr_thanksYes", "gdpr_thanksNo",
        "ads_sponsored",  "ads_nonPersonalised", "ads_rewardIn", "ads_rewardEarned", "ads_closeToCarryOn",
        "language_name",  "settings_title",   "settings_sound",  "settings_soundVolume", "settings_music",
        "settings_musicVolume", "settings_language", "settings_flash", "settings_shake", "settings_reducedMotion",
        "settings_colourBlind",
        "settings_tapToSteer", "settings_keySteerLeft", "settings_keySteerRight", "settings_keyCombo",
        "settings_keyPause", "settings_on", "settings_off", "settings_pressKey", "settings_keyTaken",
        "settings_keyReserved", "settings_back", "screenshot_saved", "screenshot_failed", "settings_gameSpeed",
        "stats_title", "stats_level", "stats_best", "stats_plays", "stats_wins", "stats_roses", "stats_empty",
        "stats_speed", "stats_back", "main_highScoreAt", "game_demo"};
    // Keys whose text takes a number. A key that is in neither this set nor the pairs is taken for
    // plain text below.
    const std::set<std::string> formats = {"game_Score", "game_levelCompleted", "game_highScore", "gdpr_notice",
                                           "ads_rewardIn", "settings_keyReserved", "stats_speed"};
    // {0} the key, {1} the action that has it.
    // {0} the best score, {1} the game speed.
    const std::set<std::string> pairs = {"settings_keyTaken", "main_highScoreAt"};
    LogCapture log;
    for (const char* lang : {"en", "fr", "de", "es", "ru", "ja"}) {
        // Adds the language to any failure message inside the loop.
        SCOPED_TRACE(lang);
        // Stops the test on a fallback, because the checks below would otherwise run on the
        // English file under another language's name.
        ASSERT_EQ(Localization::Load(ShippedLocales(), lang, {}), lang);
        std::ifstream in(Localization::File());
        // Parsed separately from Localization, so that the keys compared are those in the file and
        // not only those that were accepted.
        const auto json = nlohmann::json::parse(in);
        std::set<std::string> keys;
        for (const auto& [key, value] : json.items()) keys.insert(key);
        EXPECT_EQ(keys, used);
        for (const auto& key : used) {
            const std::string text = Localization::Get(key);
            EXPECT_FALSE(text.empty()) << key;
            if (formats.contains(key)) {
                // The digits must appear unbroken, so the text really takes the argument and
                // nothing groups the thousands.
                EXPECT_TRUE(Contains(Localization::Format(key, 98765), "98765")) << key;
            } else if (pairs.contains(key)) {
                const std::string shown = Localization::Format(key, 98765, "Steer");
                // Only the presence of both values is checked, so a translation may put them in
                // either order.
                EXPECT_TRUE(Contains(shown, "98765") && Contains(shown, "Steer")) << key << ": " << shown;
            } else {
                // These keys are checked as plain labels, where a leftover brace would be shown to
                // the player as it stands.
                EXPECT_FALSE(Contains(text, "{")) << key << " is shown as plain text";
            }
        }
    }
    // Covers all six loads and every lookup: not one text was refused, empty or short of an
    // argument.
    EXPECT_TRUE(log.Entries().empty());
    // The loop ends on Japanese, and the language outlives the test, so English is put back for
    // those that follow.
    Localization::Load(ShippedLocales(), "en", {});
}
