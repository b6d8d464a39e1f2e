/// Builds a mesh along a spline by sweeping a cross-section: roads, kerbs, walls and ribbons.
#pragma once

#include "engine/core/MeshData.h"
#include "engine/core/Spline.h"

#include <vector>

namespace Engine {

template <class T>
class FieldTable;

/// One vertex of the swept cross-section, in the spline's frame: x along Right, y along Normal.
struct CrossSectionPoint {
    Vector2 Position;
    /// The surface's outward normal in the same frame; zero asks for one from the neighbouring
    /// edges. Repeat a point with two normals for a hard edge.
    Vector2 Normal;
    float U = 0; ///< Texture coordinate across.

    static void Describe(FieldTable<CrossSectionPoint>& fields);
};

class SplineMeshGenerator {
public:
    /// Ordered so that the surface faces to the left of the walk from one point to the next: a
    /// floor runs from left (-x) to right (+x) and faces up.
    std::vector<CrossSectionPoint> Shape = FlatStrip();
    /// Multiplies x by the spline's width, so that x in [-0.5, 0.5] spans the whole road.
    bool ScaleWithWidth = true;
    float SampleSpacing = 2.0f; ///< Largest distance between rings, world units; above 0.
    /// Texture coordinates: u = U × UvScale.x + UvOffset.x, v = distance from ClipFrom × UvScale.y
    /// + UvOffset.y (so UvScale.y is repeats per world unit).
    Vector2 UvScale{1, 1};
    Vector2 UvOffset;
    double ClipFrom = 0, ClipTo = 1; ///< The part of the spline that gets a mesh.
    Vector3 Offset;                  ///< Added to every ring in the sample's frame (x right, y up, z along).
    bool FlipFaces = false;
    /// Vertex colours from the spline's point colours; otherwise the mesh has none.
    bool UseSplineColors = true;

    /// The mesh in the spline's space, in sub-mesh 0, with uv1 = (U, percent). Empty when the
    /// shape has fewer than two points or the clipped part has no length.
    MeshData Build(const Spline& spline) const;

    /// A flat floor from -0.5 to 0.5 facing up, u from 0 to 1.
    static std::vector<CrossSectionPoint> FlatStrip();

    static void Describe(FieldTable<SplineMeshGenerator>& fields);
};

} // namespace Engine
