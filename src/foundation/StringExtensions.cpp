/*
 * Passes a text lookup straight on to the localization service.
 */
#include "foundation/StringExtensions.hpp"

#include "platform/services/Localization.hpp"

std::string StringExtensions::Localize(std::string_view key) { return Localization::Get(key); }
