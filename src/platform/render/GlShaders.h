#pragma once
// The renderer's shader programs. Sources are written once and compiled as GLSL 3.30 core on the
// desktop or as GLSL ES 3.00 on phones; only the version header differs.

#include "render/GlHandles.h"

#include <optional>
#include <string>
#include <string_view>

namespace tf::gl {

enum class ShaderDialect { Glsl330Core, GlslEs300 };

/// The full source of one stage for `dialect`; `defines` are "#define X\n" lines.
std::string ShaderSource(ShaderDialect dialect, GLenum stage, std::string_view body,
                         std::string_view defines = {});
/// Compiles and links; logs "[Render]" with the driver's message and returns nullopt on failure.
std::optional<Program> BuildProgram(ShaderDialect dialect, std::string_view vertexBody,
                                    std::string_view fragmentBody, std::string_view name,
                                    std::string_view defines = {});

/// Meshes: position, normal, uv, colour attributes at locations 0..3. Both stages come in variants
/// by defines: software rasterisers pay per pixel for work that a uniform branch would only skip,
/// and for every value passed from the vertex to the fragment stage. TEXTURED samples uTexture; LIT
/// lights each pixel; LIT_PER_VERTEX lights each vertex instead (the same picture for meshes whose
/// triangles each have one normal: flat-shaded art), for the front face only or, with TWO_SIDED,
/// for both.
extern const std::string_view kMeshVertex;
extern const std::string_view kMeshFragment;
/// Overlay triangles in pixels: position, uv, colour at locations 0..2.
extern const std::string_view kOverlayVertex;
extern const std::string_view kOverlayFragment;

} // namespace tf::gl
