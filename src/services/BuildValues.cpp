/*
 * Reads the build settings from a JSON file and checks them field by field. Shared runs Load once
 * on the assets' file and then hands out the same object.
 */
#include "services/BuildValues.hpp"

#include <algorithm>
#include <mutex>

#include "platform/core/Assets.hpp"
#include "platform/core/DataObject.hpp"

namespace {

// The message in Load spells this number out, so the two must change together.
constexpr std::size_t KeyLength = 48;
constexpr std::size_t MaxTextLength = 200;

// An empty text passes, as no character fails the test; the length check in Load is what rejects
// an empty key.
bool IsLowerHex(const std::string& text) {
    return std::all_of(text.begin(), text.end(), [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); });
}

std::string ShortText(DataObject& root, const std::string& field) {
    std::string text = root.RequireString(field);
    // Length is counted in bytes, so accented text reaches the limit with fewer visible
    // characters.
    if (text.empty() || text.size() > MaxTextLength) {
        root.Fail(field, "must be 1 to " + std::to_string(MaxTextLength) + " characters");
    }
    return text;
}

} // namespace

BuildValues BuildValues::Load(const std::string& path) {
    const nlohmann::json json = DataObject::LoadFile(path);
    DataObject root(json, path, "build settings");
    BuildValues values;
    values.AppName = ShortText(root, "appName");
    values.AdNetworkKey = root.RequireString("adNetworkKey");
    // The message never repeats the key: it is a secret.
    if (values.AdNetworkKey.size() != KeyLength || !IsLowerHex(values.AdNetworkKey)) {
        root.Fail("adNetworkKey", "must be 48 lower-case hexadecimal characters");
    }
    values.DisabledAdNetwork = ShortText(root, "disabledAdNetwork");
    values.PrivacyPolicyUrl = ShortText(root, "privacyPolicyUrl");
    // Opened in the system browser: only a web page, never a file or another scheme.
    if (values.PrivacyPolicyUrl.rfind("https://", 0) != 0 ||
        values.PrivacyPolicyUrl.find_first_of(" \t\r\n\"'<>\\") != std::string::npos) {
        root.Fail("privacyPolicyUrl", "must be an https:// address without spaces or quotes");
    }
    root.Finish();
    return values;
}

const BuildValues& BuildValues::Shared() {
    // Threads that arrive during the first load wait for it. If Load throws, the flag stays unset
    // and the next call tries again.
    static std::once_flag once;
    static BuildValues values;
    std::call_once(once, [] { values = Load(Assets::Path(FileName)); });
    return values;
}
