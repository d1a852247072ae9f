/*
 * Gives the garage code one place to ask for a bike's or item's picture. Awake registers the
 * component and builds the renderer it owns; ThumbOf looks both up on each call and falls back to
 * a placeholder while either is absent.
 */
#include "screens/garage/GarageThumbs.h"

#include "engine/Engine.h"
#include "garage/Thumbnails.h"

namespace Pellam {

// Defined here, where Thumbnails is a complete type, since the header only forward-declares what
// the unique_ptr must delete.
GarageThumbs::GarageThumbs() = default;

GarageThumbs::~GarageThumbs() {
    // The comparison keeps a component that goes away late from clearing the registration of a
    // newer one.
    if (Instance == this) Instance = nullptr;
}

void GarageThumbs::Awake() {
    Instance = this;
    pictures = std::make_unique<Thumbnails>(engine());
}

void GarageThumbs::OnDestroy() {
    if (Instance == this) Instance = nullptr;
}

std::shared_ptr<const tf::Sprite> ThumbOf(const CarModel& car) {
    GarageThumbs* thumbs = GarageThumbs::Instance;
    return thumbs && thumbs->pictures ? thumbs->pictures->Bike(car)
                                      : Thumbnails::Placeholder(ThumbKind::Bike);
}

std::shared_ptr<const tf::Sprite> ThumbOf(const CustomModel& item) {
    GarageThumbs* thumbs = GarageThumbs::Instance;
    return thumbs && thumbs->pictures ? thumbs->pictures->Item(item)
                                      : Thumbnails::Placeholder(Thumbnails::KindOf(item.Type));
}

} // namespace Pellam
