#pragma once
// GlCache: GPU copies of CPU meshes, images and render targets, keyed by the object's address and
// checked against its owner, so a new object at a reused address is never mistaken for the old.
// Copies refresh when `version` changes and go away (EvictExpired) once nobody holds the object.

#include "render/DrawList2D.h"
#include "render/GlHandles.h"
#include "render/Mesh.h"
#include "render/RenderTarget.h"

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

namespace tf::gl {

/// A run of consecutive triangles of a mesh with the bounds of what they cover, so the parts of a
/// long mesh (a track, a row of plants) outside the view are not sent at all.
struct MeshChunk {
    GLsizei firstIndex = 0;
    GLsizei indexCount = 0;
    GLuint minVertex = 0, maxVertex = 0;
    glm::vec3 boundsMin{0.0f}, boundsMax{0.0f};
    /// The three normals of every triangle are one (flat-shaded art): lit per vertex for the same
    /// picture, which a software rasteriser shades far cheaper than per pixel.
    bool flatNormals = false;
};

struct MeshBuffers {
    VertexArray vao;
    Buffer vertices;
    Buffer indices;
    GLsizei indexCount = 0;
    std::vector<MeshChunk> chunks; ///< in index order, covering every triangle
};

/// Triangles per chunk: small enough that the wide ground and backdrop send little beyond the
/// view, few enough chunks that testing them costs nothing next to a draw.
inline constexpr std::size_t kChunkTriangles = 64;
/// A stretch of flat (or of smooth) triangles shorter than this is not worth a draw of its own.
inline constexpr std::size_t kMinShadingRun = 32;
/// Splits `mesh`'s triangles, in their order, into chunks of at most kChunkTriangles, cut where a
/// stretch of at least kMinShadingRun flat triangles starts or ends (a flat face next to a smoothly
/// shaded edge); shorter flat stretches count as smooth.
std::vector<MeshChunk> ChunksOf(const Mesh& mesh);

struct TargetBuffers {
    Framebuffer framebuffer;
    Texture color;
    Renderbuffer depth;
};

class Cache {
public:
    /// The mesh's buffers, uploaded when new or changed; nullptr for an invalid mesh (logged once
    /// per version).
    const MeshBuffers* Get(const std::shared_ptr<const Mesh>& mesh);
    /// The image's texture name; 0 for a malformed image (logged once per version). Mipmaps are
    /// made the first time a caller asks for them, so images only drawn 1:1 (the UI) have none.
    GLuint Get(const std::shared_ptr<const ImageData>& image, bool mipmaps = true);
    /// The target's framebuffer, created on first use; nullptr (logged) when the driver refuses it.
    const TargetBuffers* Get(const std::shared_ptr<const RenderTarget>& target);
    /// A target that was drawn to, or nullptr.
    const TargetBuffers* Find(const RenderTarget* target) const;

    void EvictExpired();
    /// Grows with every upload; uploads bind their own texture and vertex array.
    std::uint64_t UploadCount() const { return uploads; }
    std::size_t MeshCount() const { return meshes.size(); }
    std::size_t TextureCount() const { return textures.size(); }
    std::size_t TargetCount() const { return targets.size(); }
    /// GPU memory of the live textures and render targets, and of the mesh buffers.
    std::size_t TextureBytes() const;
    std::size_t MeshBytes() const;

private:
    template <typename Source, typename Gpu> struct Entry {
        std::weak_ptr<const Source> owner;
        std::uint32_t version = 0;
        bool valid = false;
        bool mipmapped = false;
        std::size_t bytes = 0; ///< GPU memory of `gpu`
        Gpu gpu;
    };
    template <typename Source, typename Gpu>
    using Map = std::unordered_map<const Source*, Entry<Source, Gpu>>;

    /// The entry for `source`, fresh when the address belonged to another (expired) object.
    template <typename Source, typename Gpu>
    static Entry<Source, Gpu>& Slot(Map<Source, Gpu>& map, const std::shared_ptr<const Source>& source,
                                    bool& created);

    std::uint64_t uploads = 0;
    Map<Mesh, MeshBuffers> meshes;
    Map<ImageData, Texture> textures;
    Map<RenderTarget, TargetBuffers> targets;
};

} // namespace tf::gl
