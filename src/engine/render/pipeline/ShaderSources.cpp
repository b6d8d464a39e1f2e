/*
 * Holds the GLSL ES 3.00 text of the renderer's programs as constant strings. The mesh, sky and
 * shadow shaders work on scene geometry and view rays, the bloom filters and the composite on
 * whole images, and the quad pair on flat shapes in screen pixels. Stages meet by name, so an
 * input of a fragment shader must match an output of the vertex shader it is linked with, in type
 * as well. The surface and sky shaders leave colour linear and unbounded, and the composite maps
 * it into 0..1 and gamma-encodes it. Switches are preprocessor names, which must be defined after
 * the #version line and ahead of the code that tests them.
 */
#include "engine/render/pipeline/ShaderSources.h"

namespace Engine::ShaderSources {

// Fog and sky code shared by the surface and sky shaders, so a distant hill fades into exactly the
// colour of the sky behind it.
#define TANDOR_ATMOSPHERE                                                                                    \
    "uniform vec3 u_CameraPos;\n"                                                                            \
    "uniform vec3 u_SunDir;\n"                                                                               \
    "uniform vec3 u_SunColor;\n"                                                                             \
    "uniform vec3 u_SkyZenith, u_SkyHorizon, u_SkyGround, u_SkySun;\n"                                       \
    "uniform vec4 u_SkyParams;\n" /* horizon sharpness, sun cos radius, glow, disc on */                     \
    "uniform vec4 u_FogParams;\n" /* density, start, height falloff, exp(-falloff × camera above base) */   \
    "uniform vec4 u_FogColor;\n"  /* rgb, max opacity (0 = off) */                                           \
    "vec3 SkyGradient(vec3 d) {\n"                                                                           \
    "    if (d.y >= 0.0) return mix(u_SkyHorizon, u_SkyZenith, pow(clamp(d.y, 0.0, 1.0), 1.0 / "             \
    "max(u_SkyParams.x, 0.01)));\n"                                                                          \
    "    return mix(u_SkyHorizon, u_SkyGround, clamp(-d.y * 4.0, 0.0, 1.0));\n"                              \
    "}\n"                                                                                                    \
    "vec3 HazeColor(vec3 viewDir) {\n"                                                                       \
    "    float toSun = max(dot(viewDir, u_SunDir), 0.0);\n"                                                  \
    "    float toSun2 = toSun * toSun;\n"                                                                    \
    "    float sun = toSun2 * toSun2 * toSun2;\n"                                                            \
    "    return u_FogColor.rgb + u_SkySun * sun * 0.35;\n"                                                   \
    "}\n"                                                                                                    \
    "float HazeAmount(vec3 worldPos) {\n"                                                                    \
    "    if (u_FogColor.a <= 0.0) return 0.0;\n"                                                             \
    "    vec3 ray = worldPos - u_CameraPos;\n"                                                               \
    "    float dist = length(ray);\n"                                                                        \
    "    float d = max(dist - u_FogParams.y, 0.0);\n"                                                        \
    "    float k = u_FogParams.z;\n"                                                                         \
    "    float dh = ray.y * (d / max(dist, 1e-4));\n"                                                        \
    "    float heightFactor = u_FogParams.w;\n"                                                              \
    "    float kdh = k * dh;\n"                                                                              \
    "    float integral = abs(kdh) > 1e-3 ? (1.0 - exp(-kdh)) / kdh : 1.0;\n"                                \
    "    float optical = u_FogParams.x * d * heightFactor * integral;\n"                                     \
    "    return min(1.0 - exp(-optical), u_FogColor.a);\n"                                                   \
    "}\n"

// The raw string starts with #version at its very first character, because GLSL ES 3.00 requires
// that directive on the first line. The world position is computed once and serves both the clip
// position and the fragment stage's lighting and haze. Normals go through their own matrix, since
// a model matrix with uneven scale would tilt them off the surface, and the mat3 cast drops any
// translation. They are left unnormalised here: interpolation shortens them anyway, so the lit
// fragment shader normalises per pixel.
const char* const MeshVertex = R"(#version 300 es
in vec3 a_Position;
in vec3 a_Normal;
in vec4 a_Color;
in vec2 a_Uv0;
uniform mat4 u_Model;
uniform mat4 u_NormalMatrix;
uniform mat4 u_ViewProj;
out vec3 v_World;
out vec3 v_Normal;
out vec4 v_Color;
out vec2 v_Uv;
void main() {
    vec4 world = u_Model * vec4(a_Position, 1.0);
    v_World = world.xyz;
    v_Normal = mat3(u_NormalMatrix) * a_Normal;
    v_Color = a_Color;
    v_Uv = a_Uv0;
    gl_Position = u_ViewProj * world;
}
)";

// u_SunDir points towards the sun, and u_ShadowMatrix must end in 0..1 texture space, as SunShadow
// treats points outside that range as lit. With strength 0.8 and two of four taps lit, the shadow
// factor is mix(1, 0.5, 0.8) = 0.6. Local lights reach zero exactly at their range; at half of it
// the falloff is 0.75 squared, about 0.56. The cone's inner cosine must exceed the outer one, or
// smoothstep is undefined. Rougher surfaces read blurrier mips: gloss 0.25 with 9 mips picks level
// 6. Lights past the fourth are ignored, matching the array sizes.
const char* const LitFragment = "#version 300 es\n"
                                "precision highp float;\n"
                                "precision highp sampler2DShadow;\n" TANDOR_ATMOSPHERE R"(
// Switches (see ShaderVariants): SUN_SHADOWS, LOCAL_LIGHTS, REFLECTION_CUBE, MAIN_TEXTURE.
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_Uv;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform vec4 u_Gloss;         // smoothness and metallic in 0..1, specular power

uniform vec3 u_SH[9];
uniform vec4 _ReflectionHDR;  // intensity, mip count
uniform int u_Blended;
#ifdef MAIN_TEXTURE
uniform sampler2D _MainTex;
#endif
#ifdef SUN_SHADOWS
uniform sampler2DShadow u_ShadowMap;
uniform mat4 u_ShadowMatrix;
uniform vec3 u_ShadowParams; // strength, texel size, normal bias
#endif
#ifdef LOCAL_LIGHTS
uniform int u_LightCount;
uniform vec4 u_LightPos[4];   // xyz, range
uniform vec4 u_LightColor[4]; // rgb × intensity
uniform vec4 u_LightSpot[4];  // direction xyz, 1 when a spot
uniform vec2 u_LightCone[4];  // cos inner, cos outer
#endif
#ifdef REFLECTION_CUBE
uniform samplerCube _ReflectionCube;
#endif
out vec4 o_Color;

vec3 EvaluateSH(vec3 n) {
    vec3 r = u_SH[0] * 0.282095;
    r += u_SH[1] * (0.488603 * n.y) + u_SH[2] * (0.488603 * n.z) + u_SH[3] * (0.488603 * n.x);
    r += u_SH[4] * (1.092548 * n.x * n.y) + u_SH[5] * (1.092548 * n.y * n.z);
    r += u_SH[6] * (0.315392 * (3.0 * n.z * n.z - 1.0)) + u_SH[7] * (1.092548 * n.x * n.z);
    r += u_SH[8] * (0.546274 * (n.x * n.x - n.y * n.y));
    return max(r, vec3(0.0));
}

#ifdef SUN_SHADOWS
float SunShadow(vec3 n) {
    vec3 p = v_World + n * u_ShadowParams.z;
    vec4 s = u_ShadowMatrix * vec4(p, 1.0);
    s.xyz /= s.w;
    if (s.x <= 0.0 || s.x >= 1.0 || s.y <= 0.0 || s.y >= 1.0 || s.z >= 1.0) return 1.0;
    float t = u_ShadowParams.y;
    float lit = texture(u_ShadowMap, vec3(s.xy + vec2(-0.5, -0.5) * t, s.z));
    lit += texture(u_ShadowMap, vec3(s.xy + vec2(0.5, -0.5) * t, s.z));
    lit += texture(u_ShadowMap, vec3(s.xy + vec2(-0.5, 0.5) * t, s.z));
    lit += texture(u_ShadowMap, vec3(s.xy + vec2(0.5, 0.5) * t, s.z));
    lit *= 0.25;
    return mix(1.0, lit, u_ShadowParams.x);
}
#endif

void main() {
    vec4 albedo = _Color * v_Color;
#ifdef MAIN_TEXTURE
    albedo *= texture(_MainTex, v_Uv);
#endif
    vec3 n = normalize(v_Normal);
    if (!gl_FrontFacing) n = -n;
    vec3 viewDir = normalize(v_World - u_CameraPos);
    vec3 diffuseLight = EvaluateSH(n);
    float ndl = max(dot(n, u_SunDir), 0.0);
#ifdef SUN_SHADOWS
    float shadow = ndl > 0.0 ? SunShadow(n) : 1.0;
#else
    const float shadow = 1.0;
#endif
    diffuseLight += u_SunColor * ndl * shadow;
    float gloss = u_Gloss.x;
    float specPower = u_Gloss.z;
    vec3 h = normalize(u_SunDir - viewDir);
    vec3 specular = u_SunColor * pow(max(dot(n, h), 0.0), specPower) * ndl * shadow * gloss * 0.5;
#ifdef LOCAL_LIGHTS
    for (int i = 0; i < 4; ++i) {
        if (i >= u_LightCount) break;
        vec3 toLight = u_LightPos[i].xyz - v_World;
        float dist = length(toLight);
        vec3 l = toLight / max(dist, 1e-4);
        float range = max(u_LightPos[i].w, 1e-3);
        float fall = clamp(1.0 - (dist * dist) / (range * range), 0.0, 1.0);
        fall *= fall;
        if (u_LightSpot[i].w > 0.5) {
            float c = dot(-l, normalize(u_LightSpot[i].xyz));
            fall *= smoothstep(u_LightCone[i].y, u_LightCone[i].x, c);
        }
        float d = max(dot(n, l), 0.0);
        diffuseLight += u_LightColor[i].rgb * d * fall;
        vec3 hl = normalize(l - viewDir);
        specular += u_LightColor[i].rgb * pow(max(dot(n, hl), 0.0), specPower) * d * fall * gloss * 0.5;
    }
#endif
    float metal = u_Gloss.y;
    vec3 color = albedo.rgb * diffuseLight * (1.0 - metal * 0.8);
    // Reflections grow towards grazing angles (Schlick) and with smoothness.
    float grazing = 1.0 - max(dot(n, -viewDir), 0.0);
    float grazing2 = grazing * grazing;
    float fresnel = grazing2 * grazing2 * grazing;
    vec3 f0 = mix(vec3(0.04), albedo.rgb, metal);
    vec3 reflectance = (f0 + (1.0 - f0) * fresnel) * gloss;
    vec3 r = reflect(viewDir, n);
#ifdef REFLECTION_CUBE
    float mip = (1.0 - gloss) * max(_ReflectionHDR.y - 1.0, 0.0);
    vec3 env = textureLod(_ReflectionCube, r, mip).rgb * _ReflectionHDR.x;
#else
    vec3 env = SkyGradient(r) * _ReflectionHDR.x; // r is unit: both its factors are
#endif
    color += env * reflectance + specular * (1.0 - metal * 0.5) + _EmissionColor.rgb;
    float haze = HazeAmount(v_World);
    color = mix(color, HazeColor(viewDir), haze);
    o_Color = vec4(color, u_Blended == 1 ? albedo.a : 1.0);
}
)";

const char* const UnlitFragment = "#version 300 es\n"
                                  "precision highp float;\n" TANDOR_ATMOSPHERE R"(
// Switches (see ShaderVariants): MAIN_TEXTURE, FOG.
in vec3 v_World;
in vec3 v_Normal;
in vec4 v_Color;
in vec2 v_Uv;
uniform vec4 _Color;
uniform vec4 _EmissionColor;
uniform int u_Mode;       // 0 unlit, 1 additive, 2 emissive
uniform int u_SoftCircle; // particles without a texture draw as soft round blobs
#ifdef MAIN_TEXTURE
uniform sampler2D _MainTex;
#endif
out vec4 o_Color;
void main() {
    vec4 c = _Color * v_Color;
#ifdef MAIN_TEXTURE
    c *= texture(_MainTex, v_Uv);
#endif
    if (u_SoftCircle == 1) {
        float r = length(v_Uv * 2.0 - 1.0);
        c.a *= 1.0 - smoothstep(0.4, 1.0, r);
    }
    if (u_Mode == 2) c.rgb += _EmissionColor.rgb;
#ifdef FOG
    float haze = HazeAmount(v_World);
#else
    const float haze = 0.0;
#endif
    if (u_Mode == 1) {
        o_Color = vec4(c.rgb * c.a * (1.0 - haze), 0.0); // adds light, covers nothing
    } else {
        vec3 viewDir = normalize(v_World - u_CameraPos);
        o_Color = vec4(mix(c.rgb, HazeColor(viewDir), haze), c.a);
    }
}
)";

// Reads positions alone, so texture and vertex alpha play no part and a see-through texel casts
// the same shadow as a solid one. The light's view-projection goes in u_ViewProj and must agree
// with the u_ShadowMatrix of the lit shader apart from the remap to 0..1, or shadows slide off
// their casters. The brackets keep the work to two matrix-by-vector products instead of a full
// matrix product per vertex.
const char* const ShadowVertex = R"(#version 300 es
in vec3 a_Position;
uniform mat4 u_Model;
uniform mat4 u_ViewProj;
void main() { gl_Position = u_ViewProj * (u_Model * vec4(a_Position, 1.0)); }
)";

// Empty because depth is written from the rasterised position without the shader's help, yet an
// OpenGL ES 3.0 program needs a fragment stage to draw. It declares no output, so a colour
// attachment left writable during this pass would receive undefined values.
const char* const ShadowFragment = R"(#version 300 es
precision mediump float;
void main() {}
)";

// Builds one oversized triangle from gl_VertexID, so it needs a draw of three vertices and no
// vertex attributes. IDs 0, 1 and 2 give UVs (0,0), (2,0) and (0,2), hence corners (-1,-1), (3,-1)
// and (-1,3); clipping leaves the screen with UVs of exactly 0..1. A single triangle has no
// diagonal seam where pixels would be shaded twice. Depth lands on the far plane at 1, so a strict
// less-than test against a cleared depth buffer would reject it.
const char* const FullscreenVertex = R"(#version 300 es
out vec2 v_Uv;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    v_Uv = p;
    gl_Position = vec4(p * 2.0 - 1.0, 1.0, 1.0);
}
)";

// The sky lies on the far plane: drawn after the opaque surfaces, it shades only the pixels they
// left. The ends of each pixel's view ray are linear across the screen, so they are found at the
// corners and interpolated.
const char* const SkyVertex = R"(#version 300 es
uniform mat4 u_InverseViewProj;
out vec4 v_Near;
out vec4 v_Far;
out vec2 v_Ndc;
void main() {
    vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
    v_Ndc = p;
    v_Near = u_InverseViewProj * vec4(p, -1.0, 1.0);
    v_Far = u_InverseViewProj * vec4(p, 1.0, 1.0);
    gl_Position = vec4(p, 1.0, 1.0);
}
)";

const char* const SkyFragment = "#version 300 es\n"
                                "precision highp float;\n" TANDOR_ATMOSPHERE R"(
in vec4 v_Near;
in vec4 v_Far;
in vec2 v_Ndc;
uniform mat4 u_ViewProj;
out vec4 o_Color;
void main() {
    vec3 d = normalize(v_Far.xyz / v_Far.w - v_Near.xyz / v_Near.w);
    vec3 sky = SkyGradient(d);
    float cosSun = dot(d, u_SunDir);
    if (u_SkyParams.w > 0.5) {
        // The disc is measured on the screen, not as an angle: a perspective view stretches
        // angles away from its centre, which drew the sun as an ellipse. Its radius is the
        // angular one as seen at the centre of the view (the projection's y scale is the length
        // of the view-projection's second row), and pixels count square at any aspect.
        float disc = 0.0;
        vec4 sunClip = u_ViewProj * vec4(u_CameraPos + u_SunDir, 1.0);
        if (sunClip.w > 0.0 && cosSun > 0.0) {
            vec2 sunNdc = sunClip.xy / sunClip.w;
            vec2 ndc = v_Ndc;
            float aspect = dFdy(v_Ndc.y) / max(dFdx(v_Ndc.x), 1e-6);
            float scaleY = length(vec3(u_ViewProj[0][1], u_ViewProj[1][1], u_ViewProj[2][1]));
            float sinR = sqrt(max(1.0 - u_SkyParams.y * u_SkyParams.y, 0.0));
            float radius = scaleY * sinR / max(u_SkyParams.y, 1e-3);
            vec2 offset = vec2((ndc.x - sunNdc.x) * aspect, ndc.y - sunNdc.y);
            float pixel = dFdy(v_Ndc.y);
            disc = 1.0 - smoothstep(radius - pixel, radius + pixel, length(offset));
        }
        float glow = pow(max(cosSun, 0.0), 64.0) * u_SkyParams.z;
        sky = mix(sky + u_SkySun * glow, u_SkySun, disc);
    }
    // Haze rests on the horizon: the sky takes the fog's colour where distant ground would.
    if (u_FogColor.a > 0.0) {
        float band = 1.0 - smoothstep(0.0, 0.18, abs(d.y));
        sky = mix(sky, HazeColor(d), band * u_FogColor.a * 0.75);
    }
    o_Color = vec4(sky, 1.0);
}
)";

// Keeps what is brighter than the threshold, easing in over the knee rather than cutting hard.
// With threshold 1 and knee 0.5, brightness 0.5 gives nothing, 1 keeps an eighth, and 2 keeps
// half. The quadratic and the straight part meet at threshold plus knee, here 1.5, so no step
// shows. Scaling the whole colour by one factor preserves its hue. The clamp stops a few extreme
// pixels from flooding the blur, and the small constants keep a zero knee or a black pixel from
// dividing by zero.
const char* const BloomPrefilterFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Source;
uniform vec2 u_Texel;
uniform vec4 u_Threshold; // threshold, knee, clamp
out vec4 o_Color;
void main() {
    vec3 c = texture(u_Source, v_Uv + u_Texel * vec2(-0.5, -0.5)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(0.5, -0.5)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(-0.5, 0.5)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(0.5, 0.5)).rgb;
    c = min(c * 0.25, vec3(u_Threshold.z));
    float brightness = max(c.r, max(c.g, c.b));
    float soft = clamp(brightness - u_Threshold.x + u_Threshold.y, 0.0, 2.0 * u_Threshold.y);
    soft = soft * soft / (4.0 * u_Threshold.y + 1e-4);
    float contribution = max(soft, brightness - u_Threshold.x) / max(brightness, 1e-4);
    o_Color = vec4(c * contribution, 1.0);
}
)";

// The centre tap weighs 4 and the four diagonal ones 1 each, so dividing by 8 makes the weights
// sum to one and a flat area keeps its brightness at each reduction. A lone tap of 8 contributes 4
// at the centre but 1 at a corner. Changing a weight means changing the divisor too, or the bloom
// would brighten or darken with every level.
const char* const BloomDownFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Source;
uniform vec2 u_Texel;
out vec4 o_Color;
void main() {
    vec3 c = texture(u_Source, v_Uv).rgb * 4.0;
    c += texture(u_Source, v_Uv + u_Texel * vec2(-1.0, -1.0)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(1.0, -1.0)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(-1.0, 1.0)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(1.0, 1.0)).rgb;
    o_Color = vec4(c / 8.0, 1.0);
}
)";

// Spreads a smaller level with eight taps around the pixel: 2 for each side and 1 for each corner,
// 12 in all, hence the divisor. It reads a single source, so adding the result to a finer level is
// up to the blend state of the draw. Scatter scales the output and compounds when applied step
// after step: at 0.7, a level two steps down arrives at 0.49 of its strength.
const char* const BloomUpFragment = R"(#version 300 es
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Source;
uniform vec2 u_Texel;
uniform float u_Scatter;
out vec4 o_Color;
void main() {
    vec3 c = vec3(0.0);
    c += texture(u_Source, v_Uv + u_Texel * vec2(-1.0, 0.0)).rgb * 2.0;
    c += texture(u_Source, v_Uv + u_Texel * vec2(1.0, 0.0)).rgb * 2.0;
    c += texture(u_Source, v_Uv + u_Texel * vec2(0.0, -1.0)).rgb * 2.0;
    c += texture(u_Source, v_Uv + u_Texel * vec2(0.0, 1.0)).rgb * 2.0;
    c += texture(u_Source, v_Uv + u_Texel * vec2(-1.0, -1.0)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(1.0, -1.0)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(-1.0, 1.0)).rgb;
    c += texture(u_Source, v_Uv + u_Texel * vec2(1.0, 1.0)).rgb;
    o_Color = vec4(c / 12.0 * u_Scatter, 1.0);
}
)";

// The order matters: bloom and grading work on linear light, the tone map then bounds it, and the
// vignette and gamma come last. Contrast leaves 0.18 in place; at contrast 2, 0.36 becomes 0.18 ×
// 2² = 0.72. Hue shift and saturation can push channels below zero, so they are clamped first, as
// pow is undefined there. HueShift rotates around the grey axis, leaving greys unchanged. ToneMap
// passes 0.8 as it is, turns 1.0 into about 0.93 and approaches 1 without a kink. Overlays skip
// the vignette and keep the scene's alpha, so empty areas let the destination through.
const char* const CompositeFragment = R"(#version 300 es
// Switches (see ShaderVariants): BLOOM, GRADE (exposure, filter, hue, saturation, contrast and
// vignette; without it they are at their neutral values).
precision highp float;
in vec2 v_Uv;
uniform sampler2D u_Scene;
uniform sampler2D u_Bloom;
uniform vec4 u_BloomTint;    // rgb × intensity
uniform vec4 u_Grade;        // exposure (stops), contrast, saturation, hue shift (turns)
uniform vec4 u_ColorFilter;
uniform vec4 u_Vignette;     // intensity, smoothness, roundness, aspect
uniform vec4 u_VignetteColor;
uniform vec2 u_VignetteCenter;
uniform int u_Overlay;       // 1: laid over the destination by the scene's coverage (alpha)
out vec4 o_Color;

vec3 HueShift(vec3 c, float turns) {
    const vec3 k = vec3(0.57735);
    float a = turns * 6.2831853;
    float ca = cos(a);
    return c * ca + cross(k, c) * sin(a) + k * dot(k, c) * (1.0 - ca);
}

// Linear up to 0.8, then a soft shoulder: keeps the palette's mid tones exact.
vec3 ToneMap(vec3 x) {
    vec3 over = max(x - 0.8, 0.0);
    return min(x, vec3(0.8)) + 0.2 * (1.0 - exp(-over / 0.2));
}

void main() {
    vec4 scene = texture(u_Scene, v_Uv);
    vec3 c = scene.rgb;
#ifdef BLOOM
    c += texture(u_Bloom, v_Uv).rgb * u_BloomTint.rgb;
#endif
#ifdef GRADE
    c *= exp2(u_Grade.x);
    c *= u_ColorFilter.rgb;
    if (u_Grade.w != 0.0) c = HueShift(c, u_Grade.w);
    float luma = dot(c, vec3(0.2126, 0.7152, 0.0722));
    c = mix(vec3(luma), c, u_Grade.z);
    // Contrast pivots around middle grey in a log-like space, so blacks stay black.
    const float grey = 0.18;
    c = max(c, vec3(0.0));
    c = grey * pow(c / grey + 1e-5, vec3(u_Grade.y));
    c = ToneMap(c);
    if (u_Vignette.x > 0.0 && u_Overlay == 0) {
        vec2 d = abs(v_Uv - u_VignetteCenter) * u_Vignette.x;
        d.x *= mix(1.0, u_Vignette.w, u_Vignette.z);
        float v = pow(clamp(1.0 - dot(d, d), 0.0, 1.0), u_Vignette.y * 5.0);
        c = mix(u_VignetteColor.rgb, c, v);
    }
#else
    c = ToneMap(max(c, vec3(0.0)));
#endif
    c = pow(clamp(c, 0.0, 1.0), vec3(1.0 / 2.2));
    o_Color = u_Overlay == 1 ? vec4(c, clamp(scene.a, 0.0, 1.0)) : vec4(c, 1.0);
}
)";

// Reuses the mesh attribute names for other data: the normal carries the offset from the quad's
// centre and the shape index. Pixels map straight to clip space, so x = 960 on a 1920-wide screen
// becomes 0, and no y flip is needed as both count from the bottom. Kind and clip box are flat and
// so come from one vertex per triangle. Half size, shape and outline are interpolated, so all
// corners of a quad must carry equal values or its shape would warp across it.
const char* const QuadVertex = R"(#version 300 es
in vec3 a_Position; // x, y in pixels from the bottom-left, z unused
in vec3 a_Normal;   // local x, y in pixels from the quad's centre; shape index
in vec4 a_Color;
in vec2 a_Uv0;
in vec2 a_Uv1;      // half size in pixels
in vec4 a_Extra0;   // corner radius, slant (pixels of x per pixel of y), outline width, texture slot
in vec4 a_Extra1;   // outline colour
in vec4 a_Clip;     // x0, y0, x1, y1 in pixels
uniform vec2 u_Screen;
out vec4 v_Color;
out vec2 v_Uv;
out vec2 v_Local;
out vec2 v_Half;
out vec4 v_Shape;
out vec4 v_Outline;
flat out float v_Kind;
out vec2 v_Pixel;
flat out vec4 v_Clip;
void main() {
    v_Clip = a_Clip;
    v_Color = a_Color;
    v_Uv = a_Uv0;
    v_Local = a_Normal.xy;
    v_Kind = a_Normal.z;
    v_Half = a_Uv1;
    v_Shape = a_Extra0;
    v_Outline = a_Extra1;
    v_Pixel = a_Position.xy;
    gl_Position = vec4(a_Position.xy / u_Screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

const char* const QuadFragment = R"(#version 300 es
precision highp float;
in vec4 v_Color;
in vec2 v_Uv;
in vec2 v_Local;
in vec2 v_Half;
in vec4 v_Shape;
in vec4 v_Outline;
flat in float v_Kind;
in vec2 v_Pixel;
flat in vec4 v_Clip;
uniform sampler2D u_Texture0;
uniform sampler2D u_Texture1;
uniform sampler2D u_Texture2;
uniform sampler2D u_Texture3;
out vec4 o_Color;

// Switches (see ShaderVariants): TWO_SLOTS, FOUR_SLOTS, for batches that use more than the first
// texture; a GPU that runs every side of a branch samples each slot the source names.
vec4 Sample(int slot, vec2 uv) {
#if defined(FOUR_SLOTS)
    if (slot == 0) return texture(u_Texture0, uv);
    if (slot == 1) return texture(u_Texture1, uv);
    if (slot == 2) return texture(u_Texture2, uv);
    return texture(u_Texture3, uv);
#elif defined(TWO_SLOTS)
    if (slot == 0) return texture(u_Texture0, uv);
    return texture(u_Texture1, uv);
#else
    return texture(u_Texture0, uv);
#endif
}

// Signed distance to a rounded box, slanted by shearing x with y.
float ShapeDistance(vec2 p, vec2 halfSize, float radius, float slant) {
    p.x -= p.y * slant;
    vec2 inner = halfSize - vec2(abs(slant) * halfSize.y, 0.0);
    vec2 q = abs(p) - inner + radius;
    return length(max(q, 0.0)) + min(max(q.x, q.y), 0.0) - radius;
}

void main() {
    if (v_Pixel.x < v_Clip.x || v_Pixel.y < v_Clip.y || v_Pixel.x > v_Clip.z || v_Pixel.y > v_Clip.w) discard;
    int kind = int(v_Kind + 0.5);
    int slot = int(v_Shape.w + 0.5);
    vec4 c = v_Color;
    if (kind == 1) {            // texture
        c *= Sample(slot, v_Uv);
    } else if (kind == 2) {     // glyph: coverage in alpha
        c.a *= Sample(slot, v_Uv).a;
    }
    if (kind == 0 || kind == 1) {
        float radius = min(v_Shape.x, min(v_Half.x, v_Half.y));
        float d = ShapeDistance(v_Local, v_Half, radius, v_Shape.y);
        float aa = 0.75;
        float inside = clamp(0.5 - d / aa, 0.0, 1.0);
        if (v_Shape.z > 0.0) {
            float edge = clamp(0.5 - (-d - v_Shape.z) / aa, 0.0, 1.0);
            c = mix(c, v_Outline, edge * v_Outline.a);
        }
        c.a *= inside;
    }
    if (c.a <= 0.002) discard;
    o_Color = c;
}
)";

#undef TANDOR_ATMOSPHERE

} // namespace Engine::ShaderSources
