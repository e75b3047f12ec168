#pragma once

#include <vector>

#include "ui/popups/SettingsRow.hpp"

// The settings popup's rows, top to bottom: each setting is one declaration here.
class SettingsRows {
public:
    static std::vector<SettingsRow> All();
    // The language after the present one among the shipped ones, chosen, stored and
    // shown at once.
    static void NextLanguage();
};
