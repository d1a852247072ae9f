// The boot's small rules: versions, the reward message and the version label.

#include "boot/AppVersion.h"
#include "boot/BootLayouts.h"
#include "boot/UIInit.h"
#include "boot/UILoadingSplash.h"
#include "boot/VersionInfo.h"
#include "engine/Engine.h"
#include "engine/Log.h"

#include <gtest/gtest.h>

namespace Pellam::test {
namespace {

TEST(SplashTest, TheFirstFrameShowsTheBackdropAndBarAndTheTitleComesNext) {
    tf::Log::SetEcho(false);
    tf::Engine engine({"", TRAILFLIP_SOURCE_DIR "/content", true});
    engine.scenes().Register(kSplashSceneName, BuildSplashScene);
    engine.scenes().LoadScene(kSplashSceneName);
    // The frames are counted: the title must still be inactive after this one and active after the
    // second, so another Frame call before the first check would break the test.
    engine.Frame(1.0f / 60);
    auto* splash = engine.FindObjectOfType<UILoadingSplash>();
    // Both pointers are asserted together because the title is dereferenced right after.
    ASSERT_TRUE(splash && splash->title);
    tf::SceneObject* title = splash->title;
    EXPECT_FALSE(title->activeInHierarchy()) << "the first frame lays out no text";
    EXPECT_NE(engine.Find("Fill"), nullptr);
    engine.Frame(1.0f / 60);
    EXPECT_TRUE(title->activeInHierarchy());
}

// Text that does not parse is recorded as a failure together with the text, and a default version
// is returned so the remaining comparisons still run.
AppVersion V(const char* text) {
    auto parsed = AppVersion::Parse(text);
    EXPECT_TRUE(parsed.has_value()) << text;
    return parsed.value_or(AppVersion{});
}

TEST(AppVersionTest, ComparesComponentByComponentWithMissingPartsLowest) {
    // Missing parts count as -1, so 1.2 is 1, 2, -1, -1 and falls below 1.2.0, as 0 is above -1.
    // Parts compare as numbers, not text, which puts 1.9 before 1.10.
    EXPECT_GT(V("1.2.0"), V("1.2"));
    EXPECT_LT(V("1.2.0"), V("1.2.1"));
    EXPECT_LT(V("1.0"), V("1.0.0"));
    EXPECT_LT(V("1.0.0"), V("1.0.5"));
    EXPECT_LT(V("1.9"), V("1.10"));
    EXPECT_EQ(V("2.0.1.7"), V("2.0.1.7"));
    EXPECT_EQ(V("1.2").Components(), "1 - 2 - -1 - -1");
}

TEST(AppVersionTest, RejectsWhatIsNotAVersion) {
    // Two to four parts of plain digits are accepted: no sign, space, empty part or letter. The
    // last text has a part too large for a 32-bit int, which must be refused and not wrap.
    for (const char* text : {"", "1", "1.", ".1", "1..2", "1.2.3.4.5", "-1.0", "1.-2", "1.x", " 1.2", "1.2 ",
                             "+1.2", "99999999999.0"})
        EXPECT_FALSE(AppVersion::Parse(text).has_value()) << '"' << text << '"';
}

TEST(UIInitTest, RewardMessages) {
    struct Case {
        int gold, blueprints;
        std::optional<std::string> message;
    };
    // An amount of zero or less is left out of the sentence, so -5 gold with 2 blueprints mentions
    // blueprints only. With nothing left there is no message. A single blueprint loses its plural
    // s.
    for (const Case& c :
         {Case{500, 0, "You've just received 500 gold"}, Case{0, 3, "You've just received 3 blueprints"},
          Case{200, 1, "You've just received 200 gold and 1 blueprint"},
          Case{-5, 2, "You've just received 2 blueprints"}, Case{0, 0, std::nullopt},
          Case{-1, -1, std::nullopt}})
        EXPECT_EQ(UIInit::RewardMessage(c.gold, c.blueprints), c.message) << c.gold << " " << c.blueprints;
}

TEST(VersionInfoTest, Label) {
    EXPECT_EQ(VersionInfo::Label("1.0.0", 230201100), "VERSION 1.0.0 [230201100]");
}

} // namespace
} // namespace Pellam::test
