#pragma once

#include <vector>

#include "platform/services/AnalyticsSink.hpp"

// Keeps every event in a list: what tests and the headless report read.
class MemoryAnalyticsSink : public AnalyticsSink {
public:
    void Write(const AnalyticsEvent& event) override { events.push_back(event); }
    const std::vector<AnalyticsEvent>& Events() const { return events; }
    void Clear() { events.clear(); }

private:
    std::vector<AnalyticsEvent> events;
};
