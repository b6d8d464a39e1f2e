/*
 * Compiles shader programs on demand, one for each combination of feature bits, by inserting
 * `#define` lines into both stages' source. Programs and last-seen pass numbers sit in parallel
 * arrays indexed by the same masked bits.
 */
#include "engine/render/pipeline/ShaderVariants.h"

#include <stdexcept>
#include <string_view>

namespace Engine {

namespace {

/// The source with `#define`s for the chosen features after its `#version` line, which must stay
/// the first.
std::string WithDefines(std::string_view source, const std::vector<std::string>& features, unsigned bits) {
    size_t lineEnd = source.find('\n');
    // Without a newline the split is 0 and the defines lead the output. With features {A, B, C}
    // and bits 5, A and C are defined and B is not.
    size_t split = lineEnd == std::string_view::npos ? 0 : lineEnd + 1;
    std::string out(source.substr(0, split));
    for (size_t k = 0; k < features.size(); ++k)
        if (bits & (1u << k)) out += "#define " + features[k] + "\n";
    out += source.substr(split);
    return out;
}

} // namespace

ShaderVariants::ShaderVariants(std::string name, const char* vertexSource, const char* fragmentSource,
                               std::vector<std::string> features, std::function<void(Shader&)> onCreate)
    : mName(std::move(name)), mVertex(vertexSource), mFragment(fragmentSource),
      mFeatures(std::move(features)), mOnCreate(std::move(onCreate)) {
    // Four features give masks 0 to 15, which just fit the 16 slots; a fifth would index past
    // them.
    if (mFeatures.size() > kMaxFeatures) throw std::invalid_argument(mName + ": too many shader features");
}

Shader& ShaderVariants::Get(unsigned features) {
    unsigned bits = Mask(features);
    // A reference into the slot, so the program assigned below is kept for later calls.
    std::unique_ptr<Shader>& program = mPrograms[bits];
    if (!program) {
        std::string name = mName;
        for (size_t k = 0; k < mFeatures.size(); ++k)
            if (bits & (1u << k)) name += "+" + mFeatures[k];
        // Both stages see the switches, so a vertex shader may leave out what a variant skips.
        program = std::make_unique<Shader>(name, WithDefines(mVertex, mFeatures, bits),
                                           WithDefines(mFragment, mFeatures, bits));
        if (mOnCreate) {
            program->Use();
            mOnCreate(*program);
        }
    }
    return *program;
}

bool ShaderVariants::FirstUseIn(unsigned features, uint64_t pass) {
    // Markers start at 0, so a pass numbered 0 counts as already seen; number passes from 1.
    uint64_t& last = mPass[Mask(features)];
    if (last == pass) return false;
    last = pass;
    return true;
}

} // namespace Engine
