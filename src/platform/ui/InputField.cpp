/*
 * Edits a line of text while the field is selected and mirrors it into a Text component. Selection
 * or a renewed press goes to Activate(), which starts text input; OnUpdateSelected() then applies
 * keys until EndEdit() stops it. Every change of the value goes through SetText(), which filters,
 * limits the length and raises onValueChanged.
 */
#include "ui/InputField.h"

#include "engine/SceneObject.h"
#include "input/Input.h"
#include "ui/EventSystem.h"
#include "ui/Text.h"
#include "ui/Utf8.h"

namespace tf {

void InputField::Awake() {
    Selectable::Awake();
    if (!textComponent) textComponent = gameObject().GetComponentInChildren<Text>();
}

bool InputField::Accepts(char32_t c, std::size_t position) const {
    if (c < 0x20 || c == 0x7F) return false; // control characters never enter the text
    switch (contentType) {
    case ContentType::Standard:
        return true;
    case ContentType::IntegerNumber:
        // The position counts characters accepted so far, so a minus sign passes only in front:
        // "5-3" becomes "53", while "x-5" becomes "-5".
        return (c >= U'0' && c <= U'9') || (c == U'-' && position == 0);
    case ContentType::Alphanumeric:
        return (c >= U'0' && c <= U'9') || (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    }
    return false;
}

void InputField::SetText(std::string_view text) {
    std::string filtered;
    std::size_t count = 0;
    for (char32_t c : utf8::Decode(text)) {
        // The limit counts code points, not bytes; zero or less means no limit.
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(c, count)) continue;
        utf8::Append(filtered, c);
        ++count;
    }
    // Text that is equal after filtering raises no event.
    if (filtered == value) return;
    value = std::move(filtered);
    onValueChanged.Raise(value);
}

void InputField::Append(std::string_view typed) {
    std::string next = value;
    std::size_t count = utf8::CodepointCount(next);
    for (char32_t c : utf8::Decode(typed)) {
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit)) break;
        if (!Accepts(c, count)) continue;
        utf8::Append(next, c);
        ++count;
    }
    SetText(next);
}

void InputField::OnSelect(BaseEventData& eventData) {
    Activate(eventData.input);
}

// Still selected after Return or Escape: a new press edits again without a new selection.
void InputField::OnPointerDown(PointerEventData& eventData) {
    Selectable::OnPointerDown(eventData);
    if (eventData.eventSystem && eventData.eventSystem->currentSelectedGameObject() == &gameObject())
        Activate(eventData.input);
}

void InputField::Activate(Input* input) {
    // Returning while focused keeps `original` at the text from before the edit, which Escape
    // brings back.
    if (focused || !IsInteractable() || !input) return;
    focused = true;
    original = value;
    textInput = input;
    textInput->StartTextInput();
}

void InputField::OnDeselect(BaseEventData&) {
    EndEdit(false);
}

void InputField::OnUpdateSelected(BaseEventData& eventData) {
    if (!focused || !eventData.input) return;
    const Input& in = *eventData.input;
    if (in.GetKeyDown(SDL_SCANCODE_ESCAPE)) return EndEdit(true);
    if (in.GetKeyDown(SDL_SCANCODE_RETURN) || in.GetKeyDown(SDL_SCANCODE_KP_ENTER)) return EndEdit(false);
    // Removes a whole code point, so a multi-byte character never leaves a broken tail.
    if (in.GetKeyRepeat(SDL_SCANCODE_BACKSPACE) && !value.empty()) {
        std::string shorter = value;
        utf8::PopBack(shorter);
        SetText(shorter);
    }
    if (!in.inputString().empty()) Append(in.inputString());
}

void InputField::EndEdit(bool restore) {
    if (!focused) return;
    // Cleared before any event is raised, so a handler that ends the edit again returns at once
    // and onEndEdit comes once per edit.
    focused = false;
    if (textInput) textInput->StopTextInput();
    textInput = nullptr;
    if (restore) SetText(original);
    onEndEdit.Raise(value);
}

void InputField::OnDisable() {
    Selectable::OnDisable();
    // Keeps the typed text and makes sure text input does not stay on for a disabled field.
    EndEdit(false);
}

void InputField::LateUpdate() {
    Selectable::LateUpdate();
    if (textComponent) {
        // Copied on each call, so text written straight into the component is overwritten; use
        // SetText() instead.
        textComponent->text = value;
        textComponent->caretVisible = focused;
    }
    if (placeholder) placeholder->SetEnabled(value.empty());
}

} // namespace tf
