// The language gate and the settings' language row on the main canvas: the countdown and its one
// auto-close event, the confirm delay, saving the answer, an unknown language name, and texts on
// screen that change with the language at once.
#include "boot/UILanguage.h"
#include "engine/Log.h"
#include "l10n/Localization.h"
#include "screens/menu/UISetting.h"
#include "screens/result/ScreenHarness.h"
#include "ui/Text.h"

#include <algorithm>

namespace Pellam::test {
namespace {

// Drives the language gate and the settings' language row with taps and simulated time, then reads
// back the shown texts, the analytics event names, the player's record and the current language.
// The fixture sets a 3 second auto-close and a 1 second confirm delay before a gate is shown, and
// the waits in the tests are chosen around those two numbers. Showing the gate already uses up
// half a second of the countdown. A tap starts the confirm delay, and the answer is saved when the
// confirm button is tapped.
class LanguageGateTest : public ScreenHarness {
protected:
    LanguageGateTest() {
        player().remoteConfig.TimeAutoCloseAge = 3;
        player().remoteConfig.TimeShowCloseAge = 1;
    }
    // Works before the first showing as well, which the unknown-name test needs to change the list
    // before the tiles are made.
    UILanguage& Gate() { return *UIManager::Instance->GetUI<UILanguage>(); }
    UILanguage& ShowGate() {
        UIManager::Instance->ShowPopup<UILanguage>();
        Seconds(0.5f);
        return Gate();
    }
    // Takes the object's own text or, for a button, that of its child called Text. A missing
    // object or label gives a marker in angle brackets, so a failed comparison shows what was not
    // found. The screen itself must exist.
    std::string TextIn(const char* screen, const char* name) {
        tf::SceneObject* object = Find(name, &Find(screen)->transform());
        if (!object) return "<no " + std::string(name) + ">";
        if (auto* text = object->GetComponent<tf::Text>()) return text->text;
        tf::Transform* label = object->transform().Find("Text");
        return label ? label->gameObject().GetComponent<tf::Text>()->text : "<no text>";
    }
    long Count(std::string_view event) const {
        return std::count(analytics.names.begin(), analytics.names.end(), event);
    }
};

TEST_F(LanguageGateTest, LeftAloneItClosesOnceByItselfAndStaysUnanswered) {
    UILanguage& gate = ShowGate();
    // About 2.5 of the 3 seconds are left after the half second in ShowGate, and the line shows
    // whole seconds rounded down.
    EXPECT_EQ(TextIn("UILanguage", "AutoClose"), "Auto close and show later in 2s");
    EXPECT_FALSE(Find("BtnDone")) << "no confirm before a choice";
    // 0.5 + 3 = 3.5 seconds, past the limit of 3.
    Seconds(3);
    EXPECT_EQ(Count("On_wait_over_time"), 1);
    Seconds(5); // still on screen: the event is not sent again
    EXPECT_EQ(Count("On_wait_over_time"), 1);
    EXPECT_FALSE(gate.waitClose);
    EXPECT_FALSE(player().chooseLang) << "offered again at the next start";
    EXPECT_EQ(tf::Localization::Get().Language(), "en");
}

TEST_F(LanguageGateTest, AChoiceShowsTheConfirmAfterItsDelayAndSavingSwitchesTheTextsAtOnce) {
    UILanguage& gate = ShowGate();
    Tap(LanguageTileName("ru"));
    EXPECT_EQ(Count("On_select_language"), 1);
    EXPECT_FALSE(Find("AutoClose")) << "the countdown line goes once a language is tapped";
    EXPECT_FALSE(Find("BtnDone"));
    // Taken after the tap, so an equal value later means that no time was counted once a language
    // was chosen.
    const float counted = gate.currentTime;
    // Just past the 1 second confirm delay.
    Seconds(1.1f);
    EXPECT_EQ(gate.currentTime, counted) << "a choice stops the countdown";
    ASSERT_TRUE(Find("BtnDone"));
    EXPECT_EQ(TextIn("UILanguage", "Title"), "LANGUAGE");
    Tap("BtnDone");
    EXPECT_EQ(Count("On_save_language"), 1);
    EXPECT_TRUE(player().chooseLang);
    EXPECT_EQ(tf::Localization::Get().Language(), "ru");
    EXPECT_EQ(engine.prefs().GetString(tf::Localization::kPrefsKey), "ru") << "kept for the next start";
    // The texts already on screen are Russian now, without being built again.
    EXPECT_EQ(TextIn("UILanguage", "Title"), "ЯЗЫК");
    EXPECT_EQ(TextIn("UILanguage", "BtnDone"), "ОК");
}

TEST_F(LanguageGateTest, ASwitchWhileTheGateIsUpChangesItsTextsAtOnce) {
    ShowGate();
    ASSERT_TRUE(tf::Localization::Get().SetLanguage("ru")); // no frame in between
    EXPECT_EQ(TextIn("UILanguage", "AutoClose"), "Закроется и покажется позже через 2 с");
    EXPECT_EQ(TextIn("UILanguage", "Title"), "ЯЗЫК");
    // From about 2.5 seconds left to 1.5, so the line goes from 2 to 1 and the running countdown
    // keeps the new language.
    Seconds(1);
    EXPECT_EQ(TextIn("UILanguage", "AutoClose"), "Закроется и покажется позже через 1 с");
    ASSERT_TRUE(tf::Localization::Get().SetLanguage("en"));
    EXPECT_EQ(TextIn("UILanguage", "AutoClose"), "Auto close and show later in 1s");
}

TEST_F(LanguageGateTest, AnUnknownLanguageNameIsSavedAsAnsweredButChangesNothing) {
    Gate().language.listItems[1].Name = "Klingon"; // before the tiles are made on the first showing
    tf::LogCapture log;
    ShowGate();
    Tap(LanguageTileName("Klingon"));
    Seconds(1.1f);
    Tap("BtnDone");
    // The answer counts as given even though the name matched no language, so the gate's question
    // is settled while the texts stay English.
    EXPECT_TRUE(player().chooseLang);
    EXPECT_EQ(tf::Localization::Get().Language(), "en");
    EXPECT_TRUE(log.Contains("no language called 'Klingon'"));
    EXPECT_EQ(Count("On_save_language"), 1);
}

TEST_F(LanguageGateTest, WithForceAutoCloseEachChoiceRestartsTheCountdown) {
    UILanguage& gate = ShowGate();
    gate.ForceAutoClose = true;
    // Brings the count to about 2.5 of 3 seconds, so without a restart the gate would close half a
    // second after the tap.
    Seconds(2);
    Tap(LanguageTileName("de"));
    // currentTime counts up from zero, so a value near zero means that the countdown began again.
    EXPECT_LT(gate.currentTime, 0.1f);
    EXPECT_TRUE(Find("AutoClose")) << "the countdown stays in view";
    // A full 3 seconds from the tap, with a little to spare.
    Seconds(3.2f);
    EXPECT_EQ(Count("On_wait_over_time"), 1);
    // Running out of time does not save the tile that was tapped; that takes the confirm button.
    EXPECT_FALSE(player().chooseLang);
}

TEST_F(LanguageGateTest, TheSettingsLanguageRowSwitchesWhatIsOnScreenAtOnce) {
    UIManager::Instance->ShowPopup<UISetting>();
    Seconds(1);
    EXPECT_EQ(TextIn("UISetting", "Title"), "SETTINGS");
    EXPECT_EQ(TextIn("UISetting", "Language"), "English");
    Tap("BtnNextLanguage");
    EXPECT_EQ(tf::Localization::Get().Language(), "es");
    EXPECT_EQ(TextIn("UISetting", "Title"), "AJUSTES");
    EXPECT_EQ(TextIn("UISetting", "BtnClose"), "CERRAR");
    EXPECT_EQ(TextIn("UISetting", "Quality"), "Calidad alta");
    EXPECT_EQ(TextIn("UISetting", "Language"), "Español");
    Tap("BtnPrevLanguage");
    // The first tap goes from Spanish back to English, the second from English round to Hindi.
    Tap("BtnPrevLanguage"); // before the first comes the last
    EXPECT_EQ(tf::Localization::Get().Language(), "hi");
    EXPECT_EQ(TextIn("UISetting", "Title"), "सेटिंग्स");
    // Forward from the last language wraps to the first, English.
    Tap("BtnNextLanguage");
    EXPECT_EQ(TextIn("UISetting", "Title"), "SETTINGS");
}

} // namespace
} // namespace Pellam::test
