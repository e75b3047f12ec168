/*
 * Stores the key and its arguments before drawing anything, so a first show, a change of language
 * and Awake all end in the same Refresh.
 */
#include "ui/LocalizedText.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/core/Log.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Text.hpp"

void LocalizedText::SetKey(std::string newKey) { Show(std::move(newKey), {}); }

void LocalizedText::Show(std::string newKey, std::vector<std::string> newArguments) {
    key = std::move(newKey);
    arguments = std::move(newArguments);
    Refresh();
}

void LocalizedText::Refresh() {
    Text* label = Label();
    // With no key set yet, the Text keeps the wording it already has.
    if (!label || key.empty()) return;
    label->SetShrinkToFit(true);
    // Text without arguments skips FormatWith and is shown just as Localization::Get returns it.
    if (arguments.empty()) {
        label->SetText(Localization::Get(key));
        return;
    }
    fmt::dynamic_format_arg_store<fmt::format_context> store;
    for (const std::string& argument : arguments) store.push_back(argument);
    label->SetText(Localization::FormatWith(key, store));
}

void LocalizedText::Awake() {
    if (!Label()) {
        Log::Error("LocalizedText on '" + GetGameObject().Name() + "' needs a Text on the same object");
        return;
    }
    Refresh();
}

Text* LocalizedText::Label() { return GetGameObject().GetComponent<Text>(); }
