/// Flat-shaded low-polygon shapes built in code, for development scenes, debug drawing and tests.
#pragma once

#include "engine/core/MeshData.h"

namespace Engine::Primitives {

/// A box centred on the origin; each face has its own vertices so it shades flat.
MeshData Box(Vector3 size, Color color = Color::White());
/// A square in the xz plane facing +y, split into cells × cells quads.
MeshData Plane(float size, int cells = 1, Color color = Color::White());
/// A cone standing on the origin with its tip at `height`.
MeshData Cone(float radius, float height, int sides, Color color = Color::White());
/// A cylinder standing on the origin.
MeshData Cylinder(float radius, float height, int sides, Color color = Color::White());
/// A faceted sphere of latitude and longitude bands.
MeshData Sphere(float radius, int bands, Color color = Color::White());
/// A quad in the xy plane facing −z (towards a camera at the origin looking along +z).
MeshData Quad(float width, float height, Color color = Color::White());

} // namespace Engine::Primitives
