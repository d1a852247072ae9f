#pragma once
/// MapOverlay: the editor's drawing over the built ground: the grid, every shape's outline with
/// its points (and the selected point's handles), objects, bridges, foliage, the problems of the
/// level and the places where the last check failed. A full-screen graphic that takes no touches
/// (the editor reads the fingers itself); it draws the session it is given, in screen pixels.

#include "ui/Graphic.h"

#include <memory>

namespace tf {
class Font;
}

namespace Pellam {

struct EditorSession;

class MapOverlay : public tf::Graphic {
public:
    const EditorSession* session = nullptr;

    void Populate(tf::UiMeshBuilder& mesh, const tf::UiDrawContext& context) override;

protected:
    void Awake() override;

private:
    std::shared_ptr<tf::Font> font;
};

} // namespace Pellam
