#pragma once

#include <string>
#include <vector>

#include <fmt/format.h>

#include "platform/core/Component.hpp"

class Text;

// A label that shows a localisation key: its plain text, or its format with numbers in
// {0}, {1}... (written in decimal). It keeps the key, so the label can be shown again
// in another language and every label can be checked in every language, and it turns
// on its Text's shrink-to-fit, so a long translation stays inside the label's box.
// Needs a Text on the same object.
class LocalizedText : public Component {
public:
    // Shows the key's text.
    void SetKey(std::string key);
    // Shows the key's format with these arguments.
    template <class... Args>
    void SetFormat(std::string key, const Args&... args) {
        std::vector<std::string> values;
        (values.push_back(fmt::to_string(args)), ...);
        Show(std::move(key), std::move(values));
    }

    const std::string& Key() const { return key; }
    const std::vector<std::string>& Arguments() const { return arguments; }
    // Shows the key again, in the present language.
    void Refresh();

    void Awake() override;

private:
    void Show(std::string newKey, std::vector<std::string> newArguments);
    Text* Label();

    std::string key;
    std::vector<std::string> arguments;
};
