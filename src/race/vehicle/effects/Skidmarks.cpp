/*
 * Lays marks as quads in arrays of fixed size and hands them to one mesh. A caller adds points
 * through AddSkidMark and passes the returned index back with the next point, which chains
 * sections into a strip; -1 begins a new strip. Ring slot k owns section k, vertices 4k to 4k+3
 * and index entries 6k to 6k+5 of a surface's list, so reusing a slot replaces its old mark.
 * Changes only raise mMeshUpdate, and PushMesh copies the arrays across once in LateUpdate,
 * however many marks were added.
 */
#include "race/vehicle/effects/Skidmarks.h"

#include "engine/core/Log.h"
#include "engine/core/Mathf.h"
#include "engine/render/ColorSpace.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/components/MeshFilter.h"
#include "engine/render/components/MeshRenderer.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Color;
using Engine::Vector2;
using Engine::Vector3;
using Engine::Vector4;

void Skidmarks::MaterialSurfaceType::Describe(Engine::FieldTable<MaterialSurfaceType>& fields) {
    fields.Add("SurfaceType", &MaterialSurfaceType::SurfaceType);
    fields.Add("Tint", &MaterialSurfaceType::Tint);
    fields.Add("Additive", &MaterialSurfaceType::Additive);
}

void Skidmarks::Describe(Engine::FieldTable<Skidmarks>& fields) {
    fields.Add("_materialsSurfaces", &Skidmarks::_materialsSurfaces);
    fields.Add("MaxMarksNumber", &Skidmarks::MaxMarksNumber);
    fields.Add("MarkWidth", &Skidmarks::MarkWidth);
    fields.Add("GroundDistance", &Skidmarks::GroundDistance);
    fields.Add("AccelerationColorLerpLookup", &Skidmarks::AccelerationColorLerpLookup);
    fields.Add("Color0", &Skidmarks::Color0);
    fields.Add("Color1", &Skidmarks::Color1);
}

namespace {

// The colour's own alpha is ignored in favour of the separate argument, which carries the
// section's intensity. Channels are clamped and rounded: 0.5 becomes 127.5 and is stored as 128.
uint32_t Pack(Color c, uint8_t alpha) {
    auto byte = [](float v) {
        return static_cast<uint32_t>(std::lround(Engine::Mathf::Clamp01(v) * 255.0f));
    };
    return byte(c.r) | byte(c.g) << 8 | byte(c.b) << 16 | static_cast<uint32_t>(alpha) << 24;
}

// Undoes Pack to within rounding: a stored 128 comes back as about 0.502.
Color Unpack(uint32_t v) {
    return Color(static_cast<float>(v & 0xFF) / 255.0f, static_cast<float>((v >> 8) & 0xFF) / 255.0f,
                 static_cast<float>((v >> 16) & 0xFF) / 255.0f,
                 static_cast<float>((v >> 24) & 0xFF) / 255.0f);
}

} // namespace

void Skidmarks::Awake() {
    // Must run first: it creates the mesh assigned below and makes sure there is at least one
    // surface to build a material from.
    EnsureArrays();
    Engine::SceneObject& object = GetSceneObject();
    auto* filter = object.GetComponent<Engine::MeshFilter>();
    if (!filter) filter = &object.AddComponent<Engine::MeshFilter>();
    filter->SharedMesh = mMesh;
    auto* renderer = object.GetComponent<Engine::MeshRenderer>();
    if (!renderer) renderer = &object.AddComponent<Engine::MeshRenderer>();
    renderer->ShadowCastingMode = Engine::MeshRenderer::ShadowCastingModes::Off;
    renderer->SharedMaterials.clear();
    // Material k comes from surface k, the same order in which PushMesh fills the submeshes.
    // Changing one order without the other would draw marks with the wrong surface's material.
    for (const MaterialSurfaceType& surface : _materialsSurfaces) {
        auto material = Engine::Material::Create(surface.Additive ? Engine::Material::Modes::Additive
                                                                  : Engine::Material::Modes::Unlit,
                                                 Engine::ColorSpace::SrgbToLinear(surface.Tint), "Skidmarks");
        // Blended after the road, which it darkens through the vertex alpha.
        material->RenderQueue = 3000;
        material->Cull = Engine::Material::CullModes::Off;
        material->CastShadows = false;
        renderer->SharedMaterials.push_back(std::move(material));
    }
}

// Called at the start of Awake, AddSkidMark and Clear, and returns early while the sizes still
// fit. A change in the ring size or the number of surfaces drops all marks and starts again at
// slot 0.
void Skidmarks::EnsureArrays() {
    if (MaxMarksNumber < 1) {
        Engine::Log::Error("Skidmarks: MaxMarksNumber must be at least 1; using 1");
        MaxMarksNumber = 1;
    }
    // Surface 0 is the fallback in AddSkidMark, so the list must never be empty.
    if (_materialsSurfaces.empty()) _materialsSurfaces.push_back({});
    const size_t count = static_cast<size_t>(MaxMarksNumber);
    if (mSkidmarksArray.size() == count && mTriangles.size() == _materialsSurfaces.size()) return;
    mSkidmarksArray.assign(count, Section{});
    mVertices.assign(count * 4, Vector3());
    mNormals.assign(count * 4, Vector3::Up());
    mTangents.assign(count * 4, Vector4());
    mColors.assign(count * 4, 0);
    mUvs.assign(count * 4, Vector2());
    // Every surface gets room for every slot, so a slot can change surface without any list
    // growing. Six zeros form two triangles with all corners on vertex 0, which have no area and
    // draw nothing.
    mTriangles.assign(_materialsSurfaces.size(), std::vector<uint32_t>(count * 6, 0));
    mSlotSurface.assign(count, -1);
    markIndex = 0;
    // The mesh object is kept when the arrays are resized, since the MeshFilter already shares it.
    if (!mMesh) {
        mMesh = std::make_shared<Engine::Mesh>();
        mMesh->Name = "Skidmarks";
        mMesh->MarkDynamic();
    }
    mMeshUpdate = true;
}

int Skidmarks::AddSkidMark(Vector3 position, Vector3 normal, float normalizedSpeed, float acceleration,
                           SurfaceTypes surfaceType, int lastIndex) {
    EnsureArrays();
    const int count = MaxMarksNumber;
    // An index from another ring size (or garbage) cannot continue a strip: start a new one.
    if (lastIndex < -1 || lastIndex >= count) lastIndex = -1;
    if (lastIndex != -1) {
        const Section& last = mSkidmarksArray[static_cast<size_t>(lastIndex)];
        // Compares squares to avoid a root: a point 0.4 m on gives 0.16, below 0.25, so no section
        // is written and the caller keeps its index.
        if ((position - last.Position).SqrMagnitude() < DistanceBetweenMarks * DistanceBetweenMarks)
            return lastIndex;
    }
    // A surface type with no entry uses entry 0, and the first entry wins if a type is listed
    // twice.
    int surfaceIndex = 0;
    for (size_t k = 0; k < _materialsSurfaces.size(); ++k)
        if (_materialsSurfaces[k].SurfaceType == surfaceType) {
            surfaceIndex = static_cast<int>(k);
            break;
        }

    const int index = markIndex;
    Section& s = mSkidmarksArray[static_cast<size_t>(index)];
    s.Position = position + normal * GroundDistance;
    s.Normal = normal;
    s.Color = Color::Lerp(Color0, Color1, AccelerationColorLerpLookup.Evaluate(acceleration));
    // Intensity reaches its full value at a normalized speed of 0.1. At 0.05 with a colour alpha
    // of 1 it is 0.5 * 255 = 127.5, which the cast cuts to 127.
    const float intensity = Engine::Mathf::Clamp01(normalizedSpeed * MaxIntensity) * s.Color.a * 255.0f;
    s.Intensity = static_cast<uint8_t>(std::clamp(intensity, 0.0f, 255.0f));
    s.LastIndex = lastIndex;
    s.SurfaceTypeIndex = surfaceIndex;
    // The two indices are equal when the ring has come round to the strip's own last section, for
    // example with a ring of one. That section has just been overwritten, so there is nothing left
    // to join.
    if (lastIndex != -1 && lastIndex != index) {
        Section& last = mSkidmarksArray[static_cast<size_t>(lastIndex)];
        // A unit vector across the strip. Travel along +z with the normal along +y gives (-1, 0,
        // 0), so a MarkWidth of 0.13 puts the edges at x = -0.13 and +0.13.
        const Vector3 d = Vector3::Cross(s.Position - last.Position, normal).Normalized();
        s.PositionLeft = s.Position + d * MarkWidth;
        s.PositionRight = s.Position - d * MarkWidth;
        s.Tangent = Vector4(d.x, d.y, d.z, 1);
        // A strip's first section had no direction when it was laid, so both its edges sit at its
        // centre. It borrows the direction of the second section, and must do so before WriteQuad
        // reads those edges.
        if (last.LastIndex == -1) {
            last.Tangent = s.Tangent;
            last.PositionLeft = last.Position + d * MarkWidth;
            last.PositionRight = last.Position - d * MarkWidth;
        }
        WriteQuad(index);
    } else {
        // A strip's first section has nothing to join yet; its slot must not keep an old quad.
        s.LastIndex = -1;
        s.PositionLeft = s.PositionRight = s.Position;
        s.Tangent = Vector4();
        RemoveQuad(index);
    }
    mMeshUpdate = true;
    // Wraps to the oldest slot: with 1024 sections, 1023 is followed by 0.
    markIndex = (markIndex + 1) % count;
    return index;
}

// Zeroes the slot's six indices in the one list that holds them and does nothing for an empty
// slot. The vertices can stay, as no triangle uses them any more.
void Skidmarks::RemoveQuad(int index) {
    const size_t slot = static_cast<size_t>(index);
    if (mSlotSurface[slot] >= 0) {
        std::fill_n(mTriangles[static_cast<size_t>(mSlotSurface[slot])].begin() + static_cast<long>(slot * 6),
                    6, 0u);
        mSlotSurface[slot] = -1;
    }
}

// Needs a section whose LastIndex is a valid slot. The previous section's edges are copied into
// this slot's own vertices, so the quad stays whole after the previous slot is overwritten.
void Skidmarks::WriteQuad(int index) {
    const Section& cur = mSkidmarksArray[static_cast<size_t>(index)];
    const Section& last = mSkidmarksArray[static_cast<size_t>(cur.LastIndex)];
    const size_t v = static_cast<size_t>(index) * 4;
    const Vector3 positions[4] = {last.PositionLeft, last.PositionRight, cur.PositionLeft, cur.PositionRight};
    // Each end of the quad takes normal, tangent and colour from its own section, so these blend
    // along the mark and match where two quads meet.
    const Section* owners[4] = {&last, &last, &cur, &cur};
    const Vector2 uvs[4] = {{0, 0}, {1, 0}, {0, 1}, {1, 1}};
    for (size_t k = 0; k < 4; ++k) {
        mVertices[v + k] = positions[k];
        mNormals[v + k] = owners[k]->Normal;
        mTangents[v + k] = owners[k]->Tangent;
        mColors[v + k] = Pack(owners[k]->Color, owners[k]->Intensity);
        mUvs[v + k] = uvs[k];
    }
    // The slot may still have a quad in another surface's list. Left there, it would draw the new
    // vertices a second time with the old material.
    RemoveQuad(index);
    const size_t t = static_cast<size_t>(index) * 6;
    std::vector<uint32_t>& list = mTriangles[static_cast<size_t>(cur.SurfaceTypeIndex)];
    const uint32_t base = static_cast<uint32_t>(v);
    // Slot 2 starts at vertex 8, so 8, 10, 9 and 10, 11, 9 go into entries 12 to 17.
    const uint32_t quad[6] = {base, base + 2, base + 1, base + 2, base + 3, base + 1};
    std::copy(quad, quad + 6, list.begin() + static_cast<long>(t));
    mSlotSurface[static_cast<size_t>(index)] = cur.SurfaceTypeIndex;
}

// Refills the arrays in place, so their sizes and the materials stay as they are.
void Skidmarks::Clear() {
    EnsureArrays();
    markIndex = 0;
    std::fill(mSkidmarksArray.begin(), mSkidmarksArray.end(), Section{});
    std::fill(mVertices.begin(), mVertices.end(), Vector3());
    std::fill(mNormals.begin(), mNormals.end(), Vector3::Up());
    std::fill(mTangents.begin(), mTangents.end(), Vector4());
    std::fill(mColors.begin(), mColors.end(), 0u);
    std::fill(mUvs.begin(), mUvs.end(), Vector2());
    for (auto& list : mTriangles)
        std::fill(list.begin(), list.end(), 0u);
    std::fill(mSlotSurface.begin(), mSlotSurface.end(), -1);
    // Without this the mesh would keep drawing the old marks until the next one is laid.
    mMeshUpdate = true;
}

void Skidmarks::PushMesh() {
    // Nothing is copied in a frame without changes, which matters because a push sends the whole
    // ring and not just the new marks.
    if (!mMeshUpdate || !mMesh) return;
    mMeshUpdate = false;
    Engine::MeshData& data = mMesh->Data;
    data.Positions = mVertices;
    data.Normals = mNormals;
    data.Uv0 = mUvs;
    data.Colors.resize(mColors.size());
    for (size_t k = 0; k < mColors.size(); ++k)
        data.Colors[k] = Unpack(mColors[k]);
    data.SubMeshes.resize(mTriangles.size());
    for (size_t k = 0; k < mTriangles.size(); ++k)
        data.SubMeshes[k].Indices = mTriangles[k];
    if (!mHaveSetBounds) {
        // Marks spread over the whole track: a huge box keeps the mesh from ever being culled.
        data.Bounds = Engine::Bounds(Vector3(), Vector3(10000, 10000, 10000));
        // The box does not depend on the marks, so one assignment serves all later pushes.
        mHaveSetBounds = true;
    }
    mMesh->MarkModified();
}

} // namespace Tandor
