/*
 * Holds the GLSL bodies and turns them into linked programs. BuildProgram compiles both stages
 * through Compile, which has ShaderSource put the version line, precision and defines in front of
 * the body, and then links them. Both stages get the same defines, which keeps the outputs of one
 * matched to the inputs of the other. ShaderSource only builds text; the rest needs a current GL
 * context.
 */
#include "render/GlShaders.h"

#include "engine/Log.h"

#include <fmt/format.h>
#include <vector>

namespace tf::gl {

// The locations match DescribeVertexLayout in the mesh cache. uLightDirection is the way the light
// travels, hence the minus: normal (0,1,0) under light (0,-1,0) gives a dot product of 1 and the
// full uLightColor plus uAmbient. TWO_SIDED must come with LIT_PER_VERTEX, since vBackColor is
// written only there. LIT and LIT_PER_VERTEX exclude each other, or the light would be applied
// twice.
const std::string_view kMeshVertex = R"(
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModelViewProjection;
uniform mat3 uNormalMatrix;
#ifdef LIT_PER_VERTEX
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef LIT
out vec3 vNormal;
#endif
#ifdef TEXTURED
out vec2 vUv;
#endif
out vec4 vColor;
#ifdef TWO_SIDED
out vec4 vBackColor;
#endif
void main() {
#ifdef LIT
    vNormal = uNormalMatrix * aNormal;
#endif
#ifdef TEXTURED
    vUv = aUv;
#endif
    vColor = aColor;
#ifdef LIT_PER_VERTEX
    vec3 n = normalize(uNormalMatrix * aNormal);
    vColor.rgb *= uAmbient + uLightColor * max(dot(n, -uLightDirection), 0.0);
#ifdef TWO_SIDED
    vBackColor = vec4(aColor.rgb * (uAmbient + uLightColor * max(dot(-n, -uLightDirection), 0.0)), aColor.a);
#endif
#endif
    gl_Position = uModelViewProjection * vec4(aPosition, 1.0);
}
)";

// LIT normalises again because interpolation between corners shortens normals, and flips the
// normal on back faces so they are lit from their own side. Light scales only rgb, so alpha stays
// the product of vertex colour, uColor and texture.
const std::string_view kMeshFragment = R"(
#ifdef LIT
in vec3 vNormal;
uniform vec3 uLightDirection;
uniform vec3 uLightColor;
uniform vec3 uAmbient;
#endif
#ifdef TEXTURED
in vec2 vUv;
uniform sampler2D uTexture;
#endif
in vec4 vColor;
#ifdef TWO_SIDED
in vec4 vBackColor;
#endif
uniform vec4 uColor;
layout(location = 0) out vec4 fragColor;
void main() {
#ifdef TWO_SIDED
    vec4 color = (gl_FrontFacing ? vColor : vBackColor) * uColor;
#else
    vec4 color = vColor * uColor;
#endif
#ifdef TEXTURED
    color *= texture(uTexture, vUv);
#endif
#ifdef LIT
    vec3 n = normalize(vNormal);
    if (!gl_FrontFacing) n = -n;
    float diffuse = max(dot(n, -uLightDirection), 0.0);
    color.rgb *= uAmbient + uLightColor * diffuse;
#endif
    fragColor = color;
}
)";

// Maps pixels to clip space with y upwards: on an 800x600 screen (0,0) becomes (-1,-1), the bottom
// left corner, and (400,300) becomes (0,0).
const std::string_view kOverlayVertex = R"(
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";

// Alpha8 images read as white with coverage in alpha, thanks to the swizzle set in Cache::Get, so
// they take vColor's rgb and scale its alpha.
const std::string_view kOverlayFragment = R"(
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv) * vColor;
}
)";

std::string ShaderSource(ShaderDialect dialect, GLenum stage, std::string_view body,
                         std::string_view defines) {
    // #version has to come first, so the bodies carry none, and the defines must precede the
    // #ifdef lines they control.
    if (dialect == ShaderDialect::Glsl330Core) return fmt::format("#version 330 core\n{}{}", defines, body);
    // GLSL ES has no default float precision in fragment shaders; without this line they would not
    // compile.
    const char* precision =
        stage == GL_FRAGMENT_SHADER ? "precision mediump float;\n" : "precision highp float;\n";
    return fmt::format("#version 300 es\n{}{}{}", precision, defines, body);
}

namespace {

// `program` picks the query functions, since GL has separate ones for programs and shaders.
std::string InfoLog(GLuint object, bool program) {
    GLint length = 0;
    program ? glGetProgramiv(object, GL_INFO_LOG_LENGTH, &length)
            : glGetShaderiv(object, GL_INFO_LOG_LENGTH, &length);
    // GL reports length 0 when there is no log; at least one zero byte keeps the text a valid C
    // string.
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)), '\0');
    program ? glGetProgramInfoLog(object, length, nullptr, text.data())
            : glGetShaderInfoLog(object, length, nullptr, text.data());
    return text.data();
}

std::optional<Shader> Compile(ShaderDialect dialect, GLenum stage, std::string_view body,
                              std::string_view name, std::string_view defines) {
    // The handle deletes the shader on the failure path as well.
    Shader shader(glCreateShader(stage));
    const std::string source = ShaderSource(dialect, stage, body, defines);
    // `source` has to outlive the glShaderSource call, which copies the text; the null length
    // array means it is zero-terminated.
    const char* text = source.c_str();
    glShaderSource(shader.id(), 1, &text, nullptr);
    glCompileShader(shader.id());
    GLint ok = GL_FALSE;
    glGetShaderiv(shader.id(), GL_COMPILE_STATUS, &ok);
    if (ok == GL_TRUE) return shader;
    Log::Error(fmt::format("[Render] {} {} shader does not compile: {}", name,
                           stage == GL_VERTEX_SHADER ? "vertex" : "fragment", InfoLog(shader.id(), false)));
    return std::nullopt;
}

} // namespace

std::optional<Program> BuildProgram(ShaderDialect dialect, std::string_view vertexBody,
                                    std::string_view fragmentBody, std::string_view name,
                                    std::string_view defines) {
    auto vertex = Compile(dialect, GL_VERTEX_SHADER, vertexBody, name, defines);
    auto fragment = Compile(dialect, GL_FRAGMENT_SHADER, fragmentBody, name, defines);
    // Checked only after both stages were compiled, so one run logs the errors of both.
    if (!vertex || !fragment) return std::nullopt;
    Program program = Program::Create();
    // The shader handles delete their objects on return. GL keeps an attached shader until the
    // program lets go of it, so the linked program is unaffected.
    glAttachShader(program.id(), vertex->id());
    glAttachShader(program.id(), fragment->id());
    glLinkProgram(program.id());
    GLint ok = GL_FALSE;
    glGetProgramiv(program.id(), GL_LINK_STATUS, &ok);
    if (ok == GL_TRUE) return program;
    Log::Error(fmt::format("[Render] {} shaders do not link: {}", name, InfoLog(program.id(), true)));
    return std::nullopt;
}

} // namespace tf::gl
