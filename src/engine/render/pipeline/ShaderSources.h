/// The GLSL ES 3.00 sources of the built-in shaders.
#pragma once

namespace Engine::ShaderSources {

extern const char* const MeshVertex;    ///< World position, normal, colour and uv for every surface shader.
extern const char* const LitFragment;   ///< Lit, Transparent.
extern const char* const UnlitFragment; ///< Unlit, Additive, Emissive, particles, debug lines.
extern const char* const ShadowVertex;
extern const char* const ShadowFragment;
extern const char* const FullscreenVertex; ///< One triangle covering the target; v_Uv in [0, 1].
extern const char* const SkyVertex;        ///< One triangle on the far plane, with each pixel's view ray.
extern const char* const SkyFragment;
extern const char* const BloomPrefilterFragment;
extern const char* const BloomDownFragment;
extern const char* const BloomUpFragment;
extern const char* const CompositeFragment;
extern const char* const QuadVertex; ///< The 2D batcher's quads.
extern const char* const QuadFragment;

} // namespace Engine::ShaderSources
