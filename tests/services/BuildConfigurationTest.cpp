/*
 * Checks that the store configurations agree on the shared key, that spoilt build values are
 * refused, and that the build switches work by name. The configuration tests compare the shared
 * instance with an Apple configuration built beside it, and trace the key back to the shared build
 * values. One parameterised test then feeds spoilt JSON texts to the loader and reads the error it
 * gives. The last tests check the real values and turn on the switches of a settings component one
 * after another.
 */
#include <set>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "services/AppleStoreConfig.hpp"
#include "services/BuildConfigurator.hpp"
#include "services/BuildSettings.hpp"
#include "services/BuildValues.hpp"
#include "support/SceneFixture.hpp"
#include "support/DataFileError.hpp"

namespace {

// Both halves are needed: the character search finds nothing wrong with an empty or short string,
// so the length test turns those away. Upper-case digits fail, as they are not in the list.
bool IsAppKey(const std::string& key) {
    return key.size() == 48 && key.find_first_not_of("0123456789abcdef") == std::string::npos;
}

TEST(BuildConfiguratorTest, OneGooglePlayConfigurationForEveryCallerOnEveryThread) {
    // The vector has its full size before a thread starts, so no element moves, and each thread
    // writes its own slot without a lock. The joins below must come before the slots are read.
    std::vector<BuildConfigurator*> seen(8, nullptr);
    std::vector<std::thread> threads;
    for (std::size_t i = 0; i < seen.size(); ++i) {
        threads.emplace_back([&seen, i] { seen[i] = &BuildConfigurator::Instance(); });
    }
    for (auto& thread : threads) thread.join();
    // A set drops equal pointers, so a size of 1 means that all eight slots hold one address.
    // Eight nulls would also give 1; the comparison with seen[0] below rules that out.
    EXPECT_EQ(std::set<BuildConfigurator*>(seen.begin(), seen.end()).size(), 1u);
    BuildConfigurator& configurator = BuildConfigurator::Instance();
    EXPECT_EQ(&configurator, seen[0]);
    EXPECT_EQ(configurator.CurrentBuildType, BuildConfigurator::BuildType::GooglePlay);
    EXPECT_EQ(configurator.Common.PlatformId, "2");
    EXPECT_TRUE(IsAppKey(configurator.Common.AdNetworkKey));
    EXPECT_EQ(configurator.Common.AdNetworkKey, BuildValues::Shared().AdNetworkKey) << "the key is a build setting";
}

TEST(BuildConfiguratorTest, TheAppStoreConfigurationSharesTheKey) {
    const AppleStoreConfig apple;
    EXPECT_EQ(apple.CurrentBuildType, BuildConfigurator::BuildType::AppleStore);
    EXPECT_EQ(apple.Common.PlatformId, "1");
    EXPECT_EQ(apple.Common.AdNetworkKey, BuildConfigurator::Instance().Common.AdNetworkKey);
}

// Meets the key rule, so a case that uses it is refused for its other field and not for the key.
constexpr const char* GoodKey = "336e8b39a234ff05217276fd583d25f3238132c9a15e3e90";

struct BadValuesCase {
    const char* name;
    std::string json;
    const char* mentions;
};

// The arguments are pasted in unescaped, so a quote inside a value must arrive already escaped for
// JSON, and `extra` must begin with its own comma.
std::string ValuesJson(const std::string& key, const std::string& url, const std::string& extra = "") {
    return R"({"appName": "Rosefall", "adNetworkKey": ")" + key + R"(", "disabledAdNetwork": "lantern",)" +
           R"( "privacyPolicyUrl": ")" + url + "\"" + extra + "}";
}

class BadBuildValuesTest : public ::testing::TestWithParam<BadValuesCase> {};

TEST_P(BadBuildValuesTest, IsRefusedNamingTheFieldAndNeverTheKey) {
    const TempDir dir;
    std::string path;
    const auto message = DataFileError(dir, "build.json", GetParam().json, BuildValues::Load, path);
    // The assertion has to stop the test here, since the lines below dereference the message.
    ASSERT_TRUE(message) << "accepted";
    EXPECT_NE(message->find(path), std::string::npos) << *message;
    EXPECT_NE(message->find(GetParam().mentions), std::string::npos) << *message;
    EXPECT_EQ(message->find("0123456789ABCDEF"), std::string::npos) << "the key stays secret: " << *message;
}

// The first key has 48 characters and fails by its case alone; the second fails by its length. In
// QuoteInAddress the C++ escapes leave \" in the text, so the JSON stays well formed and the
// address itself holds the quote. Text that does not parse has no field to name, so that case
// looks for the file name.
INSTANTIATE_TEST_SUITE_P(
    Cases, BadBuildValuesTest,
    ::testing::Values(
        BadValuesCase{"UpperCaseKey", ValuesJson("0123456789ABCDEF0123456789abcdef0123456789abcdef", "https://a.example"),
                      "'adNetworkKey': must be 48 lower-case hexadecimal characters"},
        BadValuesCase{"ShortKey", ValuesJson("0123456789ABCDEF", "https://a.example"), "'adNetworkKey'"},
        BadValuesCase{"FileAddress", ValuesJson(GoodKey, "file:///etc/passwd"), "'privacyPolicyUrl': must be an https://"},
        BadValuesCase{"PlainHttp", ValuesJson(GoodKey, "http://a.example"), "'privacyPolicyUrl'"},
        BadValuesCase{"QuoteInAddress", ValuesJson(GoodKey, "https://a.example/\\\"x"), "'privacyPolicyUrl'"},
        BadValuesCase{"UnknownField", ValuesJson(GoodKey, "https://a.example", R"(, "adKey": 1)"), "'adKey'"},
        BadValuesCase{"MissingKey", R"({"appName": "Rosefall"})", "'adNetworkKey'"},
        BadValuesCase{"NotJson", "{", "build.json"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(BuildValuesTest, TheAssetsFileHoldsAKeyAnHttpsPageAndTheNetworkToSwitchOff) {
    const BuildValues& values = BuildValues::Shared();
    EXPECT_EQ(values.AppName, "Rosefall");
    EXPECT_TRUE(IsAppKey(values.AdNetworkKey));
    // Searching backwards from position 0 can match only at the very start, so this is a "starts
    // with" test.
    EXPECT_EQ(values.PrivacyPolicyUrl.rfind("https://", 0), 0u);
    EXPECT_FALSE(values.DisabledAdNetwork.empty());
}

class BuildSettingsTest : public SceneFixture {};

TEST_F(BuildSettingsTest, EveryNamedSwitchStartsOffAndIsSetByItsName) {
    auto* settings = Create("Settings")->AddComponent<BuildSettings>();
    // The order must match that of Names(), because the loop pairs the two lists by index.
    const std::vector<bool*> switches = {&settings->DeveloperBuild, &settings->ShowFPS, &settings->ForceSwitchBackType,
                                         &settings->StatisticsCollection};
    ASSERT_EQ(BuildSettings::Names().size(), switches.size());
    for (std::size_t i = 0; i < switches.size(); ++i) {
        EXPECT_FALSE(*switches[i]) << BuildSettings::Names()[i];
        EXPECT_TRUE(settings->Set(BuildSettings::Names()[i], true));
        // Earlier switches stay on, so after i = 1 the first two must be true and the last two
        // false. A call that touched a wrong switch would show up here.
        for (std::size_t j = 0; j < switches.size(); ++j) EXPECT_EQ(*switches[j], j <= i) << BuildSettings::Names()[j];
    }
    EXPECT_FALSE(settings->Set("ShowFps", true)) << "names are exact";
}

} // namespace
