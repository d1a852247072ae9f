#pragma once
/// Looping2D: the look of a looping template: the renderer of its ring, whose material follows the
/// level's theme. On waking it shows the mesh of the LoopingKit on its object, if there is one.

#include "engine/Component.h"
#include "render/Material.h"

namespace tf {
class MeshRenderer;
}

namespace Pellam {

class Looping2D : public tf::Component {
public:
    tf::MeshRenderer* loopingMesh = nullptr;

    /// The ring's material becomes `_mat` (the level's theme material).
    void ChangeMat(const tf::Material& _mat);

protected:
    void Awake() override;
};

} // namespace Pellam
