#pragma once
/// Looping2D: the look of a looping template: the renderer of its ring, whose material follows the
/// level's theme. On waking it shows the mesh of the LoopingKit on its object, if there is one.
/// The level then gives it the frame it stands on (LoopingSupportBuilder), baked into the ring's mesh.

#include "art/LoopingSupportBuilder.h"
#include "engine/Component.h"
#include "render/Material.h"

#include <string>

namespace tf {
class MeshRenderer;
}

namespace Pellam {

class Looping2D : public tf::Component {
public:
    tf::MeshRenderer* loopingMesh = nullptr;

    /// The ring's material becomes `_mat` (the level's theme material).
    void ChangeMat(const tf::Material& _mat);

    /// Builds the frame down to `ground` in the colours of `theme` into the ring's mesh (one draw for
    /// both); legs with no ground under them are left out and logged, naming `level`. Call once the
    /// looping stands where it will stay; later calls change nothing.
    void AddSupports(const ThemeArt& theme, const GroundAt& ground, const std::string& level);

protected:
    void Awake() override;

private:
    bool supported = false;
};

} // namespace Pellam
