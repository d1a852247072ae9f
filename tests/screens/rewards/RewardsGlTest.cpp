// The reward screens drawn by the GL renderer (under a private Xvfb when DISPLAY is unset) at a
// phone's 16:9 and a tablet's 4:3: the calendar, the wheel at rest, mid-spin and its prize card,
// the card draw mid-flip and turned, the lucky board, and the complete screen's best-time line.
// The pictures go to rewards-preview/ in the build folder; the checks catch a screen that draws
// only its backdrop or leaves the window.
#include "../result/ScreenPictures.h"
#include "screens/result/ScreenKit.h"
#include "render/GlBackend.h"
#include "render/Renderer.h"
#include "render/Window.h"
#include "screens/garage/UIClaimCar.h"
#include "screens/rewards/UIDaily.h"
#include "screens/rewards/UIGacha.h"
#include "screens/result/UIComplete.h"
#include "screens/rewards/RewardLayouts.h"
#include "screens/rewards/UICardItem.h"
#include "screens/rewards/UILuckyBoard.h"
#include "screens/rewards/UILuckyBox.h"
#include "screens/rewards/UILuckyCard.h"
#include "screens/rewards/UILuckyWheel.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"

#include <filesystem>
#include <optional>

namespace Pellam::test {
namespace {

struct Size {
    int width, height;
    const char* name;
};

class RewardsGl : public ScreenPictures, public ::testing::WithParamInterface<Size> {
protected:
    void SetUp() override { OpenWindow(GetParam().width, GetParam().height); }

    tf::ImageData Picture(const std::string& name) {
        return ScreenPictures::Picture(TRAILFLIP_REWARDS_PREVIEW_DIR, name + "-" + GetParam().name);
    }
};

TEST_P(RewardsGl, CalendarWheelAndPrizeDraw) {
    player().dayLogin = 3;
    UIManager::Instance->ShowPopup<UIDaily>();
    Seconds(1);
    const tf::ImageData daily = Picture("daily");
    EXPECT_GT(Share(daily, glm::vec3(250, 179, 46), 40), 0.01f) << "today's tile";
    EXPECT_GT(Share(daily, glm::vec3(77, 158, 92), 40), 0.01f) << "the claimed days";

    auto* gacha = static_cast<UIGacha*>(UIManager::Instance->GetPopup<UIGacha>());
    gacha->_uiLuckyWheel->Seed(5);
    UIManager::Instance->ShowPopup<UIGacha>();
    Seconds(1);
    const tf::ImageData rest = Picture("wheel");
    EXPECT_GT(Share(rest, glm::vec3(237, 84, 69), 40), 0.03f) << "red sectors";
    EXPECT_GT(Share(rest, glm::vec3(51, 115, 224), 40), 0.03f) << "blue sectors";
    gacha->OnSpin();
    Seconds(1.6f);
    Picture("wheel-spinning");
    Seconds(2.4f + 0.25f + 1.0f);
    const tf::ImageData prize = Picture("wheel-prize");

    EXPECT_GT(Share(prize, glm::vec3(0.16f, 0.19f, 0.27f) * 255.0f, 40), 0.03f) << "the prize card";
    Seconds(3);

    // The custom wheel of a locked bike: its cards between gold.
    CarModel* bike = data->cars->Find(4);
    bike->UnlockByCard = true;
    bike->PriceCard = 10;
    gacha->SetTarget(SpinTargetFor(CUSTOMIZE_SELECT::Car, bike, nullptr));
    player().isLuckySpinCustom = true;
    gacha->_uiLuckyWheel->InitGacha();
    Seconds(0.1f);
    const tf::ImageData custom = Picture("wheel-custom");
    EXPECT_GT(Share(custom, glm::vec3(237, 84, 69), 40), 0.03f) << "red sectors";
}

TEST_P(RewardsGl, CardDrawMidFlipLuckyBoardAndBestTime) {
    auto* box = UIManager::Instance->GetUI<UILuckyBox>();
    auto* draw = static_cast<UILuckyCard*>(box->luckyGacha);
    draw->Seed(2);
    player().gachaCount = 7; // the gold table joins the two open blueprints: three prizes
    data->cars->Find(2)->UnlockByCard = true;
    data->cars->Find(2)->PriceCard = 10;
    UIManager::Instance->ShowPopup<UILuckyBox>();
    Seconds(1.5f);
    const tf::ImageData dealt = Picture("lucky-cards");
    EXPECT_GT(Share(dealt, glm::vec3(255, 158, 41), 40), 0.01f) << "the orange backs of the cards";
    ASSERT_FALSE(draw->cards().empty());
    draw->OnClickCard(*draw->cards().front());
    Seconds(UICardItem::kFoldSeconds * 0.6f);
    Picture("lucky-cards-flip");
    EXPECT_LT(draw->cards().front()->transform().localScale.x, 0.8f) << "caught mid-flip";
    Seconds(2);
    const tf::ImageData turned = Picture("lucky-cards-turned");
    EXPECT_GT(Share(turned, glm::vec3(0.16f, 0.19f, 0.27f) * 255.0f, 40), 0.03f) << "the turned card's face";
    box->Hide();
    Seconds(0.5f);

    tf::SceneObject& host = ScreenKit::PopupRoot(*canvas.popups, "BoardHost");
    ScreenKit::Dim(host);
    UILuckyBoard& board = BuildLuckyBoard(host);
    host.SetActive(true);
    board.InitGacha();
    board.StartSpin();
    Seconds(0.8f);
    const tf::ImageData running = Picture("lucky-board");
    EXPECT_GT(Share(running, glm::vec3(255, 198, 0), 60), 0.003f) << "the highlighted tile";
    Seconds(3);
    Picture("lucky-board-landed");
    EXPECT_EQ(board.focused(), 1);
    host.SetActive(false);

    for (int id = 1; id <= 3; ++id)
        data->GetLevel(id)->Unlock = true;
    data->GetLevel(3)->Star = 3;
    data->GetLevel(3)->BestTime = 24.5f;
    data->GetLevel(3)->Time = 22.75f;
    player().currentLevel = 3;
    player().completeCount = 4;
    UIManager::Instance->ShowPopup<UIComplete>();
    Seconds(7);
    const tf::ImageData complete = Picture("complete-best-time");
    EXPECT_EQ(UIManager::Instance->GetUI<UIComplete>()->txtBestTime->text, "New best time: 00:22:75");
}

INSTANTIATE_TEST_SUITE_P(Screens, RewardsGl,
                         ::testing::Values(Size{1280, 720, "16x9"}, Size{1024, 768, "4x3"}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace Pellam::test
