/*
 * Words the shared warning so that each store names itself, the key and both kinds the same way.
 */
#include "platform/store/PrefsStore.hpp"

#include "platform/core/Log.hpp"

void PrefsStore::WarnWrongKind(const std::string& storeName, const std::string& key, const char* wanted,
                               const char* held) {
    Log::Warning("prefs store '" + storeName + "': key '" + key + "' holds " + held + ", not " + wanted +
                 "; reading the default");
}
