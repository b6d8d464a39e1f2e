/*
 * Builds the scene objects of a track piece from its short description. The description becomes a
 * spline in the piece's own space, the spline is sampled into rings, and road, walls, collision,
 * trench and tunnel are swept along those same rings, so their edges meet. Marks, gantries,
 * triggers and grid slots are placed on the spline by fraction, 0 at the entry and 1 at the exit.
 * Ground, elevated, trench and tunnel versions are built side by side under one root, and nothing
 * here chooses between them. Order matters in places: the start barrier adds its hull to the
 * collision source that the road has already received.
 */
#include "track/tools/SegmentFactory.h"

#include "track/ChargedGate.h"
#include "track/MeshOperation.h"
#include "track/SplineComponent.h"
#include "track/TrackLayers.h"
#include "track/TrackMesh.h"
#include "track/TunnelLightingVolume.h"
#include "track/tools/BuiltTrack.h"
#include "track/tools/SweepGeometry.h"
#include "track/tools/TrackChunkLibrary.h"
#include "track/tools/TrackCollisionSource.h"
#include "track/tools/TrackPalette.h"
#include "track/tools/TrackSegment.h"

#include "physics/shapes/BoxShape.h"

#include "engine/core/Mathf.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/Layers.h"
#include "engine/scene/SceneObject.h"

#include <algorithm>
#include <cmath>

namespace Tandor {

using Engine::Color;
using Engine::MeshData;
using Engine::SceneObject;
using Engine::Vector2;
using Engine::Vector3;
namespace P = TrackPalette;
using Shapes = SegmentDescription::Shapes;
using Play = SegmentDescription::Gameplay;

namespace {

// Painted marks that span the road stop this far short of its edge too, so the kerbs stay visible
// beside them.
constexpr float kKerb = 1.2f;       ///< Kerb width inside each road edge.
// The collision ground reaches across this gap to the wall's face, so there is no slit between
// floor and wall for a wheel to drop into.
constexpr float kWallGap = 0.2f;    ///< Between the road's edge and the wall's face.
constexpr float kWallHeight = 1.1f; ///< Visible wall.
constexpr float kWallThick = 0.8f;
constexpr float kHullThick = 3.0f; ///< Collision walls are thicker than they look: no swept test.
constexpr float kHullHeight = 4.0f;
// The earth under a ground piece and the cap of a support are placed by this depth as well, so
// changing it moves them together with the deck's underside.
constexpr float kSlab = 3.0f; ///< Depth of the road deck.

int TrackLayer() {
    return TrackLayers::Road();
}

// Position and angles are local to the parent. Most callers leave both at zero, which keeps the
// child's space equal to the piece's space, so that meshes already built in piece coordinates land
// where they should.
SceneObject& Child(SceneObject& parent, const std::string& name, Vector3 position = {}, Vector3 euler = {}) {
    SceneObject& o = SceneObject::Create(name, &parent);
    o.GetTransform().SetLocalPosition(position);
    o.GetTransform().SetLocalEulerAngles(euler);
    return o;
}

// The tint of an emissive mesh is its first vertex colour alone. In a mesh of two colours the quad
// added first therefore decides the tint, and reordering the quads or swapping the colours changes
// the glow.
TrackMesh& AddMesh(SceneObject& object, const MeshData& mesh,
                   TrackMesh::Surfaces surface = TrackMesh::Surfaces::Lit, float smoothness = 0.1f,
                   float emission = 1, bool shadows = true) {
    auto& m = object.AddComponent<TrackMesh>();
    m.SetMesh(mesh);
    // Emissive surfaces glow in their material's colour: take it from the mesh.
    if (surface == TrackMesh::Surfaces::Emissive && !mesh.Colors.empty()) m.Tint = mesh.Colors.front();
    m.Surface = surface;
    m.Smoothness = smoothness;
    m.EmissionStrength = emission;
    m.CastShadows = shadows;
    return m;
}

// Only lit meshes cast shadows here; emissive paint, lamps and wall lines do not. The child stays
// at the parent's origin, so the mesh must already be in the parent's space.
SceneObject& MeshChild(SceneObject& parent, const std::string& name, const MeshData& mesh,
                       TrackMesh::Surfaces surface = TrackMesh::Surfaces::Lit, float emission = 1) {
    SceneObject& o = Child(parent, name);
    AddMesh(o, mesh, surface, 0.1f, emission, surface == TrackMesh::Surfaces::Lit);
    return o;
}

// Gives the sweep helpers, which ask for a colour per span, the same colour whatever the span.
SweepGeometry::SpanColor Solid(Color c) {
    return [c](int) { return c; };
}

/// The road's frame at a point: normal leaning by the bank, pitch kept in the direction.
Vector3 BankedNormal(Vector3 direction, float bankDeg) {
    // The direction must not be vertical, or this cross product is zero and the frame has no right
    // side. A positive bank tips the normal to the left, which lowers the left edge: at 30 degrees
    // the normal is 0.87 up and 0.5 to the left.
    const Vector3 right = Vector3::Cross(Vector3::Up(), direction).Normalized();
    const Vector3 up = Vector3::Cross(direction, right).Normalized();
    const float b = bankDeg * Engine::Mathf::Deg2Rad;
    return (up * std::cos(b) - right * std::sin(b)).Normalized();
}

// Expects a level unit vector; the pitch then turns it upwards without changing its length, and a
// pitch of 0 returns it as it was.
Vector3 Heading(Vector3 flat, float pitchDeg) {
    const float p = pitchDeg * Engine::Mathf::Deg2Rad;
    return (flat * std::cos(p) + Vector3::Up() * std::sin(p)).Normalized();
}

/// How far a bank lifts the road's centre: banked road turns about its low edge, so that the low
/// side stays on the ground and neighbouring pieces meet at the same height.
float BankLift(const SegmentDescription& d, float bankDeg) {
    // The lever is half the full deck, gap and wall included, because the deck's outer edge is
    // what has to stay down. Width 16 gives 8 + 0.2 + 0.8 = 9, so a bank of 30 degrees lifts the
    // centre by 4.5. The absolute value makes left and right banks lift alike.
    return (d.Width / 2 + kWallGap + kWallThick) * std::sin(std::abs(bankDeg) * Engine::Mathf::Deg2Rad);
}

// Turns the description into two spline points, or three for a road that narrows halfway. The
// pivot is the centre of the footprint and the road runs from -Z towards +Z. Heights given in
// quarter cells are scaled by gy, and the bank's lift is added at each end separately.
Engine::Spline MakeSpline(const SegmentDescription& d, float g) {
    const float gy = g / 4;
    const float liftIn = BankLift(d, d.BankIn), liftOut = BankLift(d, d.BankOut);
    std::vector<Engine::SplinePoint> points;
    // The handles lie on the line of travel, one behind the point and one ahead, so the road
    // passes through the point without a kink.
    auto point = [&](Vector3 position, Vector3 direction, float handleIn, float handleOut, float bank,
                     float width) {
        Engine::SplinePoint p(position, position - direction * handleIn, position + direction * handleOut,
                              BankedNormal(direction, bank), width, BuiltTrack::ColorCodeNormal);
        points.push_back(p);
    };
    if (d.Shape == Shapes::Corner) {
        // The arc is centred on a corner of the footprint, and the road crosses each border in the
        // middle of an edge cell, where a neighbour can meet it. For SizeX 2 and g 32: h is 32 and
        // r is 48, so a left turn enters at x 16, z -32 and leaves at x -32, z 16. A right turn
        // mirrors x through s.
        const float h = g * static_cast<float>(d.SizeX) / 2;
        const float r = 2 * h - g / 2;
        // Handles of this share of the radius make a cubic Bezier follow a quarter circle closely.
        // It holds for a 90 degree turn only.
        const float k = 0.5522847f * r;
        const float s = d.TurnLeft ? 1.0f : -1.0f;
        const Vector3 in(s * (h - g / 2), d.EntryY + liftIn, -h);
        const Vector3 out(-s * h, d.EntryY + d.RiseCells * gy + liftOut, h - g / 2);
        // Both directions are level, so a corner that rises still enters and leaves flat; PitchIn,
        // PitchOut and WidthMid have no effect on corners.
        point(in, Vector3::Forward(), k, k, d.BankIn, d.Width);
        point(out, Vector3(-s, 0, 0), k, k, d.BankOut, d.Width);
    } else {
        // Gaps take this branch too, and only SizeZ sets the length.
        const float h = g * static_cast<float>(d.SizeZ) / 2;
        const float length = 2 * h;
        const Vector3 in(0, d.EntryY + liftIn, -h);
        const Vector3 out(0, d.EntryY + d.RiseCells * gy + liftOut, h);
        const Vector3 dirIn = Heading(Vector3::Forward(), d.PitchIn),
                      dirOut = Heading(Vector3::Forward(), d.PitchOut);
        if (d.WidthMid > 0) {
            // The midpoint is the average of the two ends, lift included, and heads straight from
            // one to the other. Each half is length / 2 long, so handles of length / 6 are again a
            // third of their span, as in the plain case below.
            const Vector3 mid = (in + out) * 0.5f;
            const Vector3 dirMid = (out - in).Normalized();
            point(in, dirIn, length / 6, length / 6, d.BankIn, d.Width);
            point(mid, dirMid, length / 6, length / 6, (d.BankIn + d.BankOut) / 2, d.WidthMid);
            point(out, dirOut, length / 6, length / 6, d.BankOut, d.Width);
        } else {
            // On a level road, handles of a third of the length put the four control points at
            // even distances, so that equal steps along the curve cover equal lengths of road.
            point(in, dirIn, length / 3, length / 3, d.BankIn, d.Width);
            point(out, dirOut, length / 3, length / 3, d.BankOut, d.Width);
        }
    }
    return Engine::Spline(points);
}

/// Road deck: asphalt with red-and-white kerbs, a dashed centre line and the deck's sides below.
MeshData RoadMesh(const std::vector<SweepRing>& rings, bool gapLines) {
    MeshData mesh;
    SweepGeometry::Strip(mesh, rings, -0.5f, 0.5f, 0, Solid(P::Asphalt), true);
    // Markings float a few centimetres above the asphalt; they are drawn only, never collided.
    auto kerb = [&](float side) {
        MeshData& m = mesh;
        for (size_t i = 0; i + 1 < rings.size(); ++i) {
            const SweepRing& a = rings[i];
            const SweepRing& b = rings[i + 1];
            const float ea = side * a.Width / 2, eb = side * b.Width / 2;
            // A span takes its colour from the distance at its start, in blocks of 4 units: 0 to 4
            // is white and 4 to 8 red, so a span starting at 9 gives 9 / 4 = 2 and is white. A
            // block can only change colour at a ring.
            const Color c = (static_cast<int>(a.Distance / 4) % 2) ? P::KerbRed : P::KerbWhite;
            const float ia = ea - side * kKerb, ib = eb - side * kKerb;
            // The inner edge is to the right of the outer edge on the left kerb and to the left of
            // it on the right kerb. The two orders below both come out as left near, left far,
            // right far, right near, which keeps both kerbs facing up.
            if (side < 0)
                SweepGeometry::Quad(m, SweepGeometry::At(a, ea, 0.03f), SweepGeometry::At(b, eb, 0.03f),
                                    SweepGeometry::At(b, ib, 0.03f), SweepGeometry::At(a, ia, 0.03f), c);
            else
                SweepGeometry::Quad(m, SweepGeometry::At(a, ia, 0.03f), SweepGeometry::At(b, ib, 0.03f),
                                    SweepGeometry::At(b, eb, 0.03f), SweepGeometry::At(a, ea, 0.03f), c);
        }
    };
    kerb(-1);
    kerb(1);
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const SweepRing& a = rings[i];
        // Dashes and gaps are each 6 units: a span that starts at 7 gives 1 and is left out, one
        // that starts at 13 gives 2 and is drawn.
        if (static_cast<int>(a.Distance / 6) % 2) continue;
        const SweepRing& b = rings[i + 1];
        const Color c = gapLines ? P::Sign : P::Line;
        SweepGeometry::Quad(mesh, SweepGeometry::At(a, -0.15f, 0.02f), SweepGeometry::At(b, -0.15f, 0.02f),
                            SweepGeometry::At(b, 0.15f, 0.02f), SweepGeometry::At(a, 0.15f, 0.02f), c);
    }
    // The deck's sides and underside, so raised road reads as a solid slab.
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const SweepRing& a = rings[i];
        const SweepRing& b = rings[i + 1];
        // The slab is wider than the road by the gap and the wall, so that the walls stand on it:
        // 9 units either side for a width of 16.
        const float wa = a.Width / 2 + kWallGap + kWallThick, wb = b.Width / 2 + kWallGap + kWallThick;
        // Corners run the opposite way round to the road surface, so that this face looks down.
        SweepGeometry::Quad(mesh, SweepGeometry::At(a, -wa, -kSlab), SweepGeometry::At(a, wa, -kSlab),
                            SweepGeometry::At(b, wb, -kSlab), SweepGeometry::At(b, -wb, -kSlab),
                            P::ConcreteDark);
        SweepGeometry::Quad(mesh, SweepGeometry::At(a, -wa, 0), SweepGeometry::At(a, -wa, -kSlab),
                            SweepGeometry::At(b, -wb, -kSlab), SweepGeometry::At(b, -wb, 0), P::Concrete);
        SweepGeometry::Quad(mesh, SweepGeometry::At(a, wa, -kSlab), SweepGeometry::At(a, wa, 0),
                            SweepGeometry::At(b, wb, 0), SweepGeometry::At(b, wb, -kSlab), P::Concrete);
    }
    return mesh;
}

/// Both walls: a pale body with a blue line along the top inner edge.
MeshData WallMesh(const std::vector<SweepRing>& rings) {
    MeshData mesh;
    for (float side : {-1.0f, 1.0f}) {
        // Offsets count from the road's edge and leave the half width out, so the walls follow a
        // road that narrows. The body starts 0.05 below the surface to hide its foot.
        const float inner = side * kWallGap, outer = side * (kWallGap + kWallThick);
        const std::vector<Vector2> body = {
            {inner, -0.05f}, {outer, -0.05f}, {outer, kWallHeight}, {inner, kWallHeight}};
        SweepGeometry::Profile(
            mesh, rings, body, side, [&](int span) { return span % 2 ? P::Wall : P::WallShade; }, true);
    }
    return mesh;
}

// Kept apart from the wall body because the surface kind belongs to a whole mesh, and this line is
// emissive while the wall is lit.
MeshData WallLineMesh(const std::vector<SweepRing>& rings) {
    MeshData mesh;
    for (float side : {-1.0f, 1.0f}) {
        // The line stands 0.02 in front of the wall's face and its back lies inside the wall, so
        // the two faces never share a plane and flicker. It covers the heights from 0.82 to 1.0.
        const float inner = side * (kWallGap - 0.02f);
        const std::vector<Vector2> line = {{inner, kWallHeight - 0.28f},
                                           {inner + side * 0.05f, kWallHeight - 0.28f},
                                           {inner + side * 0.05f, kWallHeight - 0.1f},
                                           {inner, kWallHeight - 0.1f}};
        SweepGeometry::Profile(mesh, rings, line, side, Solid(P::WallLine));
    }
    return mesh;
}

// Builds the collision from the same rings as the visible road, as one floor strip and, if asked,
// a row of blocks along each side. The floor is made even without walls, and the painted marks
// take no part in it.
void AddCollision(SceneObject& road, const std::vector<SweepRing>& rings, bool walls) {
    auto& source = road.AddComponent<TrackCollisionSource>();
    for (size_t i = 0; i < rings.size(); ++i) {
        const SweepRing& r = rings[i];
        source.GroundVertices.push_back(SweepGeometry::At(r, -r.Width / 2 - kWallGap, 0));
        source.GroundVertices.push_back(SweepGeometry::At(r, r.Width / 2 + kWallGap, 0));
        if (i == 0) continue;
        // Each ring adds a left and a right vertex, so ring i starts at index 2 * i and a is the
        // left vertex of the ring before. For i = 1 the triangles are 0, 2, 3 and 0, 3, 1, both
        // facing up like the visible road.
        const int a = static_cast<int>(2 * (i - 1));
        source.GroundTriangles.insert(source.GroundTriangles.end(), {a, a + 2, a + 3, a, a + 3, a + 1});
    }
    if (!walls) return;
    for (float side : {-1.0f, 1.0f}) {
        for (size_t i = 0; i + 1 < rings.size(); ++i) {
            TrackCollisionSource::WallBlock block;
            for (int s = 0; s < 2; ++s)
                for (int o = 0; o < 2; ++o)
                    for (int t = 0; t < 2; ++t) {
                        // s picks the near or far ring, o the inner or outer face, t the bottom or
                        // top. The inner face matches the visible wall and the extra thickness
                        // goes outwards, so the drivable width is unchanged. The bottom reaches 2
                        // units below the road to leave no opening at the foot.
                        const SweepRing& r = rings[i + static_cast<size_t>(s)];
                        const float x = side * (r.Width / 2 + kWallGap + (o ? kHullThick : 0));
                        const float y = t ? kHullHeight : -2.0f;
                        block.Corners[TrackCollisionSource::WallBlock::CornerIndex(s, o, t)] =
                            SweepGeometry::At(r, x, y);
                    }
            // A seam is an end where another block of the same wall carries on; the two ends of
            // the piece are not marked. Five rings give four blocks: the last three have a seam at
            // their start and the first three at their end.
            block.StartIsSeam = i > 0;
            block.EndIsSeam = i + 2 < rings.size();
            source.Walls.push_back(block);
        }
    }
}

/// A trigger box spanning the road at a percent of the spline, tagged for the race rules.
SceneObject& Trigger(SceneObject& parent, const std::string& name, const std::string& tag,
                     const Engine::Spline& spline, double percent, float depth, float width,
                     float height = 5) {
    const Engine::SplineSample s = spline.Evaluate(percent);
    SceneObject& o = Child(parent, name);
    // The box is centred half its height up the road's normal, so that its base rests on the
    // surface.
    o.GetTransform().SetLocalPosition(s.Position + s.Normal * (height / 2));
    o.GetTransform().SetLocalRotation(s.Rotation());
    // The size is carried by the object's scale, so a child placed under a trigger would be
    // stretched with it. Local Z is the direction of travel, which makes depth the length of road
    // covered.
    o.GetTransform().SetLocalScale({width, height, depth});
    o.Tag = tag;
    auto& box = o.AddComponent<BoxShape>();
    box.Trigger = true;
    box.Reset();
    return o;
}

/// A flat mark painted across the road at a percent (start line, finish chequer, pads).
MeshData Paint(const Engine::Spline& spline, double from, double to, float halfWidth,
               const std::function<Color(int row, int column)>& color, int columns) {
    MeshData mesh;
    const float length = spline.CalculateLength(from, to);
    // Rows are about 1.5 units long and there is at least one, so a very short mark is still
    // drawn. A stretch of 4 units gives 2 rows.
    const int rows = std::max(1, static_cast<int>(length / 1.5f));
    for (int r = 0; r < rows; ++r) {
        // The multiplication comes first and is done in double, so r / rows is never an integer
        // division. The last row ends exactly at the end of the stretch.
        const Engine::SplineSample a = spline.Evaluate(from + (to - from) * r / rows);
        const Engine::SplineSample b = spline.Evaluate(from + (to - from) * (r + 1) / rows);
        for (int c = 0; c < columns; ++c) {
            const float x0 = -halfWidth + 2 * halfWidth * static_cast<float>(c) / static_cast<float>(columns);
            const float x1 =
                -halfWidth + 2 * halfWidth * static_cast<float>(c + 1) / static_cast<float>(columns);
            auto at = [](const Engine::SplineSample& s, float x) {
                // At 0.04 this lies above the kerbs at 0.03 and the centre dashes at 0.02, so the
                // paint covers them where they overlap.
                return s.Position + s.Right * x + s.Normal * 0.04f;
            };
            SweepGeometry::Quad(mesh, at(a, x0), at(b, x0), at(b, x1), at(a, x1), color(r, c));
        }
    }
    return mesh;
}

/// A gantry over the road: two posts and a beam, with a coloured band on the beam.
MeshData Gantry(const Engine::SplineSample& s, float width, Color band) {
    MeshData mesh;
    const Engine::Matrix4x4 frame =
        Engine::Matrix4x4::Translate(s.Position) * Engine::Matrix4x4::Rotate(s.Rotation());
    // Puts the posts outside the walls: for a width of 16 they are centred at 9.6, so their inner
    // faces at 9.2 clear the wall's outer face at 9.0. The posts are 7 high and the beam starts at
    // 6.8, so the two overlap without a gap.
    const float x = width / 2 + kWallGap + kWallThick + 0.6f;
    for (float side : {-1.0f, 1.0f})
        SweepGeometry::Box(mesh, frame * Engine::Matrix4x4::Translate({side * x, 3.5f, 0}), {0.8f, 7, 0.8f},
                           P::Wall);
    SweepGeometry::Box(mesh, frame * Engine::Matrix4x4::Translate({0, 7.4f, 0}), {2 * x + 0.8f, 1.2f, 0.9f},
                       P::SignDark);
    // Negative Z faces oncoming cars. The beam's front is at -0.45 and the band reaches -0.55, so
    // it stands proud on the side the driver sees.
    SweepGeometry::Box(mesh, frame * Engine::Matrix4x4::Translate({0, 7.4f, -0.5f}), {2 * x - 1, 0.5f, 0.1f},
                       band);
    return mesh;
}

/// A chevron board on a wall, facing the road, with `count` arrows pointing the way the road turns.
/// Both sides use one face mesh made for the right-hand wall; the left-hand board is that face
/// turned round, which would point its arrows backwards, so it mirrors its texture at build time.
SceneObject& ChevronBoard(SceneObject& parent, const std::string& name, const Engine::SplineSample& s,
                          float side, int count) {
    const Engine::Matrix4x4 frame =
        Engine::Matrix4x4::Translate(s.Position) * Engine::Matrix4x4::Rotate(s.Rotation());
    // The board stands over the middle of the wall's thickness. Its centre is at 2.0 and it is 1.6
    // tall, so it begins 0.1 above the wall's top; with three arrows it is 6 units long.
    const float x = side * (s.Width / 2 + kWallGap + kWallThick / 2);
    const float length = 1.2f + 1.6f * static_cast<float>(count);
    MeshData back;
    SweepGeometry::Box(back, frame * Engine::Matrix4x4::Translate({x, kWallHeight + 0.9f, 0}),
                       {0.2f, 1.6f, length}, P::SignDark);
    SceneObject& board = MeshChild(parent, name, back);

    // The face has its own transform, unlike the back, whose vertices are already in the piece's
    // space. It needs one because the left-hand face is turned half round.
    SceneObject& face = Child(board, "chevron_face");
    face.GetTransform().SetLocalPosition(frame.MultiplyPoint3x4({x, kWallHeight + 0.9f, 0}));
    face.GetTransform().SetLocalRotation(s.Rotation() *
                                         Engine::Quaternion::Euler(0, side < 0 ? 180.0f : 0.0f, 0));
    // The face lies 0.01 in front of the board, whose half thickness is 0.1, and leaves a border
    // of 0.1 around it. The texture coordinate u runs to the arrow count, so the pattern repeats
    // once per arrow.
    const float t = 0.11f, h = 0.7f, l = length / 2 - 0.1f, u = static_cast<float>(count);
    MeshData quad;
    const Vector3 n(-1, 0, 0);
    const uint32_t a = quad.AddVertex({-t, -h, -l}, n, Engine::Vector2{0, 0}, P::Sign);
    const uint32_t b = quad.AddVertex({-t, -h, l}, n, Engine::Vector2{u, 0}, P::Sign);
    const uint32_t c = quad.AddVertex({-t, h, l}, n, Engine::Vector2{u, 1}, P::Sign);
    const uint32_t d = quad.AddVertex({-t, h, -l}, n, Engine::Vector2{0, 1}, P::Sign);
    quad.AddTriangle(0, a, b, c);
    quad.AddTriangle(0, a, c, d);
    AddMesh(face, quad, TrackMesh::Surfaces::Lit, 0.1f, 1, false).Decal = TrackMesh::Decals::Chevrons;
    if (side < 0) face.AddComponent<MeshOperation>().Operations = {MeshOperation::Ops::FlipTexUCoord};
    return board;
}

/// Chevrons across the face of a gantry's beam, pointing right as the driver sees them, so that a
/// drift gate reads from far off.
void ChevronBand(SceneObject& gantry, const Engine::SplineSample& s, float width) {
    const Engine::Matrix4x4 frame =
        Engine::Matrix4x4::Translate(s.Position) * Engine::Matrix4x4::Rotate(s.Rotation());
    // The width equals that of the gantry's band, and z puts the quad 0.02 in front of the band's
    // face at -0.55. These values follow the sizes in Gantry and have to change with them.
    const float l = width / 2 + kWallGap + kWallThick + 0.1f, h = 0.4f, z = -0.57f, y = 7.4f;
    // Rounded to a whole number of repeats so that no arrow is cut at the end: with a width of 16
    // the band is 18.2 long and takes 14.
    const float u = std::round(2 * l / 1.3f);
    MeshData quad;
    const Vector3 n = frame.MultiplyVector({0, 0, -1});
    const uint32_t a =
        quad.AddVertex(frame.MultiplyPoint3x4({-l, y - h, z}), n, Engine::Vector2{0, 0}, P::Drift);
    const uint32_t b =
        quad.AddVertex(frame.MultiplyPoint3x4({-l, y + h, z}), n, Engine::Vector2{0, 1}, P::Drift);
    const uint32_t c =
        quad.AddVertex(frame.MultiplyPoint3x4({l, y + h, z}), n, Engine::Vector2{u, 1}, P::Drift);
    const uint32_t d =
        quad.AddVertex(frame.MultiplyPoint3x4({l, y - h, z}), n, Engine::Vector2{u, 0}, P::Drift);
    quad.AddTriangle(0, a, b, c);
    quad.AddTriangle(0, a, c, d);
    AddMesh(Child(gantry, "gate_chevrons"), quad, TrackMesh::Surfaces::Lit, 0.1f, 1, false).Decal =
        TrackMesh::Decals::Chevrons;
}

/// A barrier across the road behind the start grid, so that reversing off the start meets a wall
/// rather than the edge of the world. One more hull in the start piece's wall set.
void AddBackWall(SceneObject& root, const std::vector<SweepRing>& rings) {
    // Needs at least one ring. The first one is the entry, so the barrier stands at the piece's
    // near end with its front face on the border.
    const SweepRing& r = rings.front();
    const float half = r.Width / 2 + kWallGap + kWallThick;
    MeshData mesh;
    const Engine::Matrix4x4 frame =
        Engine::Matrix4x4::Translate(r.Position) *
        Engine::Matrix4x4::Rotate(Engine::Quaternion::LookRotation(r.Forward, r.Up));
    SweepGeometry::Box(mesh, frame * Engine::Matrix4x4::Translate({0, kWallHeight / 2, -0.4f}),
                       {2 * half, kWallHeight, 0.8f}, P::Wall);
    SweepGeometry::Box(mesh, frame * Engine::Matrix4x4::Translate({0, kWallHeight - 0.2f, 0.03f}),
                       {2 * half - 0.4f, 0.18f, 0.05f}, P::WallLine);
    MeshChild(root, "start_back_wall", mesh);
    // Finds the source that AddCollision put on the road, so this must run after it. Without a
    // source the barrier is only visible and stops nothing.
    TrackCollisionSource* source = root.GetComponentInChildren<TrackCollisionSource>(true);
    if (!source) return;
    // Here s runs from the back of the barrier to its front and o from left to right across the
    // whole road. For a width of 16 the hull reaches 12 units either side, past the side hulls at
    // 11.2, which closes the corners.
    TrackCollisionSource::WallBlock block;
    for (int s = 0; s < 2; ++s)
        for (int o = 0; o < 2; ++o)
            for (int t = 0; t < 2; ++t)
                block.Corners[TrackCollisionSource::WallBlock::CornerIndex(s, o, t)] =
                    frame.MultiplyPoint3x4({(o ? 1.0f : -1.0f) * (half + kHullThick), t ? kHullHeight : -2.0f,
                                            s ? 0.0f : -kHullThick});
    source->Walls.push_back(block);
}

// Where a car at rest on the grid carries its origin: just above the road, as its springs hold it
// under its own weight. A slot higher up drops the car onto the road at every reset.
constexpr float kGridSlotHeight = 0.022f;

/// Slots stand in pairs either side of the centre, one pair behind the other; a grid of one car
/// has nobody beside it, so its slot is on the centre of the road.
void AddStartGrid(SceneObject& root, const Engine::Spline& spline, float width, int slots) {
    SceneObject& grid = Child(root, "StartGrid");
    // A count below 1 still gives one slot, and more than 4 gives four.
    const int count = std::clamp(slots, 1, 4);
    for (int slot = 0; slot < count; ++slot) {
        // Slot 0 is the foremost, and each later slot is 0.09 of the road further back: 0.55,
        // 0.46, 0.37, 0.28. The two cars of a pair are therefore staggered. All stay behind the
        // start line, which begins at 0.66.
        const Engine::SplineSample s = spline.Evaluate(0.55 - 0.09 * slot);
        // Even slots stand on the left and odd ones on the right, 2.88 units from the centre on a
        // road 16 wide.
        const float side = count == 1 ? 0.0f : (slot % 2 ? 1.0f : -1.0f) * width * 0.18f;
        SceneObject& o = Child(grid, "Slot" + std::to_string(slot));
        o.GetTransform().SetLocalPosition(s.Position + s.Right * side + s.Normal * kGridSlotHeight);
        o.GetTransform().SetLocalRotation(s.Rotation());
    }
}

// The match is exact, including case.
bool HasTag(const SegmentDescription& d, std::string_view tag) {
    return std::find(d.Tags.begin(), d.Tags.end(), tag) != d.Tags.end();
}

void AddSupports(SceneObject& elevated, const Engine::Spline& spline, double at = 0.5) {
    const Engine::SplineSample s = spline.Evaluate(at);
    // Two levels down: the whole-segment pass of the dressing rules stops short of the supports,
    // which have already stood once when the raised piece was shown (a second visit would find
    // the column it marked and hide it).
    SceneObject& support = Child(Child(Child(elevated, "structure"), "frame"), "support_pylons");
    // The cap hangs at the deck's underside but takes no rotation, so it stays level under a
    // banked or climbing road.
    SceneObject& road = Child(support, "support_road", s.Position + s.Normal * -kSlab);
    MeshData cap;
    SweepGeometry::Box(cap, Engine::Matrix4x4::Translate({0, -0.4f, 0}), {s.Width * 0.6f, 0.8f, 3},
                       P::ConcreteDark);
    AddMesh(road, cap);
    // The foot stands at height 0 of the piece, straight below the cap, whatever the height of the
    // road above it.
    SceneObject& ground = Child(support, "support_ground", {s.Position.x, 0, s.Position.z});
    MeshData foot;
    SweepGeometry::Box(foot, Engine::Matrix4x4::Translate({0, 0.3f, 0}), {5, 0.6f, 5}, P::ConcreteDark);
    AddMesh(ground, foot);
    // A unit-tall pillar from 0 to 1: the support rules stretch it from the ground to the deck.
    SceneObject& pylon = Child(support, "support_pylon", {s.Position.x, 0, s.Position.z});
    MeshData pillar;
    SweepGeometry::Box(pillar, Engine::Matrix4x4::Translate({0, 0.5f, 0}), {2.4f, 1, 2.4f}, P::Concrete);
    AddMesh(pylon, pillar);
}

/// Grass over the cell footprint around the road, and the earth block the road sits in.
void AddGroundDressing(SceneObject& ground, const SegmentDescription& d, float g) {
    const float hx = g * static_cast<float>(d.SizeX) / 2, hz = g * static_cast<float>(d.SizeZ) / 2;
    MeshData grass;
    // Lies a quarter of a unit under the pivot's level so that a road at that level covers it; the
    // sheet is one flat quad over the whole footprint and runs on beneath the road.
    SweepGeometry::Quad(grass, {-hx, -0.25f, -hz}, {-hx, -0.25f, hz}, {hx, -0.25f, hz}, {hx, -0.25f, -hz},
                        P::GrassDark);
    MeshChild(ground, "grass", grass);
    MeshData foundation;
    SweepGeometry::Quad(foundation, {-hx, -kSlab, -hz}, {-hx, -kSlab, hz}, {hx, -kSlab, hz},
                        {hx, -kSlab, -hz}, P::Earth);
    MeshChild(ground, "foundation", foundation);
}

/// Sunken road: concrete walls up to the ground either side, and grass at ground level beyond.
void AddTrenchDressing(SceneObject& trench, const std::vector<SweepRing>& rings, const SegmentDescription& d,
                       float g) {
    // A trench piece sits a quarter cell down: the ground is at that height in the piece's space,
    // whatever the height of the road inside it.
    const float depth = g / 4;
    MeshData walls;
    for (float side : {-1.0f, 1.0f})
        for (size_t i = 0; i + 1 < rings.size(); ++i) {
            const SweepRing& a = rings[i];
            const SweepRing& b = rings[i + 1];
            // Where both ends of a span are within half a unit of ground level there is nothing to
            // hold back, so no wall is built. With g = 32 the ground is at 8, and spans whose
            // rings are both at 7.5 or higher are skipped.
            if (a.Position.y >= depth - 0.5f && b.Position.y >= depth - 0.5f) continue;
            const float xa = side * (a.Width / 2 + kWallGap + kWallThick),
                        xb = side * (b.Width / 2 + kWallGap + kWallThick);
            const Vector3 a0 = SweepGeometry::At(a, xa, 0), b0 = SweepGeometry::At(b, xb, 0);
            // The top keeps the foot's x and z, so the wall is upright even on a banked road, and
            // its upper edge is level with the ground.
            const Vector3 a1(a0.x, depth, a0.z), b1(b0.x, depth, b0.z);
            const Color c = i % 2 ? P::Concrete : P::ConcreteDark;
            // The order of corners is swapped between the sides so that both walls face the road.
            if (side < 0)
                SweepGeometry::Quad(walls, a0, a1, b1, b0, c);
            else
                SweepGeometry::Quad(walls, a0, b0, b1, a1, c);
        }
    MeshChild(trench, "trench_walls", walls);
    MeshData top;
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * (kWallGap + kWallThick), x1 = side * (g * static_cast<float>(d.SizeX));
        for (size_t i = 0; i + 1 < rings.size(); ++i) {
            const SweepRing& a = rings[i];
            const SweepRing& b = rings[i + 1];
            auto at = [&](const SweepRing& r, float x) {
                Vector3 p = SweepGeometry::At(r, x + side * r.Width / 2, 0);
                // Flattens the swept point to ground level; otherwise the grass would tilt with
                // the road's bank and slope.
                p.y = depth;
                return p;
            };
            if (side < 0)
                SweepGeometry::Quad(top, at(a, x1), at(b, x1), at(b, x0), at(a, x0), P::Grass);
            else
                SweepGeometry::Quad(top, at(a, x0), at(b, x0), at(b, x1), at(a, x1), P::Grass);
        }
    }
    MeshChild(trench, "grass_top", top);
}

/// Covered road: lined walls, a lit ceiling, earth and grass above, portals at the ends.
void AddTunnelDressing(SceneObject& tunnel, const std::vector<SweepRing>& rings, const SegmentDescription& d,
                       float g) {
    // The roof is measured from the road, the cover from the pivot. The portals fill the height
    // between them, so the cover must be the higher: the grid size has to be above 16. With g = 32
    // the cover is 16 and that filling is 8 high.
    const float roof = 8, cover = g / 2;
    MeshData lining;
    for (float side : {-1.0f, 1.0f}) {
        const float x0 = side * kWallGap, x1 = side * (kWallGap + 1.5f);
        SweepGeometry::Profile(lining, rings, {{x0, 0}, {x1, 0}, {x1, roof}, {x0, roof}}, side,
                               [](int span) { return span % 2 ? P::Wall : P::WallShade; });
    }
    for (size_t i = 0; i + 1 < rings.size(); ++i) {
        const SweepRing& a = rings[i];
        const SweepRing& b = rings[i + 1];
        const float wa = a.Width / 2 + kWallGap + 1.5f, wb = b.Width / 2 + kWallGap + 1.5f;
        // Runs from right to left, the reverse of the road, so that the ceiling faces down. The
        // lamps below are wound the same way.
        SweepGeometry::Quad(lining, SweepGeometry::At(a, wa, roof), SweepGeometry::At(b, wb, roof),
                            SweepGeometry::At(b, -wb, roof), SweepGeometry::At(a, -wa, roof),
                            P::ConcreteDark);
    }
    MeshChild(tunnel, "tunnel_lining", lining);
    // Cars take the tunnel's light from the mouth inwards; the blend outside eases them in.
    lining.RecalculateBounds();
    auto& volume = tunnel.AddComponent<TunnelLightingVolume>();
    // The box is the lining's extent along the piece's axes, so in a corner it also takes in the
    // space inside and outside the arc.
    volume.Center = lining.Bounds.center;
    volume.Size = lining.Bounds.Size();
    MeshData lamps;
    // Every second span gets a lamp, which leaves dark stretches of equal span count between them.
    // They hang 0.05 below the ceiling to keep clear of it.
    for (size_t i = 0; i + 1 < rings.size(); i += 2) {
        const SweepRing& a = rings[i];
        const SweepRing& b = rings[i + 1];
        SweepGeometry::Quad(
            lamps, SweepGeometry::At(a, 0.6f, roof - 0.05f), SweepGeometry::At(b, 0.6f, roof - 0.05f),
            SweepGeometry::At(b, -0.6f, roof - 0.05f), SweepGeometry::At(a, -0.6f, roof - 0.05f), P::Lamp);
    }
    // Lamps shine by themselves: their name keeps them out of the tunnel's ambient light.
    MeshChild(tunnel, "tunnel_trenchlighting", lamps, TrackMesh::Surfaces::Emissive, 2.5f);
    const float hx = g * static_cast<float>(d.SizeX) / 2, hz = g * static_cast<float>(d.SizeZ) / 2;
    MeshData top;
    SweepGeometry::Quad(top, {-hx, cover, -hz}, {-hx, cover, hz}, {hx, cover, hz}, {hx, cover, -hz},
                        P::Grass);
    MeshChild(tunnel, "grass_cover", top);
    auto portal = [&](const char* name, const SweepRing& r, float facing) {
        MeshData m;
        // Uses the world's up and not the ring's, so the portal does not lean with a banked road.
        const Engine::Matrix4x4 frame =
            Engine::Matrix4x4::Translate(r.Position) *
            Engine::Matrix4x4::Rotate(Engine::Quaternion::LookRotation(r.Forward, Vector3::Up()));
        // The side blocks fill from here to the footprint's edge, so half the footprint must be
        // wider than this opening. For a width of 16 and one cell of 32 the opening ends at 9.7,
        // and each block is 6.3 wide, centred at 12.85.
        const float open = r.Width / 2 + kWallGap + 1.5f;
        const float span = g * static_cast<float>(d.SizeX);
        SweepGeometry::Box(m, frame * Engine::Matrix4x4::Translate({0, (roof + cover) / 2, facing * 0.6f}),
                           {span, cover - roof, 1.2f}, P::Concrete);
        for (float side : {-1.0f, 1.0f})
            SweepGeometry::Box(m,
                               frame * Engine::Matrix4x4::Translate(
                                           {side * (open + span / 2) / 2, cover / 2, facing * 0.6f}),
                               {span / 2 - open, cover, 1.2f}, P::Concrete);
        SweepGeometry::Box(m, frame * Engine::Matrix4x4::Translate({0, roof + 0.6f, facing * 1.3f}),
                           {2 * open, 1.2f, 0.3f}, P::WallLine);
        MeshChild(tunnel, name, m);
    };
    // The last argument shifts the portal into the piece: forwards from the entry, backwards from
    // the exit. Neither reaches over the border into a neighbour.
    portal("tunnel_entry", rings.front(), 1);
    portal("tunnel_exit", rings.back(), -1);
}

void AddGameplay(SceneObject& root, const SegmentDescription& d, const Engine::Spline& spline) {
    // Pieces without a pad, zone, gate or event get no gameplay object at all, so code that looks
    // for one must allow for its absence.
    if (d.Play == Play::None && d.Events.empty()) return;
    SceneObject& gameplay = Child(root, "gameplay");
    for (const std::string& event : d.Events)
        Trigger(gameplay, event, "RaceEvent", spline, 0.5, 3, d.Width);
    const float w = d.Width;
    if (d.Play == Play::BoostSmall || d.Play == Play::BoostMedium || d.Play == Play::BoostLarge) {
        // Sets how much road the pad covers, 0.06 of the spline for each step. Paint chooses its
        // own number of stripes from the resulting length.
        const int rows = d.Play == Play::BoostSmall ? 1 : d.Play == Play::BoostMedium ? 2 : 3;
        const char* tag = d.Play == Play::BoostSmall    ? "SpeedBoostLow"
                          : d.Play == Play::BoostMedium ? "SpeedBoostMed"
                                                        : "SpeedBoostHigh";
        SceneObject& pad = Child(gameplay, "default_boost");
        MeshData paint = Paint(
            spline, 0.4, 0.4 + 0.06 * rows, w * 0.25f,
            [](int r, int) { return r % 2 ? P::Boost : P::BoostHot; }, 1);
        MeshChild(pad, "boost_pad", paint, TrackMesh::Surfaces::Emissive, 1.6f);
        // Centred on the paint and as wide as it: a large pad is painted from 0.4 to 0.58 and its
        // trigger sits at 0.49. Moving the paint means moving this too.
        Trigger(pad, "boost_trigger", tag, spline, 0.4 + 0.03 * rows, 4, w * 0.5f);
    } else if (d.Play == Play::DriftZone) {
        SceneObject& zone = Child(gameplay, "default_drift_zone");
        // The trigger below sits at 0.04, the middle of this paint. The end mark repeats the
        // pattern with the colours swapped, which also swaps the tint that AddMesh takes from the
        // first quad.
        MeshData paint = Paint(
            spline, 0.02, 0.06, w / 2 - kKerb, [](int, int c) { return c % 2 ? P::Drift : P::Line; }, 8);
        MeshChild(zone, "drift_start_paint", paint, TrackMesh::Surfaces::Emissive, 1.2f);
        SceneObject& start = Trigger(zone, "drift_zone_start", "DriftZoneStart", spline, 0.04, 3, w);
        start.AddComponent<ChargedGateRef>();
        // A zone ends where its road does, so a car that leaves it without a gate ahead is scored
        // there and not at some later gate.
        MeshData endPaint = Paint(
            spline, 0.94, 0.98, w / 2 - kKerb, [](int, int c) { return c % 2 ? P::Line : P::Drift; }, 8);
        MeshChild(zone, "drift_end_paint", endPaint, TrackMesh::Surfaces::Emissive, 1.2f);
        Trigger(zone, "drift_zone_end", "DriftZoneEnd", spline, 0.96, 3, w);
    } else if (d.Play == Play::DriftGate) {
        SceneObject& gate = Child(gameplay, "default_drift_gate");
        // Arch, chevrons and trigger share the fraction 0.85, the middle of the paint from 0.8 to
        // 0.9, so the car is charged where it passes under the beam.
        SceneObject& arch = MeshChild(gate, "gate_arch", Gantry(spline.Evaluate(0.85), w, P::Drift));
        ChevronBand(arch, spline.Evaluate(0.85), w);
        MeshData paint = Paint(
            spline, 0.8, 0.9, w / 2 - kKerb, [](int r, int) { return r % 2 ? P::Drift : P::Boost; }, 1);
        MeshChild(gate, "gate_paint", paint, TrackMesh::Surfaces::Emissive, 1.4f);
        SceneObject& trigger = Trigger(gate, "drift_gate_trigger", "SpeedBoostCharged", spline, 0.85, 3, w);
        auto& charged = trigger.AddComponent<ChargedGate>();
        // These values are the same for every gate; the description has no fields for them.
        charged.ChargeType = ChargedGate::ChargeTypes::ChargeTime;
        charged.MaxChargeValue = 3;
        charged.MinChargeBoostKPH = 10;
        charged.FullChargeBoostKPH = 45;
    }
}

void AddAmbient(SceneObject& root, const SegmentDescription& d, const Engine::Spline& spline) {
    // Created even when the list is empty. A name that matches none of the cases below is passed
    // over without an error.
    SceneObject& dressing = Child(root, "dressing");
    for (const std::string& name : d.Dressing) {
        if (name.starts_with("standard_arrow")) {
            // Arrows stand on the outside of the turn, facing the driver as the corner opens.
            const bool left = name.ends_with("_left");
            const float side = left ? 1.0f : -1.0f;
            ChevronBoard(dressing, name, spline.Evaluate(0.5), side, 3);
        } else if (name == "rocks") {
            // Three cones from the right edge outwards at 6, 9 and 12 units, each 4 units further
            // along the road. The offsets are fixed, so every build gives the same rocks.
            MeshData m;
            const Engine::SplineSample s = spline.Evaluate(0.3);
            for (int i = 0; i < 3; ++i)
                SweepGeometry::Cone(m,
                                    s.Position +
                                        s.Right * (s.Width / 2 + 6.0f + 3.0f * static_cast<float>(i)) +
                                        s.Direction * (4.0f * static_cast<float>(i)) + Vector3(0, -0.2f, 0),
                                    1.6f + 0.5f * static_cast<float>(i), 1.8f, 5, P::ConcreteDark,
                                    0.4f * static_cast<float>(i));
            MeshChild(dressing, name, m);
        } else if (name == "banner") {
            MeshChild(dressing, name, Gantry(spline.Evaluate(0.5), d.Width, P::WallLine));
        }
    }
}

} // namespace

// The root's components come first, then the geometry swept from the spline, then what depends on
// the tags and flags. The parent's transform plays no part, since everything is built in the
// piece's own space.
SceneObject& SegmentFactory::BuildSegment(const SegmentDescription& d, float g, SceneObject& parent) {
    SceneObject& root = SceneObject::Create(d.Id, &parent);
    auto& segment = root.AddComponent<TrackSegment>();
    segment.SizeX = d.SizeX;
    // A corner takes its depth from SizeX, so a SizeZ given for it is not passed on to the
    // segment.
    segment.SizeZ = d.Shape == Shapes::Corner ? d.SizeX : d.SizeZ;
    segment.Height = d.Height;
    segment.IsStartLine = d.IsStartLine;
    segment.IsFinishLine = d.IsFinishLine;
    segment.IsGap = d.Shape == Shapes::Gap;
    segment.IsVisualGap = d.IsVisualGap;
    segment.Tags = d.Tags;
    auto& splineComponent = root.AddComponent<SplineComponent>();
    splineComponent.Space = SplineComponent::Spaces::Local;
    splineComponent.Spline = MakeSpline(d, g);
    // Points at the component on this same object, so the spline component must not be removed
    // while the segment is in use.
    segment.NavigationSplineSegment = &splineComponent;
    const Engine::Spline& spline = splineComponent.Spline;
    // A gap ends here with its data and spline only. Collision, gameplay and dressing listed for
    // it are not built.
    if (segment.IsGap) return root;

    const int layer = TrackLayer();
    const bool corner = d.Shape == Shapes::Corner;
    // Sampled once and shared. Separate samplings for the road, walls and collision would put
    // their edges in different places on a curve.
    const std::vector<SweepRing> rings = SweepGeometry::Rings(spline, corner ? 3.0f : 4.0f);
    SceneObject& road = Child(root, "road");
    // The layer goes on the object that also holds the collision source; the siblings built below
    // are not given it.
    road.Layer = layer;
    AddMesh(road, RoadMesh(rings, false), TrackMesh::Surfaces::Lit, 0.25f);
    AddCollision(road, rings, true);
    SceneObject& walls = Child(root, "walls");
    AddMesh(walls, WallMesh(rings), TrackMesh::Surfaces::Lit, 0.3f);
    MeshChild(walls, "wall_lines", WallLineMesh(rings), TrackMesh::Surfaces::Emissive, 1.4f);

    SceneObject& ground = Child(root, "ground");
    AddGroundDressing(ground, d, g);
    AddSupports(Child(root, "elevated"), spline);
    // A kicker or a landing on the ground still lifts its far end off it: a pylon holds that end up.
    if (HasTag(d, "ramp")) AddSupports(ground, spline, 0.88);
    if (HasTag(d, "landing")) AddSupports(ground, spline, 0.12);
    AddTrenchDressing(Child(root, "trench"), rings, d, g);
    AddTunnelDressing(Child(root, "tunnel"), rings, d, g);

    if (d.IsStartLine) {
        AddStartGrid(root, spline, d.Width, d.GridSlots);
        AddBackWall(root, rings);
        MeshChild(root, "start_line",
                  Paint(
                      spline, 0.66, 0.7, d.Width / 2 - kKerb, [](int, int) { return P::Line; }, 1));
        MeshChild(root, "start_gantry", Gantry(spline.Evaluate(0.68), d.Width, P::KerbRed));
    }
    if (d.IsFinishLine) {
        MeshChild(root, "finish_line",
                  Paint(
                      spline, 0.48, 0.54, d.Width / 2 - kKerb,
                      [](int r, int c) { return (r + c) % 2 ? P::SignDark : P::Line; }, 10));
        MeshChild(root, "finish_gantry", Gantry(spline.Evaluate(0.51), d.Width, P::Line));
        // Tall enough that a car still in the air off a jump before the line crosses it: a car
        // flying over a low box would miss the finish and fall beyond the end of the road.
        Trigger(root, "finish_trigger", "FinishLine", spline, 0.51, 2, d.Width + 2 * kWallGap, 40);
    }
    if (d.Tags.end() != std::find(d.Tags.begin(), d.Tags.end(), "ramp")) {
        MeshChild(root, "jump_lines",
                  Paint(
                      spline, 0.85, 0.97, d.Width / 2 - kKerb,
                      [](int r, int c) { return (r + c) % 2 ? P::SignDark : P::Sign; }, 6));
    }
    if (d.Tags.end() != std::find(d.Tags.begin(), d.Tags.end(), "landing")) {
        MeshChild(root, "landing_lines",
                  Paint(
                      spline, 0.03, 0.15, d.Width / 2 - kKerb,
                      [](int r, int c) { return (r + c) % 2 ? P::SignDark : P::Sign; }, 6));
    }
    // Only level, unbanked straights carry the corner warnings. Both kinds are built here for both
    // directions, four boards in all, so a layout's choice among them has to be made later.
    if (!corner && d.Shape == Shapes::Straight && d.RiseCells == 0 && d.BankIn == 0 && d.BankOut == 0) {
        for (const char* kind : {"corner_warning_single", "corner_warning_multiple"}) {
            SceneObject& warning = Child(root, kind);
            const int count = std::string_view(kind).ends_with("multiple") ? 2 : 1;
            const Engine::SplineSample s = spline.Evaluate(0.85);
            // A left turn is announced on the right-hand wall, the outside of the coming bend, and
            // a right turn on the left-hand one, as with the arrows in AddAmbient.
            ChevronBoard(warning, "dress_corner_warning_left", s, 1, count);
            ChevronBoard(warning, "dress_corner_warning_right", s, -1, count);
        }
    }
    AddGameplay(root, d, spline);
    AddAmbient(root, d, spline);
    return root;
}

TrackSegmentLibrary& SegmentFactory::BuildLibrary(const std::vector<SegmentDescription>& descriptions,
                                                  float gridSize, const std::string& name) {
    // Held for the whole build: the scope ends only when this function returns, after the last
    // piece is made.
    Engine::EditMode::Scope edit;
    SceneObject& root = SceneObject::Create(name);
    auto& library = root.AddComponent<TrackSegmentLibrary>();
    library.GridSize = gridSize;
    // Pieces become children of the library in the order of the list. Ids are not checked, so two
    // equal ones give two pieces of the same name, and an empty list gives a library without
    // pieces.
    for (const SegmentDescription& d : descriptions)
        BuildSegment(d, gridSize, root);
    return library;
}

} // namespace Tandor
