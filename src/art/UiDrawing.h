#pragma once
/// The drawings behind UiSkin, one per sprite, each filling a canvas of the sprite's size.

#include "art/SdfCanvas.h"
#include "art/UiSkin.h"

namespace Pellam {

void DrawPanel(SdfCanvas& canvas, const UiPalette& palette);
void DrawButton(SdfCanvas& canvas, const UiPalette& palette, bool pressed);
void DrawCoin(SdfCanvas& canvas, const UiPalette& palette);
void DrawStar(SdfCanvas& canvas, const UiPalette& palette, bool filled);
void DrawLock(SdfCanvas& canvas, const UiPalette& palette);
void DrawVideo(SdfCanvas& canvas, const UiPalette& palette);
void DrawCard(SdfCanvas& canvas, const UiPalette& palette);
void DrawArrowRight(SdfCanvas& canvas, const UiPalette& palette);
void DrawPause(SdfCanvas& canvas, const UiPalette& palette);
/// Throttle (double arrow forward) or brake (double arrow back) on a round touch button.
void DrawPedal(SdfCanvas& canvas, const UiPalette& palette, bool throttle);
/// A counter-clockwise turn arrow on a round touch button.
void DrawLeanBack(SdfCanvas& canvas, const UiPalette& palette);

} // namespace Pellam
