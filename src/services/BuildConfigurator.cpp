/*
 * Chooses the store configuration at compile time and creates it on first request, under a lock so
 * that two threads cannot both make one.
 */
#include "services/BuildConfigurator.hpp"

#include "services/AppleStoreConfig.hpp"
#include "services/GooglePlayConfig.hpp"

BuildConfigurator& BuildConfigurator::Instance() {
    std::lock_guard guard(_lock);
    if (!instance) instance = createConfigurator();
    return *instance;
}

std::unique_ptr<BuildConfigurator> BuildConfigurator::createConfigurator() {
#if defined(__APPLE__)
    return std::make_unique<AppleStoreConfig>();
#else
    return std::make_unique<GooglePlayConfig>();
#endif
}
