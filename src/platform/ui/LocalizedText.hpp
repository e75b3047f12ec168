#pragma once

#include <string>

#include "platform/core/Component.hpp"

class Text;

// Keeps the Text on its object showing the text of a localisation key: set when the
// object is enabled and again whenever the language changes while it is, so a language
// chosen in the game shows at once on every label built with a fixed key.
class LocalizedText : public Component {
public:
    const std::string& Key() const { return key; }
    // Shows the key's text at once when the component is already enabled.
    void SetKey(std::string value);

    void OnEnable() override;
    void OnDisable() override;

private:
    void Refresh();

    std::string key;
    bool subscribed = false;
};
