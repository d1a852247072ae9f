/*
 * Keeps one GL copy per CPU mesh, image or render target and hands it out on request. Each Get
 * asks Slot for the map entry that belongs to the object; a new entry, or for meshes and images
 * one with another version, is then checked, uploaded and measured in bytes. Mesh uploads also cut
 * the triangles into chunks that can be drawn separately. Entries whose owner has died keep their
 * GL objects until EvictExpired runs, though Find and the byte totals already skip them. Uploading
 * and evicting need the GL context to be current.
 */
#include "render/GlCache.h"

#include "engine/Log.h"

#include <algorithm>
#include <cstddef>
#include <fmt/format.h>
#include <vector>

namespace tf::gl {

namespace {

// One interleaved vertex, 12 + 12 + 8 + 4 = 36 bytes with glm's default types.
// DescribeVertexLayout takes its offsets from here, so a new field also needs an attribute there
// and a location in kMeshVertex.
struct PackedVertex {
    glm::vec3 position;
    glm::vec3 normal;
    glm::vec2 uv;
    glm::u8vec4 color;
};

/// Missing attributes get their documented defaults, so one vertex layout serves every mesh.
std::vector<PackedVertex> Pack(const Mesh& mesh) {
    // The position count sets the size. Any other attribute array must be empty or at least as
    // long, which is why Get tests IsValid before it uploads.
    std::vector<PackedVertex> out(mesh.positions.size());
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i].position = mesh.positions[i];
        out[i].normal = mesh.normals.empty() ? glm::vec3(0, 0, -1) : mesh.normals[i];
        out[i].uv = mesh.uvs.empty() ? glm::vec2(0) : mesh.uvs[i];
        out[i].color = mesh.colors.empty() ? glm::u8vec4(255) : mesh.colors[i];
    }
    return out;
}

// Records the layout in the bound vertex array. glVertexAttribPointer also captures the buffer
// bound to GL_ARRAY_BUFFER, so both must be bound before the call.
void DescribeVertexLayout() {
    constexpr auto stride = static_cast<GLsizei>(sizeof(PackedVertex));
    // With a vertex buffer bound, GL reads the pointer argument as a byte offset into that buffer.
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(PackedVertex, uv)));
    glEnableVertexAttribArray(3);
    // GL_TRUE maps bytes 0..255 to 0..1, so the default 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(PackedVertex, color)));
}

// `first` is the place of the triangle's first corner in mesh.indices. Normals are compared
// exactly, so the slightest difference makes a triangle smooth. Without normals Pack gives every
// vertex the same one, hence flat.
bool FlatTriangle(const Mesh& mesh, std::size_t first) {
    if (mesh.normals.empty()) return true;
    const glm::vec3& n = mesh.normals[mesh.indices[first]];
    return mesh.normals[mesh.indices[first + 1]] == n && mesh.normals[mesh.indices[first + 2]] == n;
}

/// Per triangle, whether it is lit per vertex: flat, in a stretch of at least kMinShadingRun.
std::vector<bool> FlatShading(const Mesh& mesh) {
    const std::size_t triangles = mesh.indices.size() / 3;
    std::vector<bool> flat(triangles);
    for (std::size_t t = 0; t < triangles; ++t)
        flat[t] = FlatTriangle(mesh, t * 3);
    // Second pass: flat runs that are too short turn smooth. With 40 flat, 10 smooth and 20 flat
    // triangles, the first run stays flat and the last becomes smooth, so ChunksOf sees 40 flat
    // and 30 smooth. Only triangles behind the scan are rewritten, so later runs are still
    // measured on the original flags.
    for (std::size_t t = 0; t < triangles;) {
        std::size_t end = t;
        while (end < triangles && flat[end] == flat[t])
            ++end;
        // A whole mesh of flat triangles stays flat however small.
        if (flat[t] && end - t < kMinShadingRun && !(t == 0 && end == triangles))
            std::fill(flat.begin() + static_cast<std::ptrdiff_t>(t),
                      flat.begin() + static_cast<std::ptrdiff_t>(end), false);
        t = end;
    }
    return flat;
}

} // namespace

// Grows each chunk until the size limit or a change of shading. 100 flat triangles followed by 40
// smooth ones give chunks of 64, 36 and 40. A mesh without triangles gives an empty list.
std::vector<MeshChunk> ChunksOf(const Mesh& mesh) {
    std::vector<MeshChunk> chunks;
    const std::vector<bool> flat = FlatShading(mesh);
    const std::size_t triangles = flat.size();
    for (std::size_t first = 0; first < triangles;) {
        std::size_t end = first + 1;
        while (end < triangles && end - first < kChunkTriangles && flat[end] == flat[first])
            ++end;
        MeshChunk chunk;
        chunk.firstIndex = static_cast<GLsizei>(first * 3);
        chunk.indexCount = static_cast<GLsizei>((end - first) * 3);
        chunk.flatNormals = flat[first];
        // The bounds start from a real corner; starting from the zero defaults would stretch every
        // chunk to vertex 0 and the origin.
        chunk.minVertex = chunk.maxVertex = mesh.indices[first * 3];
        chunk.boundsMin = chunk.boundsMax = mesh.positions[mesh.indices[first * 3]];
        for (std::size_t i = first * 3; i < end * 3; ++i) {
            const std::uint32_t v = mesh.indices[i];
            chunk.minVertex = std::min(chunk.minVertex, v);
            chunk.maxVertex = std::max(chunk.maxVertex, v);
            chunk.boundsMin = glm::min(chunk.boundsMin, mesh.positions[v]);
            chunk.boundsMax = glm::max(chunk.boundsMax, mesh.positions[v]);
        }
        chunks.push_back(chunk);
        first = end;
    }
    return chunks;
}

namespace {

/// Returns the bytes uploaded.
std::size_t Upload(MeshBuffers& gpu, const Mesh& mesh, bool created) {
    // Later versions refill the same GL names, so the layout recorded in the vertex array at
    // creation stays valid.
    if (created) {
        gpu.vao = VertexArray::Create();
        gpu.vertices = Buffer::Create();
        gpu.indices = Buffer::Create();
    }
    // The vertex array comes first because the index buffer binding is part of its state;
    // otherwise the bind below would alter whichever array was bound before.
    glBindVertexArray(gpu.vao.id());
    const std::vector<PackedVertex> packed = Pack(mesh);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.vertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(packed.size() * sizeof(PackedVertex)),
                 packed.data(), GL_DYNAMIC_DRAW);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.indices.id());
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(mesh.indices.size() * sizeof(std::uint32_t)), mesh.indices.data(),
                 GL_DYNAMIC_DRAW);
    if (created) DescribeVertexLayout();
    // Unbinding keeps later index buffer binds from changing this mesh's vertex array.
    glBindVertexArray(0);
    gpu.indexCount = static_cast<GLsizei>(mesh.indices.size());
    gpu.chunks = ChunksOf(mesh);
    // For example, 24 vertices and 36 indices take 24 * 36 + 36 * 4 = 1008 bytes.
    return packed.size() * sizeof(PackedVertex) + mesh.indices.size() * sizeof(std::uint32_t);
}

// Invalid entries are skipped because `bytes` may still hold the size of an earlier, valid
// version.
template <typename MapType> std::size_t LiveBytes(const MapType& map) {
    std::size_t total = 0;
    for (const auto& [key, entry] : map)
        if (entry.valid && !entry.owner.expired()) total += entry.bytes;
    return total;
}

} // namespace

template <typename Source, typename Gpu>
Cache::Entry<Source, Gpu>& Cache::Slot(Map<Source, Gpu>& map, const std::shared_ptr<const Source>& source,
                                       bool& created) {
    // try_emplace leaves an existing entry as it is, so the entry found may belong to a dead
    // object that once had this address.
    auto [it, inserted] = map.try_emplace(source.get());
    Entry<Source, Gpu>& entry = it->second;
    // Neither pointer ordering before the other means that both share one control block. This also
    // works once the old owner has expired: the weak_ptr keeps its control block allocated, so a
    // new object cannot have the same one.
    const bool sameOwner =
        !inserted && !entry.owner.owner_before(source) && !source.owner_before(entry.owner);
    if (!sameOwner) {
        // Overwriting the entry deletes the old object's GL names through the handles' move
        // assignment.
        entry = Entry<Source, Gpu>{};
        entry.owner = source;
    }
    created = !sameOwner;
    return entry;
}

// `mesh` must not be null. The result points into the map, whose elements stay in place when it
// grows, so it holds until the mesh is gone and its entry is evicted or taken over.
const MeshBuffers* Cache::Get(const std::shared_ptr<const Mesh>& mesh) {
    bool created = false;
    auto& entry = Slot(meshes, mesh, created);
    if (created || entry.version != mesh->version) {
        // The version is stored before the outcome is known, so a bad mesh is not checked or
        // logged again until its version changes.
        entry.version = mesh->version;
        entry.valid = mesh->IsValid();
        ++uploads;
        // Tests the vertex array rather than `created`: if the first version was invalid, the
        // entry is no longer new when a good version arrives but still has no GL objects.
        if (entry.valid)
            entry.bytes = Upload(entry.gpu, *mesh, !entry.gpu.vao);
        else
            Log::Warning(
                fmt::format("[Render] skipping a mesh with {} positions: bad indices or attribute counts",
                            mesh->positions.size()));
    }
    return entry.valid ? &entry.gpu : nullptr;
}

GLuint Cache::Get(const std::shared_ptr<const ImageData>& image, bool mipmaps) {
    bool created = false;
    auto& entry = Slot(textures, image, created);
    if (created || entry.version != image->version) {
        entry.version = image->version;
        // Widening each factor first keeps the product from overflowing int, as 65536 * 65536
        // would.
        const auto expected = static_cast<std::size_t>(image->width) *
                              static_cast<std::size_t>(image->height) *
                              static_cast<std::size_t>(image->BytesPerPixel());
        // Once releaseAfterUpload has emptied `rgba`, a raised version must come with new pixels,
        // or the size test fails and the image is drawn white.
        entry.valid = image->width > 0 && image->height > 0 && image->rgba.size() == expected;
        if (!entry.valid) {
            Log::Warning(fmt::format("[Render] image {}x{} has {} bytes; drawn white", image->width,
                                     image->height, image->rgba.size()));
            return 0;
        }
        ++uploads;
        if (!entry.gpu) entry.gpu = Texture::Create();
        glBindTexture(GL_TEXTURE_2D, entry.gpu.id());
        // Rows are tightly packed. With GL's default alignment of 4, a one-byte-per-pixel row of
        // width 5 would be read as 8 bytes.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        const bool alpha = image->format == PixelFormat::Alpha8;
        glTexImage2D(GL_TEXTURE_2D, 0, alpha ? GL_R8 : GL_RGBA8, image->width, image->height, 0,
                     alpha ? GL_RED : GL_RGBA, GL_UNSIGNED_BYTE, image->rgba.data());
        // Coverage in red reads as white with that alpha, so shaders need not know the format.
        const GLint swizzle[4] = {alpha ? GL_ONE : GL_RED, alpha ? GL_ONE : GL_GREEN,
                                  alpha ? GL_ONE : GL_BLUE, alpha ? GL_RED : GL_ALPHA};
        // The four swizzle parameters are consecutive enum values, and OpenGL ES has no call that
        // sets them all at once. RGBA images set them too, which undoes the Alpha8 mapping if the
        // format changes between versions.
        for (int i = 0; i < 4; ++i)
            glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_R + i, swizzle[i]);
        // The new base level makes existing mipmaps stale, so the next caller that wants them has
        // them rebuilt.
        entry.mipmapped = false;
        entry.bytes = expected;
        // The image was made non-const for this (see ImageData): its only other copy is on the GPU now.
        if (image->releaseAfterUpload) std::vector<std::uint8_t>().swap(const_cast<ImageData&>(*image).rgba);
    }
    if (entry.valid && mipmaps && !entry.mipmapped) {
        // Levels count only for samplers that read them; making them costs a GPU pass.
        ++uploads;
        glBindTexture(GL_TEXTURE_2D, entry.gpu.id());
        glGenerateMipmap(GL_TEXTURE_2D);
        entry.mipmapped = true;
        // A 256x256 RGBA image goes from 262144 to 349525 bytes.
        entry.bytes += entry.bytes / 3; // the mipmap chain adds a third
    }
    return entry.valid ? entry.gpu.id() : 0;
}

// The size is read only at creation and no version is compared, so another size needs a new
// RenderTarget object. A refused target is neither retried nor logged again.
const TargetBuffers* Cache::Get(const std::shared_ptr<const RenderTarget>& target) {
    bool created = false;
    auto& entry = Slot(targets, target, created);
    if (!created) return entry.valid ? &entry.gpu : nullptr;
    ++uploads;
    TargetBuffers& gpu = entry.gpu;
    gpu.framebuffer = Framebuffer::Create();
    gpu.color = Texture::Create();
    gpu.depth = Renderbuffer::Create();
    glBindTexture(GL_TEXTURE_2D, gpu.color.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, target->width(), target->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 nullptr);
    // The default minifying filter expects mipmaps; this texture has a single level and would be
    // incomplete with it.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, gpu.depth.id());
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, target->width(), target->height());
    glBindFramebuffer(GL_FRAMEBUFFER, gpu.framebuffer.id());
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, gpu.color.id(), 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, gpu.depth.id());
    entry.valid = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // Colour and a depth buffer that drivers store in 32 bits.
    entry.bytes = static_cast<std::size_t>(target->width()) * static_cast<std::size_t>(target->height()) * 8;
    // This leaves the default framebuffer bound, not the one bound before the call, so callers
    // bind their own after Get.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!entry.valid)
        Log::Error(fmt::format("[Render] the driver refuses a {}x{} render target", target->width(),
                               target->height()));
    return entry.valid ? &gpu : nullptr;
}

// `target` serves only as a key and is never dereferenced, so the address of a destroyed target is
// acceptable and gives nullptr.
const TargetBuffers* Cache::Find(const RenderTarget* target) const {
    const auto it = targets.find(target);
    if (it == targets.end() || it->second.owner.expired() || !it->second.valid) return nullptr;
    return &it->second.gpu;
}

std::size_t Cache::TextureBytes() const {
    return LiveBytes(textures) + LiveBytes(targets);
}

std::size_t Cache::MeshBytes() const {
    return LiveBytes(meshes);
}

// Erasing an entry deletes its GL objects through the handle destructors, and pointers that Get
// returned for those dead objects become invalid.
void Cache::EvictExpired() {
    auto expired = [](const auto& item) { return item.second.owner.expired(); };
    std::erase_if(meshes, expired);
    std::erase_if(textures, expired);
    std::erase_if(targets, expired);
}

} // namespace tf::gl
