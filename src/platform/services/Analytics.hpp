#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/services/AnalyticsEvent.hpp"
#include "platform/services/AnalyticsSink.hpp"

// The analytics service the game reports to: an event name with named parameters,
// stamped with the game time, the frame and this run's session id, handed to every
// installed sink. Starts with one MemoryAnalyticsSink until the app installs its own
// (a file under the data folder, plus a memory sink for the headless report).
// Main thread only.
class Analytics {
public:
    static void Report(const std::string& name, const AnalyticsParameters& parameters = {});

    // Replaces every sink by this one (none: events are dropped).
    static void Install(std::unique_ptr<AnalyticsSink> sink);
    // Adds a sink made from the arguments, beside the installed ones.
    template <class T, class... Args>
    static T& AddSink(Args&&... args) {
        auto sink = std::make_unique<T>(std::forward<Args>(args)...);
        T& added = *sink;
        Sinks().push_back(std::move(sink));
        return added;
    }
    // The first installed sink of type T, or null.
    template <class T>
    static T* FindSink() {
        for (const auto& sink : Sinks()) {
            if (auto* found = dynamic_cast<T*>(sink.get())) return found;
        }
        return nullptr;
    }

    // Called at every report for the event's context; none: an empty context.
    static void SetContextProvider(std::function<AnalyticsParameters()> provider);

    // A random id made at the first report of the run.
    static const std::string& SessionId();
    // Begins a new session with a new id.
    static void StartSession();

private:
    static std::vector<std::unique_ptr<AnalyticsSink>>& Sinks();
};
