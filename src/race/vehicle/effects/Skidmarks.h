/// The one mesh of tyre marks shared by every car of a race: a fixed ring of sections, each
/// joined to the previous section of its strip by one quad, the oldest overwritten first. The
/// ghost's racing line is drawn the same way, on a mesh of its own.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Color.h"
#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "physics/shapes/ICollisionShape.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace Engine {
class Material;
class Mesh;
} // namespace Engine

namespace Tandor {

class Skidmarks : public Engine::Component {
public:
    static constexpr float DistanceBetweenMarks = 0.5f; ///< m.
    static constexpr float MaxIntensity = 10;

    struct MaterialSurfaceType {
        SurfaceTypes SurfaceType = SurfaceTypes::Asphalt;
        Engine::Color Tint = Engine::Color(0.05f, 0.05f, 0.06f, 0.7f); ///< sRGB, as written.
        /// Marks that glow (a racing line) add light instead of darkening the road.
        bool Additive = false;

        static void Describe(Engine::FieldTable<MaterialSurfaceType>& fields);
    };

    struct Section {
        Engine::Vector3 Position, Normal;
        Engine::Vector4 Tangent;
        Engine::Vector3 PositionLeft, PositionRight;
        Engine::Color Color;
        uint8_t Intensity = 0;
        int LastIndex = -1; ///< Previous section of the same strip; −1 starts a strip.
        int SurfaceTypeIndex = 0;
    };

    std::vector<MaterialSurfaceType> _materialsSurfaces;
    int MaxMarksNumber = 1024;
    float MarkWidth = 0.13f;                            ///< Half the width of a mark, m.
    float GroundDistance = 0.02f;                       ///< Lift above the ground, m.
    Engine::AnimationCurve AccelerationColorLerpLookup; ///< m/s² → blend from Color0 to Color1.
    Engine::Color Color0 = Engine::Color::White(), Color1 = Engine::Color::White();

    /// The index of the section written, or `lastIndex` when the point is too close to the strip's
    /// last section. Allocates nothing once the ring is set up.
    int AddSkidMark(Engine::Vector3 position, Engine::Vector3 normal, float normalizedSpeed,
                    float acceleration, SurfaceTypes surfaceType, int lastIndex);
    /// Empties the ring; the mesh shows it at the next push.
    void Clear();
    /// Sends changed arrays to the mesh; the frame loop does this late in each frame.
    void PushMesh();

    int MarkIndex() const { return markIndex; }
    const Section& SectionAt(int index) const { return mSkidmarksArray.at(static_cast<size_t>(index)); }
    bool MeshDirty() const { return mMeshUpdate; }
    Engine::Mesh* DrawnMesh() const { return mMesh.get(); }
    /// The triangles of one surface type as they stand (pushed or not).
    const std::vector<uint32_t>& Triangles(int surfaceIndex) const {
        return mTriangles.at(static_cast<size_t>(surfaceIndex));
    }

    static void Describe(Engine::FieldTable<Skidmarks>& fields);

protected:
    void Awake() override;
    void LateUpdate() override { PushMesh(); }

private:
    void EnsureArrays();
    void WriteQuad(int index);
    void RemoveQuad(int index);

    std::vector<Section> mSkidmarksArray;
    std::vector<Engine::Vector3> mVertices, mNormals;
    std::vector<Engine::Vector4> mTangents;
    std::vector<uint32_t> mColors; ///< RGBA bytes, red lowest.
    std::vector<Engine::Vector2> mUvs;
    /// Per surface type: six indices for each slot, all zero while the slot holds no quad.
    std::vector<std::vector<uint32_t>> mTriangles;
    std::vector<int> mSlotSurface; ///< The surface list holding each slot's quad; −1 for none.
    int markIndex = 0;
    bool mMeshUpdate = false;
    bool mHaveSetBounds = false;
    std::shared_ptr<Engine::Mesh> mMesh;
};

} // namespace Tandor
