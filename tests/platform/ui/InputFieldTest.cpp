/*
 * Drives a text input field through injected touches, text and key presses, then checks its text,
 * its focus and the strings it reports when an edit ends. The fixture builds an image with a text
 * child, adds the field to the image, and collects the onEndEdit strings in `ended`. Type and Key
 * inject their events and then run a frame. A test has to tap the field before typing, because
 * text that arrives without focus is dropped.
 */
#include "ui/InputField.h"

#include "UiFixture.h"
#include "ui/Button.h"
#include "ui/Text.h"

namespace tf::test {
namespace {

class InputFieldTest : public UiFixture {
protected:
    InputField* fieldPtr = nullptr;
    Text* labelPtr = nullptr;
    std::vector<std::string> ended;

    InputFieldTest() {
        Image& background = ImageBox("field", {0, 0}, {300, 50});
        labelPtr =
            &Box("text", {0, 0}, {280, 40}, &background.gameObject()).gameObject().AddComponent<Text>();
        // Nothing here assigns textComponent, yet the first test expects it to be this label, so
        // the text child has to exist on the object for the field to find.
        fieldPtr = &background.gameObject().AddComponent<InputField>();
        fieldPtr->onEndEdit.Add([this](const std::string& t) { ended.push_back(t); });
    }
    // The engine goes down after this fixture's members; a field still focused then ends its edit.
    ~InputFieldTest() override { fieldPtr->onEndEdit.Clear(); }
    InputField& field() { return *fieldPtr; }
    Text& label() { return *labelPtr; }

    void Tap(glm::vec2 at) {
        Touch(0, TouchPhase::Began, at);
        Touch(0, TouchPhase::Ended, at);
    }
    void Type(std::string_view text) {
        input.InjectText(text);
        Frame();
    }
    void Key(SDL_Scancode key) {
        // Press and release go in before a single frame, so one call stands for one keystroke.
        input.InjectKey(key, true);
        input.InjectKey(key, false);
        Frame();
    }
};

TEST_F(InputFieldTest, TappingFocusesTypingAppendsAndReturnConfirms) {
    EXPECT_EQ(field().textComponent, &label());
    Type("ignored");
    EXPECT_EQ(field().text(), "") << "not focused yet";
    Tap({0, 0});
    EXPECT_TRUE(field().isFocused());
    EXPECT_TRUE(input.textInputActive());
    Type("Hé");
    Type("llo");
    EXPECT_EQ(field().text(), "Héllo");
    EXPECT_EQ(label().text, "Héllo");
    EXPECT_TRUE(label().caretVisible);
    // "Héllo" is five characters in six bytes. Removing four bytes would leave "H" and half of the
    // é.
    for (int i = 0; i < 4; ++i)
        Key(SDL_SCANCODE_BACKSPACE);
    EXPECT_EQ(field().text(), "H") << "backspace removes whole characters";
    Key(SDL_SCANCODE_RETURN);
    EXPECT_FALSE(field().isFocused());
    EXPECT_FALSE(input.textInputActive());
    EXPECT_EQ(ended, (std::vector<std::string>{"H"}));
}

TEST_F(InputFieldTest, LimitAndContentTypeFilterWhatIsTyped) {
    field().characterLimit = 4;
    field().contentType = ContentType::IntegerNumber;
    Tap({0, 0});
    // The letter and the kanji are refused without using up the limit, so "-123" fills the four
    // places and the last 4 is dropped.
    Type("-1a2日34");
    EXPECT_EQ(field().text(), "-123");
    field().contentType = ContentType::Standard;
    field().SetText("日本語テキスト");
    EXPECT_EQ(field().text(), "日本語テ") << "the limit counts characters, not bytes";
}

TEST_F(InputFieldTest, EscapeRestoresAndTappingElsewhereEndsTheEdit) {
    field().SetText("Rider");
    Tap({0, 0});
    Type("X");
    Key(SDL_SCANCODE_ESCAPE);
    EXPECT_EQ(field().text(), "Rider");
    Tap({0, 0});
    Type("s");
    // The button is 200 units above the field, whose box spans y -25 to 25, so the second tap
    // cannot land on the field.
    auto& other = ImageBox("ok", {0, 200}, {100, 50}).gameObject().AddComponent<Button>();
    (void)other;
    Tap({0, 200});
    EXPECT_FALSE(field().isFocused());
    // The restored "Rider" plus the new "s". Checking the last entry alone leaves open whether
    // Escape reports an edit as well.
    EXPECT_EQ(ended.back(), "Riders");
}

} // namespace
} // namespace tf::test
