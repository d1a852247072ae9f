#pragma once
/// RectMask2D: clips what its children draw (and where they can be touched) to its rectangle.

#include "engine/Component.h"

namespace tf {

class RectMask2D : public Component {};

} // namespace tf
