#pragma once
/// CarDecal: marks the bike's decal mesh. It reacts to nothing and applies no decal: the mesh shows
/// what its template gave it.

#include "engine/Component.h"

namespace tf {
class MeshRenderer;
}

namespace Pellam {

class CarDecal : public tf::Component {
public:
    tf::MeshRenderer* decalMesh = nullptr;
};

} // namespace Pellam
