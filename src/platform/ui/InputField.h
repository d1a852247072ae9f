#pragma once
/// InputField: a one-line text entry. Pressing it selects it and starts text input (the on-screen
/// keyboard on phones); typed characters append, Backspace removes the last character, Return
/// confirms, Escape restores the text it had when editing began. Pressing anything else ends the
/// editing; pressing it again after Return or Escape edits again. At most characterLimit characters
/// (codepoints; 0: no limit) are kept. The text shows in textComponent; placeholder is shown while the text
/// is empty.

#include "engine/Event.h"
#include "ui/Selectable.h"

#include <string>

namespace tf {

class Text;

enum class ContentType { Standard, IntegerNumber, Alphanumeric };

class InputField : public Selectable,
                   public ISelectHandler,
                   public IDeselectHandler,
                   public IUpdateSelectedHandler {
public:
    Text* textComponent = nullptr;
    Graphic* placeholder = nullptr;
    int characterLimit = 0;
    ContentType contentType = ContentType::Standard;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return value; }
    /// Replaces the text (limit and content type applied), raising onValueChanged when it changed.
    void SetText(std::string_view text);
    bool isFocused() const { return focused; }

    void OnPointerDown(PointerEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;

protected:
    void Awake() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    void Activate(Input* input);
    bool Accepts(char32_t c, std::size_t position) const;
    void Append(std::string_view typed);
    void EndEdit(bool restore);

    std::string value;
    std::string original;
    bool focused = false;
    Input* textInput = nullptr; ///< who started text input, to stop it again
};

} // namespace tf
