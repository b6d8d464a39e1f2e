/*
 * Draws a frame in a fixed order: GPU timer polling, choice of lights, sun shadow map, scene into
 * an off-screen target, bloom chain, then a composite into the caller's target or the window. Impl
 * carries the state between those steps, so RenderShadowMap must follow the choice of the sun and
 * come before RenderScene, which sorts the items and hands them to DrawSurfaces. RenderCubemap
 * reuses RenderScene for probe faces and changes the same Impl fields, so it cannot run inside
 * Render. Light and item pointers held there refer to the caller's frame and serve just for the
 * call that set them.
 */
#include "engine/render/pipeline/Renderer.h"
#include "engine/render/FrameTimings.h"
#include "engine/render/Frustum.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/gpu/Gl.h"
#include "engine/render/gpu/GpuContext.h"
#include "engine/render/gpu/RenderLog.h"
#include "engine/render/gpu/Shader.h"
#include "engine/render/pipeline/ShaderSources.h"
#include "engine/render/pipeline/ShaderVariants.h"

#include <SDL2/SDL.h>

#include <chrono>

namespace Engine {

namespace {

// Sizes the light arrays in SurfaceInputs and the uniform uploads in SetSurfaceUniforms, so the
// lit shader's arrays have to agree with it.
constexpr int kMaxPixelLights = 4;
constexpr int kBloomLevels = 5;
constexpr GLenum kTimeElapsed = 0x88BF;    // GL_TIME_ELAPSED_EXT
constexpr GLenum kGpuDisjoint = 0x8FBB;    // GL_GPU_DISJOINT_EXT
constexpr GLenum kQueryResult = 0x8866;    // GL_QUERY_RESULT
constexpr GLenum kQueryAvailable = 0x8867; // GL_QUERY_RESULT_AVAILABLE
using GetQueryObjectui64v = void (*)(GLuint, GLenum, uint64_t*);

// The constructor gives the samplers these unit numbers, and the binding code adds them to
// GL_TEXTURE0, so both sides stay in step through this enum.
enum TextureUnit { kUnitMain = 0, kUnitShadow = 1, kUnitReflection = 2 };

// The switches of the surface and composite shaders, as bits of a variant.
enum LitFeature : unsigned { kLitShadows = 1, kLitLights = 2, kLitReflection = 4, kLitTexture = 8 };
enum UnlitFeature : unsigned { kUnlitTexture = 1, kUnlitFog = 2 };
enum CompositeFeature : unsigned { kCompositeBloom = 1, kCompositeGrade = 2 };

/// True when the colour grade and vignette leave every colour as it is.
bool NeutralGrade(const PostEffectSettings& post) {
    // Exact comparison is meant: values left at neutral match exactly, and the slightest change
    // selects the grading variant.
    return post.PostExposure == 0.0f && post.Contrast == 1.0f && post.Saturation == 1.0f &&
           post.HueShift == 0.0f && post.ColorFilter.r == 1.0f && post.ColorFilter.g == 1.0f &&
           post.ColorFilter.b == 1.0f && post.VignetteIntensity <= 0.0f;
}

bool HasExtension(const char* name) {
    GLint count = 0;
    glGetIntegerv(GL_NUM_EXTENSIONS, &count);
    for (GLint i = 0; i < count; ++i)
        if (std::strcmp(reinterpret_cast<const char*>(glGetStringi(GL_EXTENSIONS, GLuint(i))), name) == 0)
            return true;
    return false;
}

Matrix4x4 NormalMatrix(const Matrix4x4& m) {
    // The inverse transpose keeps normals perpendicular under uneven scale. With a scale of (2, 1,
    // 1) positions stretch by 2 along x while normals shrink by 0.5 there; the shader's input is
    // therefore not unit length.
    return m.Inverse().Transpose();
}

/// True when a placement mirrors (negative scale on an odd number of axes), which turns the
/// winding of every triangle around.
bool Mirrors(const Matrix4x4& m) {
    // The sign of the determinant of the three axis columns. Scale (-1, 1, 1) gives a cross
    // product of (0, 0, -1) and a result of -1, so it mirrors; scale (-1, -1, 1) gives +1, because
    // two flips amount to a rotation.
    return Vector3::Dot(Vector3::Cross(m.GetColumn3(0), m.GetColumn3(1)), m.GetColumn3(2)) < 0;
}

/// View matrix whose rows are the given basis: view x = right, y = up, z = forward.
Matrix4x4 BasisView(Vector3 right, Vector3 up, Vector3 forward, Vector3 eye) {
    Matrix4x4 r;
    for (int c = 0; c < 3; ++c) {
        r(0, c) = right[c];
        r(1, c) = up[c];
        r(2, c) = forward[c];
    }
    // The eye is moved to the origin first, then the axes are applied.
    return r * Matrix4x4::Translate(-eye);
}

} // namespace

// State that outlives a single call, such as programs, targets and timer queries, next to per-pass
// scratch. The item and light lists are members so that their storage is reused from frame to
// frame.
struct Renderer::Impl {
    std::unique_ptr<ShaderVariants> Lit, Unlit, Composite;
    std::unique_ptr<Shader> ShadowCaster, Sky, Prefilter, Down, Up;
    unsigned EmptyVao = 0;
    std::unique_ptr<RenderTarget> ShadowMap;
    std::unique_ptr<RenderTarget> Scene;
    std::unique_ptr<RenderTarget> Output; ///< Used when the caller gives no target but wants one.
    std::vector<std::unique_ptr<RenderTarget>> Bloom;
    unsigned ProbeFramebuffer = 0, ProbeDepth = 0;
    int ProbeDepthSize = 0;
    Mesh LineMesh;

    // Frame-constant state shared by all surface draws.
    Matrix4x4 ViewProjection;
    Matrix4x4 ShadowMatrix;
    bool ShadowsOn = false;
    float ShadowTexel = 0;
    // Points into the Lights of the frame being drawn, as LocalLights does. Render and
    // RenderCubemap both set the two again before drawing.
    const LightData* Sun = nullptr;
    std::vector<const LightData*> LocalLights;
    std::vector<const DrawItem*> Opaque, Blended, LineItems;
    Vector3 CameraPosition;
    uint64_t Pass = 0; ///< Counts scene passes, so each program gets the pass's uniforms once.
    bool ProbePass = false;
    bool MirroredView = false; ///< Cubemap faces look through a mirrored basis.

    // GPU timing through EXT_disjoint_timer_query, a small ring so reads never wait.
    GetQueryObjectui64v QueryResult64 = nullptr;
    // For a slot, the query name, the frame it measured and whether its result is still awaited
    // share one index across these three arrays.
    std::array<unsigned, 4> Queries{};
    std::array<uint64_t, 4> QueryFrames{};
    std::array<bool, 4> QueryPending{};
    int QueryHead = 0;
    uint64_t FrameIndex = 0;
    std::chrono::steady_clock::time_point LastFrameStart;
    bool HaveLastFrame = false;

    // Where draws are counted: Render points it at its own stats and RenderCubemap at
    // ProbeCounters. It must be set before a drawing method runs, since they increment through it
    // unchecked.
    Stats* Counters = nullptr;
    Stats ProbeCounters; ///< Reflection captures since the last frame.

    /// What one surface draws with, found before its program is chosen.
    struct SurfaceInputs {
        unsigned Texture = 0;
        unsigned Cube = 0;
        float CubeIntensity = 0;
        float CubeMips = 1;
        int LightCount = 0;
        std::array<const LightData*, kMaxPixelLights> Lights{};
    };

    void SetFrameUniforms(Shader& s);
    SurfaceInputs GatherSurfaceInputs(const DrawItem& item, bool lit) const;
    void SetSurfaceUniforms(Shader& s, const DrawItem& item, const SurfaceInputs& inputs, bool lit);
    void DrawSurfaces(std::vector<const DrawItem*>& items, bool blended);
    void DrawSky(const Matrix4x4& viewProjection);
    void DrawLines(const RenderFrame& frame);
    void RenderShadowMap(const RenderFrame& frame);
    void RenderScene(const RenderFrame& frame, const CameraData& camera);
    void PostProcess(const RenderFrame& frame, int width, int height, bool bloom);
    void EnsureTarget(std::unique_ptr<RenderTarget>& target, int w, int h, RenderTarget::Options options);
};

// Needs a live GL context, and compiles shaders, so it can throw. The extension check comes first
// because its result decides the colour format that later targets ask for.
Renderer::Renderer() : mImpl(std::make_unique<Impl>()) {
    if (!GpuContext::Alive()) throw std::runtime_error("the renderer needs a GL context");
    GpuContext::FloatTargets = HasExtension("GL_EXT_color_buffer_float");
    auto& i = *mImpl;
    // Sampler units are set through this callback rather than per draw, because a program keeps
    // its uniform values.
    auto surfaceUnits = [](Shader& s) {
        s.Set("_MainTex", int(kUnitMain));
        s.Set("u_ShadowMap", int(kUnitShadow));
        s.Set("_ReflectionCube", int(kUnitReflection));
    };
    i.Lit = std::make_unique<ShaderVariants>(
        "Lit", ShaderSources::MeshVertex, ShaderSources::LitFragment,
        std::vector<std::string>{"SUN_SHADOWS", "LOCAL_LIGHTS", "REFLECTION_CUBE", "MAIN_TEXTURE"},
        surfaceUnits);
    i.Unlit =
        std::make_unique<ShaderVariants>("Unlit", ShaderSources::MeshVertex, ShaderSources::UnlitFragment,
                                         std::vector<std::string>{"MAIN_TEXTURE", "FOG"}, surfaceUnits);
    i.Composite = std::make_unique<ShaderVariants>("Composite", ShaderSources::FullscreenVertex,
                                                   ShaderSources::CompositeFragment,
                                                   std::vector<std::string>{"BLOOM", "GRADE"}, [](Shader& s) {
                                                       s.Set("u_Scene", 0);
                                                       s.Set("u_Bloom", 1);
                                                   });
    // The plainest variants are compiled now, so a broken source fails here and not mid-frame.
    i.Lit->Get(0);
    i.Unlit->Get(0);
    i.Composite->Get(0);
    i.ShadowCaster =
        std::make_unique<Shader>("Shadow", ShaderSources::ShadowVertex, ShaderSources::ShadowFragment);
    i.Sky = std::make_unique<Shader>("Sky", ShaderSources::SkyVertex, ShaderSources::SkyFragment);
    i.Prefilter = std::make_unique<Shader>("BloomPrefilter", ShaderSources::FullscreenVertex,
                                           ShaderSources::BloomPrefilterFragment);
    i.Down = std::make_unique<Shader>("BloomDown", ShaderSources::FullscreenVertex,
                                      ShaderSources::BloomDownFragment);
    i.Up =
        std::make_unique<Shader>("BloomUp", ShaderSources::FullscreenVertex, ShaderSources::BloomUpFragment);
    // Fullscreen passes draw three vertices with this array bound. It has no attributes enabled,
    // so the vertex shader has to work out the corners by itself and no mesh's buffers are read.
    glGenVertexArrays(1, &i.EmptyVao);
    i.LineMesh.MarkDynamic();
    i.LineMesh.Name = "DebugLines";

    if (HasExtension("GL_EXT_disjoint_timer_query")) {
        // The function pointer, not the extension name, decides whether GPU timing is on. A null
        // pointer leaves the queries ungenerated, and Render and the destructor test the same
        // pointer.
        i.QueryResult64 =
            reinterpret_cast<GetQueryObjectui64v>(SDL_GL_GetProcAddress("glGetQueryObjectui64vEXT"));
        if (i.QueryResult64) glGenQueries(GLsizei(i.Queries.size()), i.Queries.data());
    }
    FrameTimingManager::SetGpuTimingAvailable(i.QueryResult64 != nullptr);
    Gl::CheckError("Renderer setup");
}

Renderer::~Renderer() {
    // Without a context the GL names are already gone and deleting them would be a call into
    // nothing. The programs and targets are released afterwards, when mImpl itself is destroyed.
    if (!GpuContext::Alive()) return;
    auto& i = *mImpl;
    if (i.EmptyVao) glDeleteVertexArrays(1, &i.EmptyVao);
    if (i.ProbeFramebuffer) glDeleteFramebuffers(1, &i.ProbeFramebuffer);
    if (i.ProbeDepth) glDeleteRenderbuffers(1, &i.ProbeDepth);
    if (i.QueryResult64) glDeleteQueries(GLsizei(i.Queries.size()), i.Queries.data());
}

// Keeps the target when size, samples, colour format and depth-texture choice match the last
// request, and otherwise makes it again. Pointers or texture names taken from the old target are
// invalid after that.
void Renderer::Impl::EnsureTarget(std::unique_ptr<RenderTarget>& target, int w, int h,
                                  RenderTarget::Options options) {
    // Compared with what was asked, not with what the driver gave, so a clamped or simplified
    // target is kept rather than made again every frame.
    if (target && target->Width() == w && target->Height() == h && target->Asked.Samples == options.Samples &&
        target->Asked.ColorFormat == options.ColorFormat &&
        target->Asked.DepthTexture == options.DepthTexture)
        return;
    // Freed before the new one is made, so the two do not take up graphics memory at the same
    // time.
    target.reset();
    RenderTarget::Options asked = options;
    try {
        target = std::make_unique<RenderTarget>(w, h, options);
    } catch (const std::exception& e) {
        // Drivers differ in what they can draw into: fall back to one sample, then to 8 bits.
        RenderLog::Warning("{}; trying a simpler target", e.what());
        // A request for 4 samples in RGBA16F is retried as 1 sample in RGBA8. If that fails too,
        // the exception leaves the method and target stays null.
        options.Samples = 1;
        if (options.ColorFormat == Texture::Formats::RGBA16F) options.ColorFormat = Texture::Formats::RGBA8;
        target = std::make_unique<RenderTarget>(w, h, options);
    }
    // The constructor stored the simplified options in Asked. Putting the first request back lets
    // the next frame's identical request match the check at the top.
    target->Asked = asked;
}

// Uploads what is the same for a whole pass: camera, sun, sky and fog. The program must be in use
// already. Variants get it once per pass from DrawSurfaces, while DrawSky calls it at each sky
// draw.
void Renderer::Impl::SetFrameUniforms(Shader& s) {
    const auto& settings = RenderSettings::Current();
    s.Set("u_ViewProj", ViewProjection);
    s.Set("u_CameraPos", CameraPosition);
    // Lights store the way light travels, and shading wants the way towards the light, hence the
    // sign: a sun shining along (0, -1, 0) becomes (0, 1, 0). Without a sun the direction still
    // has unit length and the colour is black.
    Vector3 sunDir = Sun ? -Sun->Direction : Vector3(0, 1, 0);
    Color sunColor = Sun ? Sun->Tint * Sun->Intensity : Color::Black();
    s.Set("u_SunDir", sunDir.Normalized());
    s.Set("u_SunColor", Vector3(sunColor.r, sunColor.g, sunColor.b));
    const SkySettings& sky = settings.Sky;
    auto rgb = [](Color c) { return Vector3(c.r, c.g, c.b); };
    s.Set("u_SkyZenith", rgb(sky.Zenith));
    s.Set("u_SkyHorizon", rgb(sky.Horizon));
    s.Set("u_SkyGround", rgb(sky.Ground));
    s.Set("u_SkySun", rgb(sky.SunColor));
    // The sun's size goes over as a cosine, so the shader can hold it against a dot product
    // without an inverse cosine. The last component switches the disc off when there is no sun.
    s.Set("u_SkyParams", Vector4(sky.HorizonSharpness, std::cos(sky.SunSize * Mathf::Deg2Rad), sky.SunGlow,
                                 sky.DrawSunDisc && Sun ? 1.0f : 0.0f));
    const FogSettings& fog = settings.Fog;
    Color haze = Color::Lerp(fog.Tint, sky.Horizon, fog.HorizonBlend);
    // How thin the haze is at the camera's height is the same for every pixel.
    float heightFactor = std::exp(-fog.HeightFalloff * std::max(CameraPosition.y - fog.BaseHeight, 0.0f));
    // The height factor is 1 at or below the base height. With a falloff of 0.1 and a camera 10
    // units above the base it is exp(-1), about 0.37.
    s.Set("u_FogParams", Vector4(fog.Density, fog.StartDistance, fog.HeightFalloff, heightFactor));
    // The fourth component is the opacity limit, and 0 there stands for disabled fog.
    s.Set("u_FogColor", Vector4(haze.r, haze.g, haze.b, fog.Enabled ? Mathf::Clamp01(fog.MaxOpacity) : 0.0f));
}

// Finds textures, reflection and lights before a program is chosen, since their presence decides
// the variant bits. It changes no GL binding on purpose; SetSurfaceUniforms does that later with
// the same result. Unlit surfaces stop after the main texture.
Renderer::Impl::SurfaceInputs Renderer::Impl::GatherSurfaceInputs(const DrawItem& item, bool lit) const {
    SurfaceInputs in;
    const Material& m = *item.Surface;
    const PropertySheet* block = item.Block ? &item.Block->Properties : nullptr;
    // The item's property block wins over the material, and a block without a texture falls
    // through to the material's. With neither, the name stays 0 and the variant without a texture
    // is picked.
    std::shared_ptr<Texture> texture = block ? block->GetTexture(ShaderProperty::MainTex) : nullptr;
    if (!texture) texture = m.Properties.GetTexture(ShaderProperty::MainTex);
    in.Texture = texture ? texture->GpuName() : 0;
    if (!lit) return in;

    // Reflection: the block's cubemap slot, else the renderer's probe, else the scene's default.
    const auto& settings = RenderSettings::Current();
    std::shared_ptr<Cubemap> cube = block ? block->GetCubemap(ShaderProperty::ReflectionCube) : nullptr;
    in.CubeIntensity = item.ReflectionIntensity * settings.ReflectionIntensity;
    if (cube) {
        // A cubemap from the block brings its own intensity in hdr.x, which replaces the product
        // of the item's and the scene's intensities computed above. Without that vector the
        // fallback gives 1.
        Vector4 hdr = block->GetVector(ShaderProperty::ReflectionHDR, Vector4(1, 1, 0, 0));
        in.CubeIntensity = hdr.x;
    } else {
        cube = item.Reflection ? item.Reflection : settings.DefaultReflection;
    }
    // A cubemap that is not ready counts as none, so the surface draws without the reflection code
    // until it is.
    in.Cube = cube && cube->Ready() ? cube->GpuName() : 0;
    in.CubeMips = cube ? float(cube->MipCount()) : 1.0f;

    // The strongest local lights that reach the renderer's box.
    int budget = std::clamp(QualitySettings::PixelLightCount, 0, kMaxPixelLights);
    std::array<float, kMaxPixelLights> scores{};
    if (budget > 0)
        for (const LightData* light : LocalLights) {
            // A light applies when the bit of the item's layer is set in its mask: layer 3 tests 1
            // << 3 = 8. The clamp keeps the shift within the 32 bits.
            if ((light->CullingMask & (1 << std::clamp(item.Layer, 0, 31))) == 0) continue;
            float reach = light->Range;
            // Squared distances are compared, which saves a square root. The distance is to the
            // box, so a large object is lit when its edge is in range even if its centre is not.
            float d2 = item.WorldBounds.SqrDistance(light->Position);
            if (d2 > reach * reach) continue;
            // Intensity weakened by distance, used for ranking alone. Intensity 2 at distance 1
            // scores 2 / 2 = 1, and intensity 5 at distance 3 scores 5 / 10 = 0.5, so the nearer,
            // dimmer light ranks higher.
            float score = light->Intensity / (1.0f + d2);
            if (in.LightCount < budget) {
                scores[in.LightCount] = score;
                in.Lights[in.LightCount++] = light;
            } else {
                // The budget is full, so the new light takes the place of the weakest one kept, if
                // it scores higher. On a tie the earlier light stays, and the kept lights are in
                // no sorted order.
                int weakest =
                    int(std::min_element(scores.begin(), scores.begin() + in.LightCount) - scores.begin());
                if (scores[weakest] < score) scores[weakest] = score, in.Lights[weakest] = light;
            }
        }
    return in;
}

// Uploads what differs per item and binds its textures. It expects the program in use, and inputs
// gathered for the same item, because the variant was chosen from them.
void Renderer::Impl::SetSurfaceUniforms(Shader& s, const DrawItem& item, const SurfaceInputs& in, bool lit) {
    const Material& m = *item.Surface;
    const PropertySheet* block = item.Block ? &item.Block->Properties : nullptr;
    // Lookup order is block, then material, then the fallback given here. The number lookup below
    // works the same way.
    auto color = [&](int id, Color fallback) {
        if (block && block->Has(id)) return block->GetColor(id, fallback);
        return m.Properties.GetColor(id, fallback);
    };
    auto number = [&](int id, float fallback) {
        if (block && block->Has(id)) return block->GetFloat(id, fallback);
        return m.Properties.GetFloat(id, fallback);
    };
    s.Set("u_Model", item.LocalToWorld);
    s.Set("u_NormalMatrix", NormalMatrix(item.LocalToWorld));
    s.Set("_Color", color(ShaderProperty::Color, Color::White()));
    s.Set("_EmissionColor", color(ShaderProperty::EmissionColor, Color::Black()));
    // With no texture nothing is bound: an earlier item's texture may stay on the unit, but the
    // chosen variant does not sample it.
    if (in.Texture) {
        glActiveTexture(GL_TEXTURE0 + kUnitMain);
        glBindTexture(GL_TEXTURE_2D, in.Texture);
    }
    if (!lit) return;

    // The sun leaves out the layers its mask does not hold.
    bool sunLights = Sun && (Sun->CullingMask & (1 << std::clamp(item.Layer, 0, 31))) != 0;
    // Replaces the colour that SetFrameUniforms wrote once for the pass. It has to be written for
    // each lit item, or one item left out by the mask would darken those drawn after it.
    Color sun = sunLights ? Sun->Tint * Sun->Intensity : Color::Black();
    s.Set("u_SunColor", Vector3(sun.r, sun.g, sun.b));
    float gloss = Mathf::Clamp01(number(ShaderProperty::Smoothness, 0.2f));
    // The third component is a specular exponent that doubles for every 0.1 of smoothness: 0 gives
    // 2, 0.5 gives 64 and 1 gives 2048.
    s.Set("u_Gloss", Vector4(gloss, Mathf::Clamp01(number(ShaderProperty::Metallic, 0.0f)),
                             std::exp2(10.0f * gloss + 1.0f), 0));
    s.Set("u_Blended", m.IsBlended() ? 1 : 0);

    // Ambient: the renderer's own probe, else the scene's scaled by its intensity.
    const auto& settings = RenderSettings::Current();
    SphericalHarmonicsL2 sh = item.Block && item.Block->AmbientProbe
                                  ? *item.Block->AmbientProbe
                                  : settings.AmbientProbe * settings.AmbientIntensity;
    // The probe is indexed by channel, then coefficient. The shader array wants nine vectors, so
    // entry k collects red, green and blue of coefficient k.
    std::array<Vector3, 9> coefficients;
    for (int k = 0; k < 9; ++k)
        coefficients[k] = {sh(0, k), sh(1, k), sh(2, k)};
    s.SetArray("u_SH", coefficients.data(), 9);

    if (in.Cube) {
        glActiveTexture(GL_TEXTURE0 + kUnitReflection);
        glBindTexture(GL_TEXTURE_CUBE_MAP, in.Cube);
    }
    s.Set("_ReflectionHDR", Vector4(in.CubeIntensity, in.CubeMips, 0, 0));

    // With no lights the variant lacks LOCAL_LIGHTS, so the rest would be wasted uploads.
    if (in.LightCount == 0) return;
    std::array<Vector4, kMaxPixelLights> pos{}, col{}, spot{};
    std::array<Vector2, kMaxPixelLights> cone{};
    for (int k = 0; k < in.LightCount; ++k) {
        const LightData& l = *in.Lights[k];
        pos[k] = Vector4(l.Position, l.Range);
        col[k] = Vector4(l.Tint.r * l.Intensity, l.Tint.g * l.Intensity, l.Tint.b * l.Intensity, 1);
        // The direction's fourth component tells the shader whether the cone applies: 1 for a
        // spot, 0 for a point light.
        spot[k] = Vector4(l.Direction, l.Type == LightData::Types::Spot ? 1.0f : 0.0f);
        // Stored angles are full cones, so they are halved before the cosine: a 60 degree spot
        // gives cos 30, about 0.866. The inner cone has the larger cosine because its angle is
        // smaller.
        cone[k] = {std::cos(l.InnerSpotAngle * 0.5f * Mathf::Deg2Rad),
                   std::cos(l.SpotAngle * 0.5f * Mathf::Deg2Rad)};
    }
    s.Set("u_LightCount", in.LightCount);
    // The full arrays go over each time. Slots beyond the count hold zeros, and u_LightCount tells
    // the shader where to stop.
    s.SetArray("u_LightPos", pos.data(), kMaxPixelLights);
    s.SetArray("u_LightColor", col.data(), kMaxPixelLights);
    s.SetArray("u_LightSpot", spot.data(), kMaxPixelLights);
    if (int l = s.Location("u_LightCone"); l >= 0) glUniform2fv(l, kMaxPixelLights, &cone[0].x);
}

// Draws a list in the order given, choosing program, blending, culling and winding per item. The
// caller sets depth test, depth writes and GL_BLEND; the blended flag here just selects the blend
// functions.
void Renderer::Impl::DrawSurfaces(std::vector<const DrawItem*>& items, bool blended) {
    // The same condition under which RenderScene binds the shadow map, so the shadow variant is
    // not picked without its texture.
    const bool shadows = ShadowsOn && !ProbePass && ShadowMap;
    Shader* bound = nullptr;
    for (const DrawItem* item : items) {
        const Material& m = *item->Surface;
        // Transparent surfaces are lit like Lit ones. The remaining modes go through the unlit
        // program and are told apart by u_Mode.
        bool lit = m.Mode == Material::Modes::Lit || m.Mode == Material::Modes::Transparent;
        SurfaceInputs inputs = GatherSurfaceInputs(*item, lit);
        ShaderVariants& variants = lit ? *Lit : *Unlit;
        unsigned features = 0;
        if (lit) {
            features = (shadows ? kLitShadows : 0u) | (inputs.LightCount > 0 ? kLitLights : 0u) |
                       (inputs.Cube ? kLitReflection : 0u) | (inputs.Texture ? kLitTexture : 0u);
        } else {
            features = (inputs.Texture ? kUnlitTexture : 0u) | (m.ReceiveFog ? kUnlitFog : 0u);
        }
        Shader* s = &variants.Get(features);
        // Neighbours that share a variant skip the program switch, which is what sorting opaque
        // items by mode helps with.
        if (s != bound) {
            s->Use();
            bound = s;
            // Uniform values stay with a program, so the pass's values are sent the first time a
            // variant appears in this pass. Coming back to it later in the same pass needs nothing
            // more.
            if (variants.FirstUseIn(features, Pass)) {
                SetFrameUniforms(*s);
                if (lit && shadows) {
                    s->Set("u_ShadowMatrix", ShadowMatrix);
                    s->Set("u_ShadowParams", Vector3(Sun ? Sun->ShadowStrength : 0.0f, ShadowTexel, 0.05f));
                }
            }
        }
        if (!lit) {
            int mode =
                m.Mode == Material::Modes::Additive ? 1 : (m.Mode == Material::Modes::Emissive ? 2 : 0);
            s->Set("u_Mode", mode);
            s->Set("u_SoftCircle", !item->Lines && m.Properties.Has(ShaderProperty::SoftCircle) ? 1 : 0);
        }
        // Alpha has its own factors so the target ends up holding coverage. A surface of alpha 0.5
        // on transparent black stores 0.5 and a second one brings it to 0.75; using the source
        // alpha for both would store 0.25 after the first. The composite of overlay cameras
        // depends on this.
        if (blended) {
            if (m.Mode == Material::Modes::Additive)
                glBlendFunc(GL_ONE, GL_ONE);
            else
                glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        // Lines have no facing, and an Off material shows both sides. The state is set for each
        // item, as the previous one may have left it either way.
        if (m.Cull == Material::CullModes::Off || item->Lines) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(m.Cull == Material::CullModes::Front ? GL_FRONT : GL_BACK);
        }
        // Clockwise is the normal front. One mirroring reverses it, and two cancel out: a mirrored
        // item seen through a mirrored cubemap face is clockwise again.
        bool flip = Mirrors(item->LocalToWorld) != MirroredView;
        glFrontFace(flip ? GL_CCW : GL_CW);
        SetSurfaceUniforms(*s, *item, inputs, lit);
        // A mesh that cannot be bound is passed over and does not count as a draw.
        if (!item->Source->BindForDrawing()) continue;
        if (item->Source->DrawSubMesh(item->SubMesh, item->Lines)) {
            ++Counters->DrawCalls;
            // Checked because the index is used directly on the sub-mesh list for the triangle
            // count.
            if (item->SubMesh < item->Source->SubMeshCount())
                Counters->Triangles += item->Source->Data.SubMeshes[item->SubMesh].TriangleCount();
        }
    }
    glBindVertexArray(0);
}

void Renderer::Impl::DrawSky(const Matrix4x4& viewProjection) {
    // Sky is a plain program outside the variants, so nothing tracks its first use in a pass and
    // the frame uniforms are sent at each call.
    Sky->Use();
    SetFrameUniforms(*Sky);
    Sky->Set("u_InverseViewProj", viewProjection.Inverse());
    Sky->Set("u_ViewProj", viewProjection);
    // On the far plane, where the cleared depth lets it through only where nothing was drawn.
    glEnable(GL_DEPTH_TEST);
    // The cleared depth equals the far plane's, so a strict less-than test would reject the whole
    // sky.
    glDepthFunc(GL_LEQUAL);
    // Depth writes are off so the sky leaves the scene's depth untouched, and they come back on
    // below.
    glDepthMask(GL_FALSE);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glBindVertexArray(EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    ++Counters->DrawCalls;
}

// Puts the frame's line pairs into one reusable mesh and draws it twice. RenderScene calls it
// last, with depth writes off, so neither pass affects the depth the other tests against.
void Renderer::Impl::DrawLines(const RenderFrame& frame) {
    if (frame.Lines.size() < 2) return;
    MeshData& d = LineMesh.Data;
    d.Positions.clear();
    d.Colors.clear();
    d.Normals.clear();
    d.Uv0.clear();
    d.Uv1.clear();
    d.SubMeshes.resize(1);
    d.SubMeshes[0].Indices.clear();
    // Clearing the lowest bit drops an end without a partner: 5 vertices draw as 4, which is two
    // lines.
    size_t n = frame.Lines.size() & ~size_t(1);
    for (size_t k = 0; k < n; ++k) {
        d.Positions.push_back(frame.Lines[k].Position);
        d.Colors.push_back(frame.Lines[k].Tint);
        d.SubMeshes[0].Indices.push_back(uint32_t(k));
    }
    // Has to follow the edits above and precede the first draw, to tell the mesh its data changed.
    LineMesh.MarkModified();
    auto lineMaterial = [](float alpha) {
        Material m(Material::Modes::Unlit, Color(1, 1, 1, alpha), "DebugLines");
        m.ReceiveFog = false;
        m.Cull = Material::CullModes::Off;
        return m;
    };
    // Built once and kept, as the two materials do not depend on the frame.
    static const Material visible = lineMaterial(1), hidden = lineMaterial(0.35f);
    DrawItem item;
    item.Source = &LineMesh;
    item.Lines = true;
    // The list holds the address of the local item, so changing item.Surface below changes what
    // the second DrawSurfaces call draws. The pointer is of no use once this method returns.
    LineItems.assign(1, &item);
    glEnable(GL_BLEND);
    // The parts behind the scene faintly, then the rest in full: a force drawn from a car's origin
    // near the ground points into the road, and would otherwise not show at all.
    item.Surface = &hidden;
    glDepthFunc(GL_GREATER);
    DrawSurfaces(LineItems, true);
    item.Surface = &visible;
    // The exact opposite of the test before it, so a pixel of a line is drawn by one pass or the
    // other and not by both. It also puts back the depth test that the rest of the renderer uses.
    glDepthFunc(GL_LEQUAL);
    DrawSurfaces(LineItems, true);
}

// Draws casters as seen from the sun and leaves behind ShadowsOn, ShadowMatrix and ShadowTexel for
// the scene pass. It binds its own framebuffer and viewport, so the scene target must be bound
// after it.
void Renderer::Impl::RenderShadowMap(const RenderFrame& frame) {
    const QualityLevel& quality = QualitySettings::Current();
    ShadowsOn = Sun && Sun->Shadows && QualitySettings::ShadowsEnabled && quality.ShadowResolution > 0;
    if (!ShadowsOn) return;
    int size = quality.ShadowResolution;
    RenderTarget::Options options;
    options.DepthTexture = true;
    EnsureTarget(ShadowMap, size, size, options);

    // Fit a sphere around the part of the view the shadows cover, so the map does not swim as the
    // camera turns, and snap it to whole texels so it does not shimmer as the camera moves.
    const CameraData& cam = frame.Camera;
    float far = std::min(cam.Far, quality.ShadowDistance);
    float tanY = std::tan(cam.FieldOfView * 0.5f * Mathf::Deg2Rad), tanX = tanY * cam.Aspect;
    Vector3 fwd = cam.Rotation * Vector3::Forward();
    float mid = (cam.Near + far) * 0.5f;
    Vector3 center = cam.Position + fwd * mid;
    // The sphere is centred halfway along the covered depth and reaches the farthest corner. Near
    // 0.3, far 60, a 60 degree view and aspect 1 give a far corner of about (34.6, 34.6, 29.9)
    // from the centre and a radius near 57.4.
    float cornerFar = Vector3(tanX * far, tanY * far, far - mid).Magnitude();
    float cornerNear = Vector3(tanX * cam.Near, tanY * cam.Near, cam.Near - mid).Magnitude();
    float radius = std::max(cornerFar, cornerNear);
    Vector3 dir = Sun->Direction.Normalized();
    // LookRotation needs a direction, so a zero one becomes straight down.
    if (dir == Vector3::Zero()) dir = Vector3::Down();
    // When the sun is almost vertical the usual up vector is nearly parallel to it and gives no
    // stable rotation, so forward serves as up.
    Quaternion rotation =
        Quaternion::LookRotation(dir, std::fabs(dir.y) > 0.99f ? Vector3::Forward() : Vector3::Up());
    // The world size of one map texel. With radius 64 and 1024 texels it is 0.125, and a
    // light-space x of 10.30 snaps down to 10.25. Snapping is done in light space because the
    // map's rows and columns run along those axes.
    float texel = 2.0f * radius / float(size);
    Quaternion inverse = Quaternion::Inverse(rotation);
    Vector3 local = inverse * center;
    local.x = std::floor(local.x / texel) * texel;
    local.y = std::floor(local.y / texel) * texel;
    center = rotation * local;
    constexpr float kCasterReach = 150.0f; // casters behind the covered sphere still throw shadows
    // The eye stands back by the radius plus the reach, and the far plane ends at the far side of
    // the sphere. With radius 50 the eye is 200 before the centre and the far plane at 250, which
    // is 200 + 50.
    Vector3 eye = center - dir * (radius + kCasterReach);
    Matrix4x4 view = Matrix4x4::View(eye, rotation);
    Matrix4x4 projection =
        Matrix4x4::Orthographic(-radius, radius, -radius, radius, 0.1f, 2 * radius + kCasterReach);
    Matrix4x4 lightViewProjection = projection * view;
    // Maps clip space from -1..1 to the 0..1 range of texture coordinates and stored depth. The
    // scale applies first: -1 becomes -0.5, then 0.
    Matrix4x4 bias = Matrix4x4::Translate({0.5f, 0.5f, 0.5f}) * Matrix4x4::Scale({0.5f, 0.5f, 0.5f});
    ShadowMatrix = bias * lightViewProjection;
    ShadowTexel = 1.0f / float(size);

    ShadowMap->Bind();
    glEnable(GL_DEPTH_TEST);
    glDepthMask(GL_TRUE);
    glDepthFunc(GL_LEQUAL);
    glClear(GL_DEPTH_BUFFER_BIT);
    glDisable(GL_BLEND);
    // Front faces culled: the back faces store depth, which keeps lit faces free of acne.
    glEnable(GL_CULL_FACE);
    glCullFace(GL_FRONT);
    glEnable(GL_POLYGON_OFFSET_FILL);
    // Pushes stored depth slightly away from the sun, more on steep slopes, as a further margin
    // against surfaces shadowing themselves.
    glPolygonOffset(1.5f, 2.0f);
    ShadowCaster->Use();
    ShadowCaster->Set("u_ViewProj", lightViewProjection);
    for (const DrawItem& item : frame.Items) {
        // Item and material must both allow casting. Blended surfaces are left out because a depth
        // map can only record a full blocker.
        if (!item.CastShadows || !item.Surface || !item.Surface->CastShadows || item.Surface->IsBlended() ||
            item.Lines || !item.Source)
            continue;
        // Distance is from the camera, not the sun, and 0 means no limit. With a limit of 50, a
        // box 60 away has 3600 > 2500 and is skipped.
        float limit = Sun->LayerShadowCullDistances[std::clamp(item.Layer, 0, 31)];
        if (limit > 0 && item.WorldBounds.SqrDistance(cam.Position) > limit * limit) continue;
        // Two-sided materials write both faces, since a single sheet could otherwise have its one
        // visible side culled and cast nothing.
        if (item.Surface->Cull == Material::CullModes::Off)
            glDisable(GL_CULL_FACE);
        else
            glEnable(GL_CULL_FACE);
        glFrontFace(Mirrors(item.LocalToWorld) ? GL_CCW : GL_CW);
        ShadowCaster->Set("u_Model", item.LocalToWorld);
        if (!item.Source->BindForDrawing()) continue;
        if (item.Source->DrawSubMesh(item.SubMesh)) {
            ++Counters->DrawCalls;
            ++Counters->ShadowCasters;
        }
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);
    // Back to the usual culling and winding, so later passes do not inherit the front-face culling
    // used here.
    glCullFace(GL_BACK);
    glFrontFace(GL_CW);
}

// Clears the bound target and draws opaque items, sky, blended items and lines into it, in that
// order. The caller binds the framebuffer and viewport and sets Sun, LocalLights and the probe
// flags beforehand.
void Renderer::Impl::RenderScene(const RenderFrame& frame, const CameraData& camera) {
    ViewProjection = camera.Projection * camera.View;
    CameraPosition = camera.Position;
    Color bg = camera.Background;
    // A camera that keeps what is behind it draws onto transparent black, and its picture is laid
    // over the destination by coverage when composited.
    bool overlay =
        camera.Clear == CameraData::ClearModes::DepthOnly || camera.Clear == CameraData::ClearModes::Nothing;
    if (overlay)
        glClearColor(0, 0, 0, 0);
    else
        glClearColor(bg.r, bg.g, bg.b, 1.0f);
    // glClear obeys the depth mask, and PostProcess leaves it off at the end of a frame. Without
    // this line the old depth would survive the clear.
    glDepthMask(GL_TRUE);
    glClear(camera.Clear == CameraData::ClearModes::Nothing ? GL_COLOR_BUFFER_BIT
                                                            : GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    // A new number makes each variant ask for its frame uniforms again, which matters because
    // every cubemap face has its own matrix.
    ++Pass;
    if (ShadowsOn && !ProbePass && ShadowMap) {
        glActiveTexture(GL_TEXTURE0 + kUnitShadow);
        glBindTexture(GL_TEXTURE_2D, ShadowMap->DepthTexture()->GpuName());
    }

    // Sort: opaque front-to-back by queue and material, blended back-to-front.
    Opaque.clear();
    Blended.clear();
    // The box test is needed for probe faces alone, so other passes keep an unused default
    // frustum.
    const Frustum faceFrustum = ProbePass ? Frustum::FromMatrix(ViewProjection) : Frustum{};
    for (const DrawItem& item : frame.Items) {
        if (!item.Source || !item.Surface) continue;
        // A cube face sees a sixth of what is around the probe; the camera's frame came culled.
        if (ProbePass && !faceFrustum.Intersects(item.WorldBounds)) continue;
        (item.Surface->EffectiveRenderQueue() >= 2500 ? Blended : Opaque).push_back(&item);
    }
    // Squared distance to the box centre gives the same order as the true distance and costs less.
    auto depth = [&](const DrawItem* i) { return (i->WorldBounds.center - camera.Position).SqrMagnitude(); };
    // Ties go by the items' order in the frame (their addresses), so the order repeats without
    // the buffer a stable sort would allocate every frame.
    std::sort(Opaque.begin(), Opaque.end(), [&](const DrawItem* a, const DrawItem* b) {
        int qa = a->Surface->EffectiveRenderQueue(), qb = b->Surface->EffectiveRenderQueue();
        if (qa != qb) return qa < qb;
        // Within a queue, equal modes are kept together to save program switches. Near items come
        // first within a mode, so the depth test can reject hidden pixels behind them.
        if (a->Surface->Mode != b->Surface->Mode) return a->Surface->Mode < b->Surface->Mode;
        float da = depth(a), db = depth(b);
        return da != db ? da < db : a < b;
    });
    // Farther items come first, since blending depends on what is already there. Mode plays no
    // part in this order, as grouping by it would mix up the layers.
    std::sort(Blended.begin(), Blended.end(), [&](const DrawItem* a, const DrawItem* b) {
        int qa = a->Surface->EffectiveRenderQueue(), qb = b->Surface->EffectiveRenderQueue();
        if (qa != qb) return qa < qb;
        float da = depth(a), db = depth(b);
        return da != db ? da > db : a < b;
    });

    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    DrawSurfaces(Opaque, false);
    // The sky fills what the opaque surfaces left; blended ones are laid over it.
    if (camera.Clear == CameraData::ClearModes::Sky && frame.DrawSky) DrawSky(ViewProjection);
    glEnable(GL_BLEND);
    // Blended surfaces are still tested against opaque depth but do not write their own, so they
    // cannot hide one another.
    glDepthMask(GL_FALSE);
    DrawSurfaces(Blended, true);
    if (!ProbePass) DrawLines(frame);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
}

// Builds the bloom texture from the resolved scene and leaves the sum in Bloom[0], which Render's
// composite samples. With bloom off it just sets state. Width and height are those of the scene
// target, not of the output.
void Renderer::Impl::PostProcess(const RenderFrame& frame, int width, int height, bool bloom) {
    const PostEffectSettings& post = frame.PostEffects ? frame.Post : PostEffectSettings{};
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDisable(GL_BLEND);
    glDepthMask(GL_FALSE);
    glBindVertexArray(EmptyVao);
    Texture& scene = Scene->ColorTexture();
    bool bloomOn = bloom && post.BloomIntensity > 0.0f;
    if (bloomOn) {
        RenderTarget::Options options;
        options.Depth = false;
        options.ColorFormat = GpuContext::FloatTargets ? Texture::Formats::RGBA16F : Texture::Formats::RGBA8;
        Bloom.resize(kBloomLevels);
        int w = width, h = height;
        int levels = 0;
        for (int k = 0; k < kBloomLevels; ++k) {
            // Sizes halve from the scene down: 1920x1080 gives 960x540, 480x270, 240x135, 120x67
            // and 60x33. A 16x16 scene stops after 8x8 and 4x4, so levels is 2 and the remaining
            // entries of Bloom are not used this frame.
            w = std::max(1, w / 2), h = std::max(1, h / 2);
            EnsureTarget(Bloom[k], w, h, options);
            ++levels;
            if (w <= 4 || h <= 4) break;
        }
        // Bright parts into half size, then halve again and again.
        Bloom[0]->Bind();
        Prefilter->Use();
        Prefilter->Set("u_Source", 0);
        Prefilter->Set("u_Texel", Vector2(1.0f / float(width), 1.0f / float(height)));
        // The knee is half the threshold, so 1 gives 0.5. The floor keeps it above zero when the
        // threshold is 0.
        float knee = std::max(post.BloomThreshold * 0.5f, 1e-3f);
        Prefilter->Set("u_Threshold", Vector4(post.BloomThreshold, knee, 20.0f, 0));
        glActiveTexture(GL_TEXTURE0);
        glBindTexture(GL_TEXTURE_2D, scene.GpuName());
        glDrawArrays(GL_TRIANGLES, 0, 3);
        ++Counters->DrawCalls;
        Down->Use();
        Down->Set("u_Source", 0);
        for (int k = 1; k < levels; ++k) {
            Bloom[k]->Bind();
            // The texel size is that of the level being read, one step larger than the level being
            // drawn.
            Down->Set("u_Texel", Vector2(1.0f / Bloom[k - 1]->Width(), 1.0f / Bloom[k - 1]->Height()));
            glBindTexture(GL_TEXTURE_2D, Bloom[k - 1]->ColorTexture().GpuName());
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++Counters->DrawCalls;
        }
        // Back up, adding each blurred level onto the next larger one.
        Up->Use();
        Up->Set("u_Source", 0);
        // Maps scatter 0 to 0.5, 0.5 to 0.75 and 1 to 1, so the larger blurs keep at least half
        // their weight.
        Up->Set("u_Scatter", Mathf::Lerp(0.5f, 1.0f, post.BloomScatter));
        glEnable(GL_BLEND);
        glBlendFunc(GL_ONE, GL_ONE);
        // With five levels this draws 4 onto 3, 3 onto 2, 2 onto 1 and 1 onto 0. Going from the
        // smallest up matters, because each step passes on what the earlier ones added. Blending
        // adds to the downsampled picture already in the target, so the target is not cleared.
        for (int k = levels - 1; k > 0; --k) {
            Bloom[k - 1]->Bind();
            Up->Set("u_Texel", Vector2(1.0f / Bloom[k]->Width(), 1.0f / Bloom[k]->Height()));
            glBindTexture(GL_TEXTURE_2D, Bloom[k]->ColorTexture().GpuName());
            glDrawArrays(GL_TRIANGLES, 0, 3);
            ++Counters->DrawCalls;
        }
        glDisable(GL_BLEND);
    }
}

// A given target overrides the width and height passed in; a null target means the window, drawn
// at those sizes.
void Renderer::Render(const RenderFrame& frame, RenderTarget* target, int width, int height) {
    auto& i = *mImpl;
    auto started = std::chrono::steady_clock::now();
    mStats = {};
    // Captures made since the last frame are reported with this one, then the counter starts again
    // from zero.
    mStats.ProbeDrawCalls = i.ProbeCounters.DrawCalls;
    i.ProbeCounters = {};
    i.Counters = &mStats;
    ++i.FrameIndex;
    if (target) width = target->Width(), height = target->Height();
    width = std::max(1, width), height = std::max(1, height);

    // GPU timing: collect what finished, start this frame's query.
    int slot = -1;
    if (i.QueryResult64) {
        GLint disjoint = 0;
        // The disjoint flag says that timings were disturbed, for example by a clock change.
        // Results that finished are then read and dropped, which still frees their slots.
        glGetIntegerv(kGpuDisjoint, &disjoint);
        for (size_t k = 0; k < i.Queries.size(); ++k) {
            if (!i.QueryPending[k]) continue;
            uint64_t available = 0;
            i.QueryResult64(i.Queries[k], kQueryAvailable, &available);
            if (!available) continue;
            uint64_t ns = 0;
            i.QueryResult64(i.Queries[k], kQueryResult, &ns);
            // Results arrive some frames late, so each is reported under the frame number stored
            // with its slot. Nanoseconds become milliseconds: 2,500,000 gives 2.5.
            if (!disjoint) FrameTimingManager::ReportGpu(i.QueryFrames[k], double(ns) / 1e6);
            i.QueryPending[k] = false;
        }
        // If the oldest slot is still waiting, this frame goes untimed instead of stalling for the
        // GPU. In that case slot stays -1 and no query is ended below.
        if (!i.QueryPending[i.QueryHead]) {
            slot = i.QueryHead;
            i.QueryHead = (i.QueryHead + 1) % int(i.Queries.size());
            glBeginQuery(kTimeElapsed, i.Queries[slot]);
        }
    }

    i.Sun = nullptr;
    i.LocalLights.clear();
    for (const LightData& light : frame.Lights) {
        if (light.Type == LightData::Types::Directional) {
            // The first directional light becomes the sun. Further directional lights are dropped,
            // as they go into neither place.
            if (!i.Sun) i.Sun = &light;
        } else if (light.Intensity > 0 && light.Range > 0) {
            i.LocalLights.push_back(&light);
        }
    }
    glFrontFace(GL_CW);
    i.ProbePass = false;
    i.RenderShadowMap(frame);

    const QualityLevel& quality = QualitySettings::Current();
    RenderTarget::Options sceneOptions;
    sceneOptions.ColorFormat = GpuContext::FloatTargets ? Texture::Formats::RGBA16F : Texture::Formats::RGBA8;
    sceneOptions.Samples = quality.AntiAliasing;
    // A level may draw the view at less than the output's size; the composite stretches it back.
    float scale = std::clamp(quality.RenderScale, 0.25f, 1.0f);
    // An output of 1920x1080 at scale 0.75 draws the scene at 1440x810. The scale is held between
    // 0.25 and 1, and rounding cannot take a side below 1.
    int sceneWidth = std::max(1, int(std::lround(float(width) * scale)));
    int sceneHeight = std::max(1, int(std::lround(float(height) * scale)));
    i.EnsureTarget(i.Scene, sceneWidth, sceneHeight, sceneOptions);
    i.Scene->Bind();
    i.RenderScene(frame, frame.Camera);
    // Must come before PostProcess, which samples the colour texture; a multisampled scene is not
    // in that texture until now.
    i.Scene->Resolve();

    bool bloom = quality.Bloom && frame.PostEffects;
    i.PostProcess(frame, sceneWidth, sceneHeight, bloom);

    // Composite into the destination.
    if (target)
        target->Bind();
    else
        RenderTarget::BindDefault(width, height);
    const PostEffectSettings post = frame.PostEffects ? frame.Post : PostEffectSettings{};
    // Repeats the test made in PostProcess, so Bloom[0] is read in the frames that filled it and
    // an older frame's bloom is not shown.
    bool bloomOn = bloom && post.BloomIntensity > 0.0f && !i.Bloom.empty();
    auto& c =
        i.Composite->Get((bloomOn ? kCompositeBloom : 0u) | (NeutralGrade(post) ? 0u : kCompositeGrade));
    c.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, i.Scene->ColorTexture().GpuName());
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, bloomOn ? i.Bloom[0]->ColorTexture().GpuName() : 0);
    c.Set("u_BloomTint",
          Vector4(post.BloomTint.r * post.BloomIntensity, post.BloomTint.g * post.BloomIntensity,
                  post.BloomTint.b * post.BloomIntensity, 1));
    // Negative contrast and saturation are raised to 0, so they cannot invert the picture.
    c.Set("u_Grade", Vector4(post.PostExposure, std::max(post.Contrast, 0.0f),
                             std::max(post.Saturation, 0.0f), post.HueShift));
    c.Set("u_ColorFilter", post.ColorFilter);
    // Intensity is clamped to 0..1, then scaled, so 0.4 is sent as 0.6. Smoothness keeps a small
    // minimum, and the last component is the aspect of the output, not of the scene target.
    c.Set("u_Vignette",
          Vector4(Mathf::Clamp01(post.VignetteIntensity) * 1.5f, std::max(post.VignetteSmoothness, 0.01f),
                  Mathf::Clamp01(post.VignetteRoundness), float(width) / float(height)));
    c.Set("u_VignetteColor", post.VignetteColor);
    bool overlay = frame.Camera.Clear == CameraData::ClearModes::DepthOnly ||
                   frame.Camera.Clear == CameraData::ClearModes::Nothing;
    c.Set("u_Overlay", overlay ? 1 : 0);
    c.Set("u_VignetteCenter", post.VignetteCenter);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    if (overlay) {
        glEnable(GL_BLEND);
        // The overlay's colour was multiplied by its coverage while blending onto transparent
        // black, so it is added as it is. A half-covered white pixel holds 0.5 with alpha 0.5, and
        // over a value of 1 gives 0.5 + 0.5 = 1; multiplying by alpha again would leave 0.75.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    glBindVertexArray(i.EmptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    glDisable(GL_BLEND);
    ++mStats.DrawCalls;
    glActiveTexture(GL_TEXTURE0);

    if (slot >= 0) {
        glEndQuery(kTimeElapsed);
        i.QueryPending[slot] = true;
        i.QueryFrames[slot] = i.FrameIndex;
    }
    Gl::CheckError("Renderer::Render");
    auto finished = std::chrono::steady_clock::now();
    // Frame time runs from one start to the next and so includes time spent outside Render, while
    // the second value covers this call alone. The first frame has no predecessor and reports 0.
    double frameMs =
        i.HaveLastFrame ? std::chrono::duration<double, std::milli>(started - i.LastFrameStart).count() : 0;
    FrameTimingManager::ReportCpu(frameMs,
                                  std::chrono::duration<double, std::milli>(finished - started).count());
    i.LastFrameStart = started;
    i.HaveLastFrame = true;
}

// Draws the frame's items around a point into the faces of a cubemap, without shadows, debug lines
// or post effects. An onlyFace outside 0..5 draws all six; a valid one leaves the other faces as
// they were.
void Renderer::RenderCubemap(const RenderFrame& frame, Vector3 position, float nearClip, float farClip,
                             Cubemap& cubemap, int onlyFace) {
    auto& i = *mImpl;
    // Counted towards the next frame, whose drawing these captures are part of.
    i.Counters = &i.ProbeCounters;
    unsigned cube = cubemap.GpuName();
    if (!cube) return;
    int size = cubemap.Size();
    if (!i.ProbeFramebuffer) glGenFramebuffers(1, &i.ProbeFramebuffer);
    // The depth buffer is shared between faces and captures, and gets new storage when the size
    // differs from the last capture's.
    if (i.ProbeDepthSize != size) {
        if (!i.ProbeDepth) glGenRenderbuffers(1, &i.ProbeDepth);
        glBindRenderbuffer(GL_RENDERBUFFER, i.ProbeDepth);
        glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, size, size);
        i.ProbeDepthSize = size;
    }
    i.Sun = nullptr;
    i.LocalLights.clear();
    for (const LightData& light : frame.Lights) {
        if (light.Type == LightData::Types::Directional) {
            if (!i.Sun) i.Sun = &light;
        } else {
            i.LocalLights.push_back(&light);
        }
    }
    // The shadow map was fitted to the main camera's view, so it does not cover what surrounds a
    // probe. Render works the flag out again for its own frame.
    i.ShadowsOn = false;
    i.ProbePass = true;
    // The GL cube faces' axes: sampling direction d lands on face f at (right · d, up · d).
    static const Vector3 kBasis[6][3] = {
        {{0, 0, -1}, {0, -1, 0}, {1, 0, 0}}, {{0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
        {{1, 0, 0}, {0, 0, 1}, {0, 1, 0}},   {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}},
        {{1, 0, 0}, {0, -1, 0}, {0, 0, 1}},  {{-1, 0, 0}, {0, -1, 0}, {0, 0, -1}},
    };
    glBindFramebuffer(GL_FRAMEBUFFER, i.ProbeFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, i.ProbeDepth);
    // Those axes are mirrored, which turns every triangle's winding around.
    i.MirroredView = true;
    for (int face = 0; face < 6; ++face) {
        if (onlyFace >= 0 && onlyFace < 6 && face != onlyFace) continue;
        // The six face constants are consecutive, so adding the index selects the face.
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_CUBE_MAP_POSITIVE_X + face,
                               cube, 0);
        if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
            RenderLog::Error("cannot draw into cubemap {}", cubemap.Name);
            break;
        }
        glViewport(0, 0, size, size);
        CameraData camera = frame.Camera;
        camera.Position = position;
        camera.Near = nearClip;
        camera.Far = farClip;
        // A square view of 90 degrees covers exactly one face, so the six together close around
        // the point without gaps or overlap.
        camera.FieldOfView = 90;
        camera.Aspect = 1;
        camera.Clear = CameraData::ClearModes::Sky;
        camera.View = BasisView(kBasis[face][0], kBasis[face][1], kBasis[face][2], position);
        camera.Projection = Matrix4x4::Perspective(90, 1, nearClip, farClip);
        i.RenderScene(frame, camera);
    }
    // Render does not reset this flag, so leaving it on would turn the winding around in the next
    // ordinary frame and cull the wrong sides.
    i.MirroredView = false;
    glFrontFace(GL_CW);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    glBindTexture(GL_TEXTURE_CUBE_MAP, cube);
    // Drawing touched the top level alone. The smaller levels are rebuilt from it after the faces
    // are done, so they do not keep an older picture.
    glGenerateMipmap(GL_TEXTURE_CUBE_MAP);
    cubemap.MarkRendered();
    i.ProbePass = false;
    Gl::CheckError("Renderer::RenderCubemap");
}

// Needs the same live context as Render and counts as an ordinary frame for the timings. The frame
// holds no items or lights, so what draws is the sky, the bloom chain if the quality level has it,
// and the composite.
void Renderer::WarmUp() {
    // One tiny frame through every pass makes the driver compile its state variants now.
    RenderFrame frame;
    frame.Camera.View = Matrix4x4::View({0, 1, -5}, Quaternion::Identity());
    frame.Camera.Projection = Matrix4x4::Perspective(60, 1, 0.3f, 100);
    // Bloom is skipped at intensity 0, so it is set above that here to bring its programs into
    // use.
    frame.Post.BloomIntensity = 1;
    RenderTarget target(16, 16);
    Render(frame, &target, 16, 16);
}

} // namespace Engine
