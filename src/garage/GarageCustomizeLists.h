#pragma once
/// GarageCustomizeLists: what the showroom needs of the customize screen to bring the item on show
/// into view: its four list views and their content nodes (0 bikes, 1 riders, 2 helmets, 3 wheels;
/// tile i of a content node shows the entry with ID i + 1). The screen registers itself by setting
/// `GarageController::Instance->_uiGarageCustomize`, and clears it before it goes away.

namespace tf {
class ScrollRect;
class Transform;
} // namespace tf

namespace Pellam {

class GarageCustomizeLists {
public:
    virtual ~GarageCustomizeLists() = default;
    /// The scroll view of list `list`, or nullptr when it has none.
    virtual tf::ScrollRect* ListView(int list) = 0;
    /// The content node of list `list`, or nullptr.
    virtual tf::Transform* ListContent(int list) = 0;
};

} // namespace Pellam
