#pragma once

#include "platform/services/AnalyticsEvent.hpp"

// Where reported events go. Write is called on the main thread, once per event, and
// must not throw.
class AnalyticsSink {
public:
    virtual ~AnalyticsSink() = default;
    virtual void Write(const AnalyticsEvent& event) = 0;
};
