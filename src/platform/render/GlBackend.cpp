/*
 * Draws meshes and the overlay with OpenGL while remembering the bindings and switches it last
 * set, so repeated settings cost no GL call and real changes are counted. BeginFrame forgets that
 * memory, BeginView picks the target and stores the matrix and light that the following Draw calls
 * use, and EndFrame swaps the window. The resource cache supplies GPU copies and may upload during
 * a draw, which disturbs the bindings, so lookups come before the binds that depend on them. Mesh
 * shader variants are built on demand and kept.
 */
#include "render/GlBackend.h"

#include "engine/Log.h"
#include "render/Window.h"

#include <algorithm>
#include <cstddef>
#include <fmt/format.h>
#include <glm/gtc/type_ptr.hpp>

namespace tf {

namespace {

gl::Sampler MakeSampler(GLint wrap, GLint minFilter) {
    gl::Sampler sampler = gl::Sampler::Create();
    glSamplerParameteri(sampler.id(), GL_TEXTURE_WRAP_S, wrap);
    glSamplerParameteri(sampler.id(), GL_TEXTURE_WRAP_T, wrap);
    glSamplerParameteri(sampler.id(), GL_TEXTURE_MIN_FILTER, minFilter);
    // Magnification has no mipmap modes, so only the minifying filter is a parameter.
    glSamplerParameteri(sampler.id(), GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    return sampler;
}

} // namespace

std::unique_ptr<GlBackend> GlBackend::Create(Window& window) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<GlBackend> backend(new GlBackend(window));
    if (!backend->Init()) return nullptr;
    return backend;
}

GlBackend::GlBackend(Window& window)
    : window(window),
      shaderDialect(window.IsGles() ? gl::ShaderDialect::GlslEs300 : gl::ShaderDialect::Glsl330Core) {}

GlBackend::~GlBackend() = default;

GlBackend::MeshProgram* GlBackend::MeshVariant(int index) {
    MeshProgram& m = meshPrograms[index];
    // A failed build is remembered as well: tried stays true without a program, so later draws
    // skip the variant instead of compiling it again.
    if (m.tried) return m.program ? &m : nullptr;
    m.tried = true;
    constexpr const char* kLightingDefines[kLightings] = {"", "#define LIT\n", "#define LIT_PER_VERTEX\n",
                                                          "#define LIT_PER_VERTEX\n#define TWO_SIDED\n"};
    // The index holds two choices. With four lightings, index 6 is at least 4, so it is textured,
    // and 6 % 4 = 2 selects LIT_PER_VERTEX.
    const std::string defines =
        std::string(index >= kLightings ? "#define TEXTURED\n" : "") + kLightingDefines[index % kLightings];
    auto built = gl::BuildProgram(shaderDialect, gl::kMeshVertex, gl::kMeshFragment, "mesh", defines);
    if (!built) return nullptr;
    m.program = std::move(*built);
    const GLuint p = m.program.id();
    // A uniform the variant does not use gets location -1, which glUniform calls ignore.
    // UseMeshProgram also reads a negative lightDirection as a sign that the variant is unlit.
    m.modelViewProjection = glGetUniformLocation(p, "uModelViewProjection");
    m.normalMatrix = glGetUniformLocation(p, "uNormalMatrix");
    m.color = glGetUniformLocation(p, "uColor");
    m.lightDirection = glGetUniformLocation(p, "uLightDirection");
    m.lightColor = glGetUniformLocation(p, "uLightColor");
    m.ambient = glGetUniformLocation(p, "uAmbient");
    // glUniform1i writes to the program in use, so the program must be made current before its
    // sampler is pointed at texture unit 0, the unit BindTexture sets a sampler for.
    glUseProgram(p);
    glUniform1i(glGetUniformLocation(p, "uTexture"), 0);
    currentProgram = p;
    return &m;
}

void GlBackend::UseMeshProgram(MeshProgram& variant) {
    if (currentProgram != variant.program.id()) {
        currentProgram = variant.program.id();
        glUseProgram(currentProgram);
        ++frame.stateChanges;
    }
    if (variant.lightDirection < 0 || variant.lightView == viewSerial) return; // unlit, or up to date
    // Uniform values stay with their program, so the light is sent once per program and view, even
    // if draws switch back and forth. BeginView raises viewSerial before the first draw, so the
    // initial lightView of 0 counts as out of date.
    variant.lightView = viewSerial;
    glUniform3fv(variant.lightDirection, 1, glm::value_ptr(glm::normalize(viewLight.direction)));
    glUniform3fv(variant.lightColor, 1, glm::value_ptr(viewLight.color));
    glUniform3fv(variant.ambient, 1, glm::value_ptr(viewLight.ambient));
}

void GlBackend::BindTexture(GLuint texture, GLuint sampler) {
    if (boundTexture != texture) {
        boundTexture = texture;
        glBindTexture(GL_TEXTURE_2D, texture);
        ++frame.stateChanges;
    }
    // A sampler object overrides the texture's own wrap and filter settings, so one image can be
    // clamped in one draw and repeated in the next without touching the texture.
    if (boundSampler != sampler) {
        boundSampler = sampler;
        glBindSampler(0, sampler);
        ++frame.stateChanges;
    }
}

void GlBackend::BindVertexArray(GLuint vao) {
    if (boundVao == vao) return;
    boundVao = vao;
    glBindVertexArray(vao);
    ++frame.stateChanges;
}

void GlBackend::ForgetBindingsAfterUploads() {
    if (resources.UploadCount() == uploadsSeen) return;
    uploadsSeen = resources.UploadCount();
    // GL never hands out 0 as an object name, so the next bind of a real texture or vertex array
    // cannot match and goes through to GL.
    boundTexture = boundVao = 0;
}

bool GlBackend::Init() {
    auto overlayShaders =
        gl::BuildProgram(shaderDialect, gl::kOverlayVertex, gl::kOverlayFragment, "overlay");
    if (!overlayShaders || !MeshVariant(Unlit)) return false; // the mesh shader builds on this driver
    overlayProgram = std::move(*overlayShaders);
    overlayScreenSize = glGetUniformLocation(overlayProgram.id(), "uScreenSize");
    glUseProgram(overlayProgram.id());
    glUniform1i(glGetUniformLocation(overlayProgram.id(), "uTexture"), 0);

    white = gl::Texture::Create();
    // Bound when an overlay command has no texture, so the same shader draws plain vertex colour.
    // One level is enough because overlaySampler minifies with GL_LINEAR; a mipmapping sampler
    // would find the texture incomplete.
    const std::uint8_t pixel[4] = {255, 255, 255, 255};
    glBindTexture(GL_TEXTURE_2D, white.id());
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, pixel);
    clampSampler = MakeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR_MIPMAP_LINEAR);
    repeatSampler = MakeSampler(GL_REPEAT, GL_LINEAR_MIPMAP_LINEAR);
    overlaySampler = MakeSampler(GL_CLAMP_TO_EDGE, GL_LINEAR); // UI images stay crisp at 1:1

    overlayVao = gl::VertexArray::Create();
    overlayVertices = gl::Buffer::Create();
    overlayIndices = gl::Buffer::Create();
    glBindVertexArray(overlayVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices.id());
    // The index buffer binding is stored in the vertex array, so this must follow
    // glBindVertexArray. DrawOverlay relies on it and never binds overlayIndices itself.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, overlayIndices.id());
    constexpr auto stride = static_cast<GLsizei>(sizeof(Vertex2D));
    auto at = [](std::size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    // Each attribute records the GL_ARRAY_BUFFER bound at this moment, so overlayVertices has to
    // be bound first.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex2D, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(Vertex2D, uv)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so 255 reaches the shader as 1.0.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(Vertex2D, color)));
    glBindVertexArray(0);

    // State no draw changes; set here so off-screen renders before the first frame get it too.
    glFrontFace(GL_CW); // meshes are wound clockwise seen from the front (see Mesh.h)
    // Equal depth passes, so a surface drawn again at the same depth is not rejected by its first
    // drawing.
    glDepthFunc(GL_LEQUAL);
    // Alpha accumulates "over" too, so render targets keep a usable coverage channel.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    return true;
}

glm::ivec2 GlBackend::DrawableSize() const {
    return window.DrawableSize();
}

void GlBackend::BeginFrame() {
    // -1 equals neither false nor true, so the first setter call of the frame reaches GL whatever
    // state was left behind.
    blend = cull = depthWrite = -1;
    currentProgram = 0;
    boundTexture = boundSampler = boundVao = 0;
    frame = {};
}

BackendCounters GlBackend::Counters() const {
    // Draws, triangles and state changes cover the time since BeginFrame; the byte totals are the
    // cache's figures at the time of the call.
    BackendCounters counters = frame;
    counters.textureBytes = resources.TextureBytes();
    counters.meshBytes = resources.MeshBytes();
    return counters;
}

void GlBackend::SetBlend(bool on) {
    if (blend == static_cast<int>(on)) return;
    blend = on;
    ++frame.stateChanges;
    on ? glEnable(GL_BLEND) : glDisable(GL_BLEND);
}

void GlBackend::SetCull(bool on) {
    if (cull == static_cast<int>(on)) return;
    cull = on;
    ++frame.stateChanges;
    on ? glEnable(GL_CULL_FACE) : glDisable(GL_CULL_FACE);
}

void GlBackend::SetDepthWrite(bool on) {
    if (depthWrite == static_cast<int>(on)) return;
    depthWrite = on;
    ++frame.stateChanges;
    glDepthMask(on ? GL_TRUE : GL_FALSE);
}

bool GlBackend::BeginView(const ViewState& view) {
    GLuint framebuffer = 0;
    if (view.target) {
        const gl::TargetBuffers* target = resources.Get(view.target);
        // Failing here leaves GL and the stored view untouched, so draws issued anyway would still
        // go to the previous view.
        if (!target) return false;
        framebuffer = target->framebuffer.id();
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
    if (view.clear != ClearFlags::Nothing) {
        // Clear only this camera's viewport: split-screen cameras must not wipe each other.
        glEnable(GL_SCISSOR_TEST);
        glScissor(view.viewport.x, view.viewport.y, view.viewport.z, view.viewport.w);
        // The depth mask applies to glClear too. A transparent draw may have left it off, and the
        // depth buffer would then keep its old contents.
        SetDepthWrite(true);
        GLbitfield bits = GL_DEPTH_BUFFER_BIT;
        if (view.clear == ClearFlags::SolidColor) {
            glClearColor(view.clearColor.r, view.clearColor.g, view.clearColor.b, view.clearColor.a);
            bits |= GL_COLOR_BUFFER_BIT;
        }
        glClear(bits);
        glDisable(GL_SCISSOR_TEST);
    }
    glEnable(GL_DEPTH_TEST);
    viewLight = view.light; // programs take it when they are next used
    // A new serial makes the light in every mesh program out of date at once, without visiting the
    // programs.
    ++viewSerial;
    currentProgram = 0;
    // Kept for the Draw calls of this view, which multiply it by each model matrix; the view
    // matrix applies first, then the projection.
    viewProjection = view.projection * view.view;
    return true;
}

namespace {

/// Whether the box lies wholly beyond one plane of the view volume (so none of it shows). Clip
/// coordinates are linear in the box's corners, so the test holds behind the camera too.
bool OutsideView(const glm::mat4& mvp, const glm::vec3& lo, const glm::vec3& hi) {
    glm::vec4 corners[8];
    // The three low bits of i choose low or high per axis: i = 5 (binary 101) gives hi.x, lo.y,
    // hi.z.
    for (int i = 0; i < 8; ++i)
        corners[i] = mvp * glm::vec4(i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z, 1.0f);
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            // A point is inside when -w <= c <= w on each axis. With x = -3 and w = 2, side -1
            // gives 3 > 2, so that corner is beyond the left plane. The corners must all be beyond
            // the same plane: a box with corners outside different planes may still cross the
            // view, so it is kept.
            bool allOut = true;
            for (const glm::vec4& c : corners)
                allOut = allOut && side * c[axis] > c.w;
            if (allOut) return true;
        }
    return false;
}

} // namespace

void GlBackend::VisibleRuns(const gl::MeshBuffers& buffers, const glm::mat4& mvp) {
    runs.clear();
    for (const gl::MeshChunk& chunk : buffers.chunks) {
        if (OutsideView(mvp, chunk.boundsMin, chunk.boundsMax)) continue;
        // Chunks merge only if their indices adjoin and they use the same kind of normals, since
        // that picks the shader. Chunks at 0 and 300 with 300 indices each become one run of 600;
        // a hidden chunk between two visible ones leaves a gap and starts a new run.
        if (!runs.empty() && runs.back().firstIndex + runs.back().indexCount == chunk.firstIndex &&
            runs.back().flatNormals == chunk.flatNormals) {
            gl::MeshChunk& run = runs.back();
            run.indexCount += chunk.indexCount;
            // The merged vertex range must cover both chunks, because glDrawRangeElements is
            // promised that no index falls outside it.
            run.minVertex = std::min(run.minVertex, chunk.minVertex);
            run.maxVertex = std::max(run.maxVertex, chunk.maxVertex);
        } else {
            // The run is a copy, so growing it does not alter the chunk in the cached mesh.
            runs.push_back(chunk);
        }
    }
}

void GlBackend::Draw(const DrawItem& item) {
    if (!item.mesh || !item.material) return;
    const gl::MeshBuffers* buffers = resources.Get(item.mesh);
    if (!buffers || buffers->indexCount == 0) return;
    // Only the parts of the mesh in view are sent: a software rasteriser shades every vertex it gets.
    const glm::mat4 mvp = viewProjection * item.model;
    VisibleRuns(*buffers, mvp);
    if (runs.empty()) return;
    const Material& material = *item.material;
    SetBlend(material.transparent);
    // Transparent surfaces are still tested against depth but do not write it, so they do not hide
    // what is drawn behind them later.
    SetDepthWrite(!material.transparent);
    SetCull(material.cull == CullMode::Back);
    // This lookup, like the mesh lookup above, can upload and so change bindings. Both therefore
    // come before the texture and vertex array are bound. A result of 0 selects the untextured
    // shader.
    GLuint texture = material.texture ? resources.Get(material.texture) : 0;
    ForgetBindingsAfterUploads();
    if (texture != 0)
        BindTexture(texture, (material.wrap == TextureWrap::Repeat ? repeatSampler : clampSampler).id());
    BindVertexArray(buffers->vao.id());
    const MeshProgram* variant = nullptr;
    for (const gl::MeshChunk& run : runs) {
        Lighting lighting = Unlit;
        if (material.lit && !run.flatNormals) lighting = PerPixel;
        // Runs with flat normals are lit per vertex, and the two-sided variant is used when back
        // faces are not culled. Other lit runs are lit per pixel.
        if (material.lit && run.flatNormals)
            lighting = material.cull == CullMode::Back ? PerVertex : PerVertexTwoSided;
        MeshProgram* wanted = MeshVariant((texture != 0 ? kLightings : 0) + lighting);
        // A variant that did not build skips only its own runs; the mesh's other runs are still
        // drawn.
        if (!wanted) continue;
        // Uniforms belong to a program, so they are sent again only when the variant changes
        // between runs. The first run always sends them, as variant starts out null.
        if (wanted != variant) {
            variant = wanted;
            UseMeshProgram(*wanted);
            glUniformMatrix4fv(wanted->modelViewProjection, 1, GL_FALSE, glm::value_ptr(mvp));
            if (material.lit) {
                // The inverse transpose keeps normals perpendicular under uneven scale: a model
                // stretched by 2 in x scales normal x by 0.5. The result is not of unit length in
                // general.
                const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(item.model)));
                glUniformMatrix3fv(wanted->normalMatrix, 1, GL_FALSE, glm::value_ptr(normalMatrix));
            }
            glUniform4fv(wanted->color, 1, glm::value_ptr(material.color));
        }
        // The last argument is a byte offset into the bound index buffer, not an index: firstIndex
        // 300 starts at byte 1200.
        glDrawRangeElements(
            GL_TRIANGLES, run.minVertex, run.maxVertex, run.indexCount, GL_UNSIGNED_INT,
            reinterpret_cast<const void*>(static_cast<std::size_t>(run.firstIndex) * sizeof(std::uint32_t)));
        ++frame.draws;
        frame.trianglesSent += static_cast<std::size_t>(run.indexCount / 3);
    }
}

bool GlBackend::OverlayIsValid(const DrawList2D& list) {
    const std::size_t vertexCount = list.vertices.size();
    // One bad index or command rejects the whole list, since GL would otherwise be told to read
    // past the end of the uploaded buffers.
    bool ok = std::all_of(list.indices.begin(), list.indices.end(),
                          [&](std::uint32_t i) { return i < vertexCount; });
    // The sum is widened first: in 32 bits, 4294967295 + 2 would wrap to 1 and pass the test.
    for (const DrawCommand2D& c : list.commands)
        ok = ok && static_cast<std::size_t>(c.firstIndex) + c.indexCount <= list.indices.size();
    if (!ok && reportedOverlay != &list)
        Log::Error("[Render] overlay list has indices out of range; not drawn");
    reportedOverlay = ok ? nullptr : &list; // one line per broken list, not per frame
    return ok;
}

void GlBackend::DrawOverlay(const DrawList2D& list) {
    if (list.commands.empty() || !OverlayIsValid(list)) return;
    const glm::vec2 drawable = DrawableSize();
    // A list without a usable size is taken to be in drawable pixels already, which also avoids
    // dividing by zero below.
    const glm::vec2 screen = list.screenSize.x > 0 && list.screenSize.y > 0 ? list.screenSize : drawable;
    // Clip boxes are in list units but glScissor wants framebuffer pixels. A 1440-wide list on a
    // 2880-wide drawable gives a scale of 2, so a clip x of 10 becomes 20.
    const glm::vec2 scale = drawable / screen;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glViewport(0, 0, static_cast<GLsizei>(drawable.x), static_cast<GLsizei>(drawable.y));
    // Overlay commands cover each other in list order, and the depth left by the 3D scene must not
    // hide them.
    glDisable(GL_DEPTH_TEST);
    SetCull(false);
    SetBlend(true);
    if (currentProgram != overlayProgram.id()) {
        glUseProgram(overlayProgram.id());
        currentProgram = overlayProgram.id();
        ++frame.stateChanges;
    }
    glUniform2f(overlayScreenSize, screen.x, screen.y);
    BindVertexArray(overlayVao.id());
    glBindBuffer(GL_ARRAY_BUFFER, overlayVertices.id());
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(list.vertices.size() * sizeof(Vertex2D)),
                 list.vertices.data(), GL_STREAM_DRAW);
    // This fills the index buffer of the bound vertex array, so overlayVao must be bound by now;
    // with a mesh's array bound, it would overwrite that mesh's indices.
    glBufferData(GL_ELEMENT_ARRAY_BUFFER,
                 static_cast<GLsizeiptr>(list.indices.size() * sizeof(std::uint32_t)), list.indices.data(),
                 GL_STREAM_DRAW);
    for (const DrawCommand2D& command : list.commands) {
        if (command.indexCount == 0) continue;
        if (command.clip.z > 0 && command.clip.w > 0) {
            const glm::ivec4 box = glm::round(command.clip * glm::vec4(scale, scale));
            glEnable(GL_SCISSOR_TEST);
            glScissor(box.x, box.y, box.z, box.w);
        } else {
            glDisable(GL_SCISSOR_TEST);
        }
        const GLuint texture = command.texture ? resources.Get(command.texture, false) : 0;
        ForgetBindingsAfterUploads();
        BindVertexArray(overlayVao.id()); // an upload may have bound another
        BindTexture(texture != 0 ? texture : white.id(), overlaySampler.id());
        glDrawElements(GL_TRIANGLES, static_cast<GLsizei>(command.indexCount), GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(static_cast<std::size_t>(command.firstIndex) *
                                                     sizeof(std::uint32_t)));
        ++frame.draws;
    }
    // A leftover scissor box would also cut later draws, clears and the blit in PresentTarget.
    glDisable(GL_SCISSOR_TEST);
    glEnable(GL_DEPTH_TEST);
}

void GlBackend::PresentTarget(const RenderTarget& target) {
    // A target that has no GPU buffers leaves the window unchanged.
    const gl::TargetBuffers* buffers = resources.Find(&target);
    if (!buffers) return;
    const glm::ivec2 window = DrawableSize();
    glBindFramebuffer(GL_READ_FRAMEBUFFER, buffers->framebuffer.id());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
    // The whole target is stretched to the window's size, filtered linearly. Only colour is
    // copied, so the window's depth buffer does not receive the target's depth.
    glBlitFramebuffer(0, 0, target.width(), target.height(), 0, 0, window.x, window.y, GL_COLOR_BUFFER_BIT,
                      GL_LINEAR);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

std::optional<ImageData> GlBackend::ReadPixels(const RenderTarget* target) {
    ImageData image;
    if (target) {
        const gl::TargetBuffers* buffers = resources.Find(target);
        if (!buffers) return std::nullopt;
        glBindFramebuffer(GL_READ_FRAMEBUFFER, buffers->framebuffer.id());
        image.width = target->width();
        image.height = target->height();
    } else {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
        // The picture is in the back buffer until the swap, and its contents are undefined
        // afterwards, so a window read belongs before EndFrame.
        glReadBuffer(GL_BACK);
        const glm::ivec2 size = DrawableSize();
        image.width = size.x;
        image.height = size.y;
    }
    // Widening before the multiplication keeps a large image's byte count from overflowing int.
    // Rows arrive bottom to top, the order ImageData uses.
    image.rgba.resize(static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, image.width, image.height, GL_RGBA, GL_UNSIGNED_BYTE, image.rgba.data());
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    image.version = 1;
    return image;
}

void GlBackend::EndFrame() {
    // Unbinding through the tracker keeps boundVao in step with GL.
    BindVertexArray(0);
    window.Swap();
    // Eviction waits until the frame's draws have been issued and the window swapped.
    resources.EvictExpired();
}

} // namespace tf
