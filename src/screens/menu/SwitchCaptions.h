#pragma once
/// SwitchCaptions: on a settings switch, lights the caption of the end that is chosen and dims the
/// other, so the two states read apart at a glance. It follows the switch picture every frame:
/// whoever changes the picture (the settings panel) needs to know nothing of the captions.

#include "engine/Component.h"

#include <memory>

namespace tf {
class Image;
class Text;
struct Sprite;
} // namespace tf

namespace Pellam {

class SwitchCaptions : public tf::Component {
public:
    tf::Image* picture = nullptr;
    std::shared_ptr<const tf::Sprite> rightPicture; ///< the picture that means the right end
    tf::Text* left = nullptr;                       ///< may be empty
    tf::Text* right = nullptr;                      ///< may be empty

protected:
    void LateUpdate() override;
};

} // namespace Pellam
