/*
 * Tests how ad settings are read and checked, from the asset file, from a short list of name=value
 * overrides and from JSON texts that must be refused. Overrides change a settings object passed
 * in, and report failure through the return value and an error text. For a refused file,
 * DataFileError hands back the message, which must name both the file and the field.
 */
#include <gtest/gtest.h>

#include "platform/core/Assets.hpp"
#include "platform/services/AdsSettingsFile.hpp"
#include "support/DataFileError.hpp"

namespace {

TEST(AdsSettingsFileTest, TheAssetsFileLoads) {
    // The values below are those of the asset file itself, so changing them there means changing
    // them here.
    const AdsSdkSettings settings = AdsSettingsFile::Load(Assets::Path(AdsSettingsFile::FileName));
    EXPECT_EQ(settings.fillRate, 1.0);
    EXPECT_EQ(settings.closableAfter, 5.0);
    EXPECT_FALSE(settings.networks.empty());
}

TEST(AdsSettingsFileTest, OverridesChangeOnlyTheNamedValues) {
    AdsSdkSettings settings;
    std::string error;
    // The list uses its own short names, "length" and "fill", where the JSON file has videoLength
    // and fillRate.
    ASSERT_TRUE(AdsSettingsFile::ApplyOverrides("length=8,fill=0.25", settings, error)) << error;
    EXPECT_EQ(settings.fillRate, 0.25);
    EXPECT_EQ(settings.videoLength, 8.0);
    // Compared with a fresh object rather than a number, so the check holds if the default
    // changes.
    EXPECT_EQ(settings.loadDelay, AdsSdkSettings{}.loadDelay);
    ASSERT_TRUE(AdsSettingsFile::ApplyOverrides("", settings, error));
    EXPECT_EQ(settings.fillRate, 0.25);
}

TEST(AdsSettingsFileTest, ABadOverrideListChangesNothing) {
    AdsSdkSettings settings;
    std::string error;
    // fill=0 is acceptable and comes first; the list must be checked to its end before anything is
    // written to the settings.
    EXPECT_FALSE(AdsSettingsFile::ApplyOverrides("fill=0,delay=-1", settings, error));
    EXPECT_EQ(error, "delay must be from 0 to 600 seconds, got -1");
    EXPECT_EQ(settings.fillRate, 1.0) << "the good item before the bad one is not applied either";
}

struct BadFileCase {
    const char* name;
    const char* json;
    // A part of the expected message, so the rest of the wording can change without breaking the
    // case.
    const char* mentions;
};

class BadAdsSettingsFileTest : public ::testing::TestWithParam<BadFileCase> {};

TEST_P(BadAdsSettingsFileTest, IsRefusedNamingTheFileAndTheField) {
    const TempDir dir;
    std::string path;
    const auto message = DataFileError(dir, "ads.json", GetParam().json, AdsSettingsFile::Load, path);
    ASSERT_TRUE(message) << "accepted";
    EXPECT_NE(message->find(path), std::string::npos) << *message;
    EXPECT_NE(message->find(GetParam().mentions), std::string::npos) << *message;
}

// In all but the last case a known field holds a bad value; 1e30 is a valid JSON number, but out
// of range. The last uses the override name "fill", which the file does not accept.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadAdsSettingsFileTest,
    ::testing::Values(BadFileCase{"FillAboveOne", R"({"fillRate": 1.5})", "'fillRate': must be a number from 0"},
                      BadFileCase{"NegativeDelay", R"({"loadDelay": -1})", "'loadDelay'"},
                      BadFileCase{"HugeLength", R"({"videoLength": 1e30})", "'videoLength'"},
                      BadFileCase{"LengthAsText", R"({"videoLength": "15"})", "'videoLength': must be a number"},
                      BadFileCase{"NoNetworks", R"({"networks": []})", "'networks': must list 1 to 16"},
                      BadFileCase{"EmptyNetworkName", R"({"networks": [""]})", "'networks'"},
                      BadFileCase{"UnknownField", R"({"fill": 1})", "'fill': is not a known field"}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
