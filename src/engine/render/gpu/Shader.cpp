/*
 * Builds GL programs from source text and sets their uniforms by name. The constructor compiles
 * both stages through Compile(), fixes the attribute slots, links, and throws with the driver's
 * log when a step fails. The Set overloads and SetArray go through Location(), which caches
 * lookups, and they write to the program in use, so Use() must come first.
 */
#include "engine/render/gpu/Shader.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"

#include <fmt/format.h>

#include <stdexcept>

namespace Engine {

namespace {

// Returns a shader object the caller must delete. On failure the log is read before the object is
// deleted, then thrown, cut to 4095 characters if longer.
unsigned Compile(std::string_view name, GLenum stage, std::string_view source) {
    unsigned shader = glCreateShader(stage);
    const char* text = source.data();
    // The length is passed explicitly because a string_view need not end in a zero.
    GLint length = GLint(source.size());
    glShaderSource(shader, 1, &text, &length);
    glCompileShader(shader);
    GLint ok = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetShaderInfoLog(shader, sizeof log, nullptr, log);
        glDeleteShader(shader);
        throw std::runtime_error(fmt::format("shader {} ({}) does not compile: {}", name,
                                             stage == GL_VERTEX_SHADER ? "vertex" : "fragment", log));
    }
    return shader;
}

} // namespace

Shader::Shader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource)
    : mName(name) {
    unsigned vs = Compile(name, GL_VERTEX_SHADER, vertexSource);
    unsigned fs = 0;
    // A failing fragment stage would otherwise leave the vertex shader behind, since the
    // destructor does not run when a constructor throws.
    try {
        fs = Compile(name, GL_FRAGMENT_SHADER, fragmentSource);
    } catch (...) {
        glDeleteShader(vs);
        throw;
    }
    mProgram = glCreateProgram();
    glAttachShader(mProgram, vs);
    glAttachShader(mProgram, fs);
    // Fixed attribute slots so one vertex layout serves every program.
    static constexpr const char* kAttributes[] = {"a_Position", "a_Normal", "a_Color",  "a_Uv0",
                                                  "a_Uv1",      "a_Extra0", "a_Extra1", "a_Clip"};
    // Slots follow the array order, so a_Position is 0, a_Uv0 is 3 and a_Clip is 7. Bindings take
    // effect at link time, so this has to come before glLinkProgram.
    for (unsigned i = 0; i < std::size(kAttributes); ++i)
        glBindAttribLocation(mProgram, i, kAttributes[i]);
    glLinkProgram(mProgram);
    // Attached shaders are just marked here and go away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(mProgram, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[4096] = {};
        glGetProgramInfoLog(mProgram, sizeof log, nullptr, log);
        glDeleteProgram(mProgram);
        throw std::runtime_error(fmt::format("shader {} does not link: {}", name, log));
    }
    mGeneration = GpuContext::Generation();
}

Shader::~Shader() {
    // A program from an earlier context is left alone, as its number may now belong to another
    // object.
    if (mProgram && GpuContext::Owns(mGeneration)) glDeleteProgram(mProgram);
}

void Shader::Use() const {
    glUseProgram(mProgram);
}

// A miss is cached too, so an absent uniform asks the driver once. The transparent hash lets a hit
// be found without building a string; the copy made on a miss gives GL its terminating zero.
int Shader::Location(std::string_view uniform) {
    auto it = mLocations.find(uniform);
    if (it != mLocations.end()) return it->second;
    std::string key(uniform);
    int location = glGetUniformLocation(mProgram, key.c_str());
    mLocations.emplace(std::move(key), location);
    return location;
}

// A location of -1 skips the call, so callers may set uniforms that a variant does not have.
void Shader::Set(std::string_view u, float v) {
    if (int l = Location(u); l >= 0) glUniform1f(l, v);
}
void Shader::Set(std::string_view u, int v) {
    if (int l = Location(u); l >= 0) glUniform1i(l, v);
}
void Shader::Set(std::string_view u, Vector2 v) {
    if (int l = Location(u); l >= 0) glUniform2f(l, v.x, v.y);
}
void Shader::Set(std::string_view u, Vector3 v) {
    if (int l = Location(u); l >= 0) glUniform3f(l, v.x, v.y, v.z);
}
void Shader::Set(std::string_view u, Vector4 v) {
    if (int l = Location(u); l >= 0) glUniform4f(l, v.x, v.y, v.z, v.w);
}
void Shader::Set(std::string_view u, Color v) {
    if (int l = Location(u); l >= 0) glUniform4f(l, v.r, v.g, v.b, v.a);
}
// GL_FALSE sends the matrix as stored, which GL reads column by column.
void Shader::Set(std::string_view u, const Matrix4x4& v) {
    if (int l = Location(u); l >= 0) glUniformMatrix4fv(l, 1, GL_FALSE, v.Data());
}
// Count is in vectors, not floats, and the elements are read as one tightly packed run of floats
// starting at the first x.
void Shader::SetArray(std::string_view u, const Vector3* values, int count) {
    if (int l = Location(u); l >= 0) glUniform3fv(l, count, &values->x);
}
void Shader::SetArray(std::string_view u, const Vector4* values, int count) {
    if (int l = Location(u); l >= 0) glUniform4fv(l, count, &values->x);
}
void Shader::SetArray(std::string_view u, const Matrix4x4* values, int count) {
    if (int l = Location(u); l >= 0) glUniformMatrix4fv(l, count, GL_FALSE, values->Data());
}

} // namespace Engine
