#pragma once
/// The pictures of the house adverts, painted in code: a bike card (one of our bikes in its colour
/// on a hill road), a level card (a track with a loop at sunset), the full-screen backdrop and the
/// close and countdown badges. Each call paints anew; the stage keeps what it uses.

#include "art/MeshBuilder.h"
#include "render/DrawList2D.h"

namespace Pellam::HouseAdArt {

inline constexpr int kCardWidth = 640;
inline constexpr int kCardHeight = 330;

tf::ImageData BikeCard(Rgba bodyColour);
tf::ImageData LevelCard();
/// A tall vertical gradient to stretch over the screen.
tf::ImageData Backdrop();
/// A round dark badge with a white cross, `size` pixels square.
tf::ImageData CloseBadge(int size);
/// A round badge with a ring, the countdown number goes on top.
tf::ImageData CountdownBadge(int size);

/// The game's app icon for native adverts: a wheel on a rounded tile of `colour`, `size` square.
tf::ImageData AppIcon(Rgba colour, int size);
/// The little AdChoices badge: a blue triangle in a white disc.
tf::ImageData AdChoicesBadge(int size);

/// The colour of a bike's paint number (wraps).
Rgba BikeColour(int colourIndex);

} // namespace Pellam::HouseAdArt
