/*
 * Gives each GL name a single owner, with 0 standing for "owns nothing". Handle carries the
 * ownership logic once, and a small traits struct per object type supplies the matching create and
 * delete calls. A move passes the name on and leaves 0 behind, so the emptied handle deletes
 * nothing.
 */
#pragma once
// Move-only owners of OpenGL object names; each deletes its object when it goes away.
// Create and destroy them only while the context that made them is current.

#include <epoxy/gl.h>
#include <utility>

namespace tf::gl {

template <typename Traits> class Handle {
public:
    Handle() = default;
    // Takes ownership of a name that already exists; giving one name to two handles would delete
    // it twice.
    explicit Handle(GLuint id) : name(id) {}
    ~Handle() { Reset(); }
    Handle(Handle&& other) noexcept : name(std::exchange(other.name, 0)) {}
    Handle& operator=(Handle&& other) noexcept {
        // Without this test a self-move would delete the object and end up holding 0.
        if (this != &other) {
            Reset();
            name = std::exchange(other.name, 0);
        }
        return *this;
    }
    Handle(const Handle&) = delete;
    Handle& operator=(const Handle&) = delete;

    // Members of a class template are only instantiated when used, so a traits struct without
    // Create works as long as nobody calls this.
    static Handle Create() { return Handle(Traits::Create()); }
    GLuint id() const { return name; }
    explicit operator bool() const { return name != 0; }
    // Clearing the name makes a second Reset, or the destructor after it, do nothing.
    void Reset() {
        if (name != 0) Traits::Destroy(name);
        name = 0;
    }

private:
    GLuint name = 0;
};

struct BufferTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenBuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteBuffers(1, &id); }
};
struct VertexArrayTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenVertexArrays(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteVertexArrays(1, &id); }
};
struct TextureTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenTextures(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteTextures(1, &id); }
};
struct SamplerTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenSamplers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteSamplers(1, &id); }
};
struct FramebufferTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenFramebuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteFramebuffers(1, &id); }
};
struct RenderbufferTraits {
    static GLuint Create() {
        GLuint id = 0;
        glGenRenderbuffers(1, &id);
        return id;
    }
    static void Destroy(GLuint id) { glDeleteRenderbuffers(1, &id); }
};
// glCreateProgram returns 0 on failure, which makes the handle test false.
struct ProgramTraits {
    static GLuint Create() { return glCreateProgram(); }
    static void Destroy(GLuint id) { glDeleteProgram(id); }
};
// There is no Create because glCreateShader needs a stage; Compile passes its result to Handle's
// explicit constructor.
struct ShaderTraits {
    static void Destroy(GLuint id) { glDeleteShader(id); }
};

using Buffer = Handle<BufferTraits>;
using VertexArray = Handle<VertexArrayTraits>;
using Texture = Handle<TextureTraits>;
using Sampler = Handle<SamplerTraits>;
using Framebuffer = Handle<FramebufferTraits>;
using Renderbuffer = Handle<RenderbufferTraits>;
using Program = Handle<ProgramTraits>;
using Shader = Handle<ShaderTraits>;

} // namespace tf::gl
