/*
 * Builds the lucky board: a holder sized for the tiles, an empty content area and a title in the
 * middle. The board component receives the prize table, the spacing and a tile recipe, and the
 * tiles themselves are not created here. No graphic of a tile takes taps.
 */
#include "engine/SceneObject.h"
#include "screens/rewards/RewardLayouts.h"
#include "screens/rewards/RewardTables.h"
#include "screens/rewards/UILuckyBoard.h"
#include "ui/Image.h"
#include "ui/RectTransform.h"
#include "ui/Text.h"
#include "l10n/Localization.h"
#include "ui_kit/UiBuild.h"

namespace Pellam {

namespace {

constexpr glm::vec2 kTile{230, 190};
constexpr float kSpace = 16;
constexpr glm::vec4 kTileFace{0.16f, 0.19f, 0.27f, 1};

// Its own image is the rim the highlight tints; child 1 the prize picture, child 2 the amount.
void BuildTile(tf::SceneObject& root) {
    auto& rect = root.AddComponent<tf::RectTransform>();
    rect.SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rect.SetSizeDelta(kTile);
    rect.SetPivot({0.5f, 0.5f});
    UiBuild::Panel(rect, glm::vec4(0, 0, 0, 0.4f), 30).raycastTarget = false;
    // The face is 22 smaller than the tile both ways, 208 by 168, so a rim 11 wide stays visible
    // all round for the highlight.
    tf::RectTransform& face =
        UiBuild::Place(root, "Face", {0.5f, 0.5f}, {0, 0}, kTile - glm::vec2(22), {0.5f, 0.5f});
    UiBuild::Panel(face, kTileFace, 22).raycastTarget = false;
    tf::RectTransform& picture =
        UiBuild::Place(root, "Image", {0.5f, 0.5f}, {0, 25}, {100, 100}, {0.5f, 0.5f});
    auto& image = picture.gameObject().AddComponent<tf::Image>();
    image.preserveAspect = true;
    image.raycastTarget = false;
    tf::RectTransform& amount = UiBuild::Place(root, "Text", {0.5f, 0.5f}, {0, -50}, {210, 64}, {0.5f, 0.5f});
    UiBuild::Label(amount, "0", {42, glm::vec4(1, 0.84f, 0.25f, 1), tf::TextAnchor::MiddleCenter, true})
        .raycastTarget = false;
}

} // namespace

UILuckyBoard& BuildLuckyBoard(tf::SceneObject& parent) {
    // Width is 4 * (230 + 16) + 230 = 1214, five tiles with four gaps; height is 3 * (190 + 16) =
    // 618.
    tf::RectTransform& holder =
        UiBuild::Place(parent, "LuckyBoard", {0.5f, 0.5f}, {0, 0},
                       {4 * (kTile.x + kSpace) + kTile.x, 3 * (kTile.y + kSpace)}, {0.5f, 0.5f});
    auto& board = holder.gameObject().AddComponent<UILuckyBoard>();
    // Has to be set before the board wakes, since IGacha::Awake takes its copy then. The custom
    // table is not filled here.
    board.gachaData = RewardTables::Gacha();
    board.BoardItem = {"UI/LuckyBoardTile", BuildTile};
    // The same spacing went into the holder's size, so the two must change together.
    board.ItemSpace = kSpace;
    board.BoardContent = &UiBuild::Stretch(holder.gameObject(), "BoardContent").transform();
    tf::RectTransform& title =
        UiBuild::Place(holder.gameObject(), "Title", {0.5f, 0.5f}, {0, 0}, {440, 90}, {0.5f, 0.5f});
    tf::Text& name = UiBuild::Label(title, tf::Tr("LUCKY BOARD"),
                                    {60, glm::vec4(1, 0.84f, 0.25f, 1), tf::TextAnchor::MiddleCenter, true});
    name.resizeTextForBestFit = true; // the ring's hole is narrow for "TABLERO DE LA SUERTE"
    // The best fit may shrink the title to half its size but no further.
    name.resizeTextMinSize = 30;
    name.resizeTextMaxSize = 60;
    return board;
}

} // namespace Pellam
