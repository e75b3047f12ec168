/*
 * Looks up a key in Localization and writes the result to the Text beside it.
 */
#include "platform/ui/LocalizedText.hpp"

#include "platform/core/GameObject.hpp"
#include "platform/services/Localization.hpp"
#include "platform/ui/Text.hpp"

void LocalizedText::SetKey(std::string value) {
    key = std::move(value);
    if (subscribed) Refresh();
}

void LocalizedText::OnEnable() {
    Localization::OnLanguageChanged().Subscribe(this, &LocalizedText::Refresh);
    subscribed = true;
    // Language changes go unheard while disabled, so the text is looked up afresh on enabling.
    Refresh();
}

void LocalizedText::OnDisable() {
    Localization::OnLanguageChanged().Unsubscribe(this, &LocalizedText::Refresh);
    subscribed = false;
}

void LocalizedText::Refresh() {
    if (key.empty()) return;
    if (Text* text = GetComponent<Text>()) text->SetText(Localization::Get(key));
}
