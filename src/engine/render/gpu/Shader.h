/// A linked GLSL ES 3.00 program with its uniform locations looked up once by name.
#pragma once

#include "engine/core/Math.h"

#include <string>
#include <string_view>
#include <unordered_map>

namespace Engine {

class Shader {
public:
    /// Compiles and links; throws std::runtime_error with the compiler's log on failure.
    Shader(std::string_view name, std::string_view vertexSource, std::string_view fragmentSource);
    ~Shader();
    Shader(const Shader&) = delete;
    Shader& operator=(const Shader&) = delete;

    void Use() const;
    /// -1 for a uniform the program does not have (the GL driver drops unused ones).
    int Location(std::string_view uniform);

    void Set(std::string_view uniform, float v);
    void Set(std::string_view uniform, int v);
    void Set(std::string_view uniform, Vector2 v);
    void Set(std::string_view uniform, Vector3 v);
    void Set(std::string_view uniform, Vector4 v);
    void Set(std::string_view uniform, Color v);
    void Set(std::string_view uniform, const Matrix4x4& v);
    void SetArray(std::string_view uniform, const Vector3* values, int count);
    void SetArray(std::string_view uniform, const Vector4* values, int count);
    void SetArray(std::string_view uniform, const Matrix4x4* values, int count);

    const std::string& Name() const { return mName; }
    unsigned Program() const { return mProgram; }

private:
    std::string mName;
    unsigned mProgram = 0;
    uint32_t mGeneration = 0;
    struct NameHash {
        using is_transparent = void;
        size_t operator()(std::string_view s) const { return std::hash<std::string_view>()(s); }
    };
    std::unordered_map<std::string, int, NameHash, std::equal_to<>> mLocations;
};

} // namespace Engine
