/// One shader compiled once for each set of features its draws use. Every feature is a
/// preprocessor switch in the source, so a surface without shadows, lights or a texture runs none
/// of their code: a GPU that executes both sides of a branch (a software rasteriser always does)
/// would otherwise pay for all of them on every pixel.
#pragma once

#include "engine/render/gpu/Shader.h"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace Engine {

class ShaderVariants {
public:
    static constexpr int kMaxFeatures = 4;

    /// `features` names the switches, bit 0 first. `onCreate` runs once for each new program
    /// (to point its samplers at their texture units).
    ShaderVariants(std::string name, const char* vertexSource, const char* fragmentSource,
                   std::vector<std::string> features, std::function<void(Shader&)> onCreate = {});

    /// The program for a set of feature bits, compiled on first use; throws like Shader when the
    /// source does not compile. Bits beyond the named features are ignored.
    Shader& Get(unsigned features);
    /// True the first time a variant is used in a pass (any number that changes from pass to
    /// pass), so that uniforms shared by the whole pass are set once per program.
    bool FirstUseIn(unsigned features, uint64_t pass);

private:
    unsigned Mask(unsigned features) const { return features & ((1u << mFeatures.size()) - 1u); }

    std::string mName;
    const char* mVertex;
    const char* mFragment;
    std::vector<std::string> mFeatures;
    std::function<void(Shader&)> mOnCreate;
    std::array<std::unique_ptr<Shader>, 1u << kMaxFeatures> mPrograms;
    std::array<uint64_t, 1u << kMaxFeatures> mPass{};
};

} // namespace Engine
