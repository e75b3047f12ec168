#pragma once

#include <string>

#include "platform/services/AnalyticsEvent.hpp"

// The player's answer to the consent question, as the store keeps it: "result_gdpr"
// nonzero once answered, "result_gdpr_sdk" 1 for agreed and 0 for declined.
class ConsentAnswer {
public:
    enum class Answer { Unanswered, Agreed, Declined };

    static Answer Read();
    static bool IsAnswered() { return Read() != Answer::Unanswered; }
    // Stores an answer: 1 under "result_gdpr", 1 or 0 under "result_gdpr_sdk".
    static void Store(bool agreed);
    // "unanswered", "agreed" or "declined".
    static const char* Name(Answer answer);
    // Every analytics event then records the answer of its moment as context "consent".
    static void InstallAnalyticsContext();
    static AnalyticsParameters AnalyticsContext();
};
