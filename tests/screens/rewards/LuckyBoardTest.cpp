// The lucky board on the main canvas: its ring of tiles, the highlight's laps, its slowing and its
// landing on the drawn tile.
#include "../result/ScreenHarness.h"
#include "screens/rewards/RewardLayouts.h"
#include "screens/rewards/UILuckyBoard.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "ui_kit/UiBuild.h"

namespace Pellam::test {
namespace {

// Builds a board of its own instead of opening a screen, then seeds and fills it, so every test
// starts with tiles and prizes in place and with a repeatable draw.
class LuckyBoard : public ScreenHarness {
protected:
    LuckyBoard() {
        tf::SceneObject& host = UiBuild::Stretch(*canvas.popups, "BoardHost").gameObject();
        host.SetActive(false); // its parts wake together, as a screen's do
        board = &BuildLuckyBoard(host);
        host.SetActive(true);
        board->Seed(4);
        Frame();
        board->InitGacha();
    }
    glm::vec2 At(int tile) {
        return board->tiles()
            .at(static_cast<std::size_t>(tile))
            ->GetComponent<tf::RectTransform>()
            ->anchoredPosition();
    }
    /// Runs a spin to its end; returns the prize it raised and the seconds it took.
    std::pair<RewardModel, float> SpinToEnd() {
        RewardModel won;
        bool done = false;
        auto handle = board->OnSpinComplete.Add([&](const RewardModel& r) {
            won = r;
            done = true;
        });
        board->StartSpin();
        float seconds = 0;
        // Ends on the completion event or after ten simulated seconds. A spin that does not
        // complete therefore fails the caller's checks with an empty prize instead of hanging the
        // run.
        while (!done && seconds < 10) {
            Frame();
            seconds += kFrame;
        }
        // The handler writes to locals of this function, so it must be gone before they are; a
        // later spin would otherwise write through dangling references.
        board->OnSpinComplete.Remove(handle);
        return {won, seconds};
    }

    UILuckyBoard* board = nullptr;
};

TEST_F(LuckyBoard, TenTilesRingTheBoardFourAcross) {
    ASSERT_EQ(board->tiles().size(), 10u);
    const float step = board->itemWidth + board->ItemSpace, row = board->itemHeight + board->ItemSpace;
    // Positions are measured from the board's centre. Tiles 0 to 3 fill the top row from left to
    // right, 4 sits at the right of the middle row, 5 to 8 run back along the bottom, and 9 closes
    // the ring on the left: 4 + 1 + 4 + 1 = 10.
    const struct {
        int tile;
        float x, y; ///< in steps and rows
    } cases[] = {{0, -1.5f, 1}, {1, -0.5f, 1}, {2, 0.5f, 1},   {3, 1.5f, 1},   {4, 1.5f, 0},
                 {5, 1.5f, -1}, {6, 0.5f, -1}, {7, -0.5f, -1}, {8, -1.5f, -1}, {9, -1.5f, 0}};
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(At(c.tile).x, c.x * step) << c.tile;
        EXPECT_FLOAT_EQ(At(c.tile).y, c.y * row) << c.tile;
    }
    // Tile k shows prize k.
    const RewardModel& third = board->slots()[2];
    // The amount is reached as the tile's third child, so a change to the order of a tile's
    // children must be followed here.
    const auto* amount = board->tiles()[2]->transform().GetChild(2).gameObject().GetComponent<tf::Text>();
    EXPECT_EQ(amount->text, std::to_string(third.Value));
}

TEST_F(LuckyBoard, TheHighlightRunsThreeLapsAndLandsOnTileOne) {
    const std::vector<int> steps = UILuckyBoard::Steps(10, 1);
    // For ten tiles and award 1 the list has 3 * 10 + 1 = 31 entries. The last is 30 % 10 = 0, one
    // tile before the award, while focused() must be 1 once the spin is over.
    ASSERT_EQ(steps.size(), 31u) << "three full laps and one more step onto tile 0";
    for (std::size_t i = 0; i < steps.size(); ++i)
        EXPECT_EQ(steps[i], static_cast<int>(i % 10));
    float last = 0, total = 0;
    for (int i = 0; i < 31; ++i) {
        const float delay = UILuckyBoard::StepDelay(i, 31);
        // Equal neighbouring delays are allowed, so the early steps may keep one pace. The sum
        // gathered here is the length expected of the real spin below.
        EXPECT_GE(delay, last) << "never faster again";
        last = delay;
        total += delay;
    }
    EXPECT_FLOAT_EQ(UILuckyBoard::StepDelay(0, 31), UILuckyBoard::kStepSeconds);
    EXPECT_GT(last, 4 * UILuckyBoard::kStepSeconds) << "slows over the last lap";

    const auto [won, seconds] = SpinToEnd();
    EXPECT_EQ(board->gachaAward, 1);
    EXPECT_EQ(board->focused(), 1);
    EXPECT_EQ(won.ID, board->slots()[1].ID);
    // Waits end on whole frames, so each of the 31 steps may run up to one frame over its delay;
    // the tolerance adds those frames up.
    EXPECT_NEAR(seconds, total, 31 * kFrame + 0.05f) << "one wait per step";
    for (std::size_t k = 0; k < board->tiles().size(); ++k)
        EXPECT_EQ(board->tiles()[k]->GetComponent<tf::Image>()->color,
                  k == 1 ? board->focusColor : board->normalColor)
            << k;
}

TEST_F(LuckyBoard, ARandomBoardLandsWhereItsSeedSays) {
    board->randomReward = true;
    std::vector<int> awards;
    for (int round = 0; round < 2; ++round) {
        // Seeding again restarts the sequence. The second round begins from the tile the first one
        // ended on, so equal runs also show that the draw does not depend on where the highlight
        // stood.
        board->Seed(9);
        std::vector<int> run;
        for (int spin = 0; spin < 3; ++spin) {
            const auto [won, seconds] = SpinToEnd();
            EXPECT_EQ(board->focused(), board->gachaAward);
            EXPECT_EQ(won.ID, board->slots()[static_cast<std::size_t>(board->gachaAward)].ID);
            run.push_back(board->gachaAward);
        }
        if (round == 0)
            awards = run;
        else
            EXPECT_EQ(run, awards) << "the same seed, the same tiles";
    }
    board->StartSpin();
    const int during = board->gachaAward;
    // No frame passes between the two calls, so the first spin is still running. The award is
    // already fixed when StartSpin returns, which is why it can be compared at once.
    board->StartSpin();
    EXPECT_EQ(board->gachaAward, during) << "a spin while one runs is ignored";
}

} // namespace
} // namespace Pellam::test
