#pragma once
// GlBackend: draws into a Window's OpenGL 3.3 core (or ES 3.0) context.
// Supports: lit and unlit meshes with colour, vertex colours and a texture (clamped or repeated,
// mipmapped), back-face culling, alpha-blended transparency, render targets with read-back, the
// overlay with per-command scissor clipping, reading the window's pixels (screenshots), render
// targets stretched over the window (resolution scale). Meshes are drawn in chunks of triangles,
// and chunks wholly outside the view are not sent.
// Does not support: multisampling, shadows, more than one light, sRGB output.

#include "render/GlCache.h"
#include "render/GlShaders.h"
#include "render/RenderBackend.h"

#include <memory>

namespace tf {

class Window;

class GlBackend : public RenderBackend {
public:
    /// Needs `window`'s context current; it must outlive the backend. nullptr (logged) when the
    /// shaders do not build. Mesh shader variants other than the plainest build on their first
    /// draw, so the first frame does not wait for them (one that fails is logged; its draws skip).
    static std::unique_ptr<GlBackend> Create(Window& window);
    ~GlBackend() override;

    std::string_view Name() const override { return "opengl"; }
    bool CanReadPixels() const override { return true; }
    glm::ivec2 DrawableSize() const override;

    void BeginFrame() override;
    bool BeginView(const ViewState& view) override;
    void Draw(const DrawItem& item) override;
    void DrawOverlay(const DrawList2D& list) override;
    std::optional<ImageData> ReadPixels(const RenderTarget* target) override;
    bool CanPresentTarget() const override { return true; }
    void PresentTarget(const RenderTarget& target) override;
    BackendCounters Counters() const override;
    void ReleaseExpired() override { resources.EvictExpired(); }
    void EndFrame() override;

    const gl::Cache& cache() const { return resources; }
    gl::ShaderDialect dialect() const { return shaderDialect; }

private:
    explicit GlBackend(Window& window);
    bool Init();
    void SetBlend(bool on);
    void SetCull(bool on);
    void SetDepthWrite(bool on);
    void BindTexture(GLuint texture, GLuint sampler);
    void BindVertexArray(GLuint vao);
    /// Uploads bind what they upload, so what is bound is no longer known after one.
    void ForgetBindingsAfterUploads();
    bool OverlayIsValid(const DrawList2D& list);
    /// Sets `runs` to the chunks of `buffers` in view, neighbours merged into one draw each.
    void VisibleRuns(const gl::MeshBuffers& buffers, const glm::mat4& mvp);

    /// One variant of the mesh shader and where its uniforms are.
    struct MeshProgram {
        gl::Program program;
        GLint modelViewProjection = -1, normalMatrix = -1, color = -1;
        GLint lightDirection = -1, lightColor = -1, ambient = -1;
        bool tried = false;
        std::uint64_t lightView = 0; ///< the view whose light it has
    };
    /// The variant, built on first use; nullptr when it does not build.
    MeshProgram* MeshVariant(int index);
    void UseMeshProgram(MeshProgram& variant);

    Window& window;
    gl::ShaderDialect shaderDialect;
    gl::Cache resources;
    enum Lighting { Unlit, PerPixel, PerVertex, PerVertexTwoSided, kLightings };
    MeshProgram meshPrograms[2 * kLightings]; ///< index: textured * kLightings + lighting
    gl::Program overlayProgram;
    GLuint currentProgram = 0;
    GLint overlayScreenSize = -1;
    gl::Texture white;
    gl::Sampler clampSampler, repeatSampler, overlaySampler;
    gl::VertexArray overlayVao;
    gl::Buffer overlayVertices, overlayIndices;
    glm::mat4 viewProjection{1.0f};
    std::vector<gl::MeshChunk> runs; ///< reused by every draw
    LightSettings viewLight;
    std::uint64_t viewSerial = 0;
    int blend = -1, cull = -1, depthWrite = -1;              ///< -1: unknown, so the first call sets it
    GLuint boundTexture = 0, boundSampler = 0, boundVao = 0; ///< 0: unknown
    std::uint64_t uploadsSeen = 0;
    BackendCounters frame;
    const DrawList2D* reportedOverlay = nullptr;
};

} // namespace tf
