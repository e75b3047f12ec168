/*
 * Keeps the consent answer as two integers in the preferences store and reads them afresh on each
 * call, so a changed answer takes effect at once.
 */
#include "services/ConsentAnswer.hpp"

#include "foundation/PlayerPrefsKeys.hpp"
#include "platform/services/Analytics.hpp"
#include "platform/store/Prefs.hpp"

ConsentAnswer::Answer ConsentAnswer::Read() {
    PrefsStore& store = Prefs::Store();
    // A missing entry reads as 0, so a new player is unanswered whatever the second entry holds.
    if (store.GetInt(PlayerPrefsKeys::result_gdpr, 0) == 0) return Answer::Unanswered;
    // Only a stored 1 is consent: anything else in the store counts as declined.
    return store.GetInt(PlayerPrefsKeys::result_gdpr_sdk, 0) == 1 ? Answer::Agreed : Answer::Declined;
}

void ConsentAnswer::Store(bool agreed) {
    Prefs::Store().SetInt(PlayerPrefsKeys::result_gdpr, 1);
    // Written for a refusal too, so declining after agreeing turns a stored 1 into 0.
    Prefs::Store().SetInt(PlayerPrefsKeys::result_gdpr_sdk, agreed ? 1 : 0);
}

const char* ConsentAnswer::Name(Answer answer) {
    switch (answer) {
    case Answer::Agreed: return "agreed";
    case Answer::Declined: return "declined";
    case Answer::Unanswered: break;
    }
    return "unanswered";
}

AnalyticsParameters ConsentAnswer::AnalyticsContext() { return {{"consent", std::string(Name(Read()))}}; }

void ConsentAnswer::InstallAnalyticsContext() { Analytics::SetContextProvider(AnalyticsContext); }
