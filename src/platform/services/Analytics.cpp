/*
 * Stamps reported events and passes them to the sinks in the order they were installed. The sinks,
 * the session id and the context provider live in the current AppContext, each inside a struct
 * local to its accessor. Report reads all three, so a change to any of them shows from the next
 * report on.
 */
#include "platform/services/Analytics.hpp"

#include "platform/core/AppContext.hpp"
#include "platform/core/Log.hpp"
#include "platform/core/Time.hpp"
#include "platform/services/MemoryAnalyticsSink.hpp"
#include "platform/services/Uuid.hpp"

namespace {
std::string& Session() {
    struct SessionId {
        std::string id;
    };
    return AppContext::Current().Get<SessionId>().id;
}

std::function<AnalyticsParameters()>& ContextProvider() {
    struct Provider {
        std::function<AnalyticsParameters()> provider;
    };
    return AppContext::Current().Get<Provider>().provider;
}
} // namespace

std::vector<std::unique_ptr<AnalyticsSink>>& Analytics::Sinks() {
    // Every app starts with a memory sink, which the headless report reads.
    struct Installed {
        // Filled by a lambda because an initializer list can only copy its elements, and a
        // unique_ptr cannot be copied.
        std::vector<std::unique_ptr<AnalyticsSink>> sinks = [] {
            std::vector<std::unique_ptr<AnalyticsSink>> initial;
            initial.push_back(std::make_unique<MemoryAnalyticsSink>());
            return initial;
        }();
    };
    return AppContext::Current().Get<Installed>().sinks;
}

void Analytics::Report(const std::string& name, const AnalyticsParameters& parameters) {
    if (name.empty()) {
        Log::Warning("Analytics: an event without a name was not reported");
        return;
    }
    const auto& provider = ContextProvider();
    // The provider runs once per report, before any sink, so all sinks see the same context.
    const AnalyticsEvent event{name,        parameters, Time::TimeSinceStart(), Time::FrameCount(), SessionId(),
                               provider ? provider() : AnalyticsParameters{}};
    for (const auto& sink : Sinks()) sink->Write(event);
}

void Analytics::SetContextProvider(std::function<AnalyticsParameters()> provider) {
    ContextProvider() = std::move(provider);
}

void Analytics::Install(std::unique_ptr<AnalyticsSink> sink) {
    // Destroys the old sinks: references from AddSink and pointers from FindSink to them are
    // invalid afterwards.
    Sinks().clear();
    if (sink) Sinks().push_back(std::move(sink));
}

const std::string& Analytics::SessionId() {
    if (Session().empty()) Session() = Uuid::NewV4();
    return Session();
}

void Analytics::StartSession() { Session() = Uuid::NewV4(); }
