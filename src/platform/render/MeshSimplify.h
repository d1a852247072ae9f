#pragma once
// MeshSimplify: a cheaper copy of a mesh for things seen small or see-through (vertex clustering).
// Every vertex moves to the mean of the vertices in its cube of edge `cell`; triangles that shrink
// to a line or a point are dropped, and so are repeats of the same triangle in the same winding.
// Each remaining corner keeps its own normal, uv and colour, so flat shading and vertex colours
// stay as they were; parts smaller than a cell vanish. Deterministic: the same mesh gives the same
// result.

#include "render/Mesh.h"

namespace tf {

/// `cell` <= 0 or an invalid mesh: an unchanged copy.
Mesh SimplifiedMesh(const Mesh& mesh, float cell);

} // namespace tf
