/*
 * Joins the localised word and the number afresh on each call, without caching the result.
 */
#include "ui/LevelLabel.hpp"

#include <fmt/format.h>

#include "foundation/StringExtensions.hpp"

std::string LevelLabel::Text(int level) { return fmt::format("{0} {1}", StringExtensions::Localize("levels_Level"), level); }
