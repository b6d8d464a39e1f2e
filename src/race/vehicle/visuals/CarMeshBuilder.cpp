/*
 * Generates the car's geometry in code from the few measurements in a CarShape. The body is made
 * by cutting the shape at many places along z, turning each cut into an outline and joining
 * neighbouring outlines with flat faces; the cabin, lamps, exhausts and wheels are added from
 * simple polygons. Most faces go through Face, which settles the winding from a point known to lie
 * inside, so callers may list corners in either direction. The functions share no state, and each
 * returns a finished mesh with its bounds computed. Stations must run from tail to nose, with z
 * rising.
 */
#include "race/vehicle/visuals/CarMeshBuilder.h"

#include "engine/core/Mathf.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>

namespace Tandor {

using Engine::Color;
using Engine::MeshData;
using Engine::Vector2;
using Engine::Vector3;

// The stations run from the tail at z -2.25 to the nose at 2.28. They lie closer together at both
// ends, where the shape changes fastest. All other measurements keep their defaults.
CarShape CarShape::MuscleCar() {
    CarShape shape;
    shape.Stations = {{-2.25f, 0.80f, 0.86f}, {-2.16f, 0.93f, 0.9f}, {-1.7f, 0.97f, 0.93f},
                      {-0.4f, 0.99f, 0.93f},  {0.6f, 0.98f, 0.93f},  {1.7f, 0.92f, 0.92f},
                      {2.15f, 0.84f, 0.88f},  {2.28f, 0.72f, 0.84f}};
    return shape;
}

// A Stations list filled in through this table must already be in rising z order: the code below
// searches it in sequence and takes its first and last entries as tail and nose.
void CarShape::Describe(Engine::FieldTable<CarShape>& fields) {
    fields.Add("Stations", &CarShape::Stations);
    fields.Add("Floor", &CarShape::Floor);
    fields.Add("Belt", &CarShape::Belt);
    fields.Add("Crown", &CarShape::Crown);
    fields.Add("CabinRear", &CarShape::CabinRear);
    fields.Add("CabinFront", &CarShape::CabinFront);
    fields.Add("RoofRear", &CarShape::RoofRear);
    fields.Add("RoofFront", &CarShape::RoofFront);
    fields.Add("RoofHeight", &CarShape::RoofHeight);
    fields.Add("CabinHalfWidth", &CarShape::CabinHalfWidth);
    fields.Add("RoofHalfWidth", &CarShape::RoofHalfWidth);
    fields.Add("AxleFront", &CarShape::AxleFront);
    fields.Add("AxleRear", &CarShape::AxleRear);
    fields.Add("WheelCenterHeight", &CarShape::WheelCenterHeight);
    fields.Add("ArchRadius", &CarShape::ArchRadius);
    fields.Add("WheelRadius", &CarShape::WheelRadius);
    fields.Add("WheelWidth", &CarShape::WheelWidth);
    fields.Add("TrackHalfWidth", &CarShape::TrackHalfWidth);
}

namespace CarMeshBuilder {

namespace {

constexpr float kPi = 3.14159265f;

/// A flat convex polygon, wound so that its front faces away from `inside`.
void Face(MeshData& mesh, int subMesh, std::initializer_list<Vector3> points, Vector3 inside,
          Color color = Color::White()) {
    // A copy, because the order of the points may have to be reversed.
    std::vector<Vector3> p(points);
    if (p.size() < 3) return;
    Vector3 centre;
    for (Vector3 v : p)
        centre += v;
    centre = centre / static_cast<float>(p.size());
    Vector3 normal;
    // Takes the normal from the first triangle of the fan that has any area. If two neighbouring
    // corners coincide, the first cross product is zero and the next triangle is tried, so a quad
    // that has shrunk to a triangle still gets drawn.
    for (size_t k = 1; k + 1 < p.size() && normal.SqrMagnitude() == 0; ++k)
        normal = Vector3::Cross(p[k] - p[0], p[k + 1] - p[0]).Normalized();
    if (normal.SqrMagnitude() == 0) return; // degenerate: nothing to see
    // For a face at x = 1 with `inside` at the origin, a normal along -x gives a dot product of
    // -1, so points and normal are both flipped. If `inside` lies in the face's own plane the
    // product is 0 and the given order stays, so callers must pick a point clearly off the plane.
    if (Vector3::Dot(normal, centre - inside) < 0) {
        std::reverse(p.begin(), p.end());
        normal = -normal;
    }
    // Read before the new vertices are added, so it is the index of the first of them. Each face
    // gets its own vertices, which keeps the edges between faces hard.
    const uint32_t first = static_cast<uint32_t>(mesh.VertexCount());
    for (Vector3 v : p)
        mesh.AddVertex(v, normal, Vector2(0, 0), color);
    // A fan from the first point: a quad gives triangles 0-1-2 and 0-2-3. This is why the polygon
    // has to be convex.
    for (uint32_t k = 1; k + 1 < p.size(); ++k)
        mesh.AddTriangle(subMesh, first, first + k, first + k + 1);
}

// One cut across the body at a given z. SampleStations fills it by position, so the order of the
// members matters.
struct Section {
    float Z, Bottom, Deck, HalfWidth;
};

/// Deck height and width between the description's stations, straight lines between them.
Section SampleStations(const CarShape& shape, float z) {
    // Needs at least one station. A z before the first station or past the last one gets that
    // station's values.
    const auto& s = shape.Stations;
    Section out{z, shape.Floor, s.front().Deck, s.front().HalfWidth};
    for (size_t k = 0; k + 1 < s.size(); ++k) {
        // Stops at the first stretch whose far end is not behind z. With stations at -0.4 and 0.6,
        // z = 0.1 falls between them with t = 0.5, halfway.
        if (z > s[k + 1].Z) continue;
        const float span = s[k + 1].Z - s[k].Z;
        // Two stations at the same z would divide by zero; t = 0 then takes the first of them.
        const float t = span > 0 ? Engine::Mathf::Clamp01((z - s[k].Z) / span) : 0;
        out.Deck = Engine::Mathf::Lerp(s[k].Deck, s[k + 1].Deck, t);
        out.HalfWidth = Engine::Mathf::Lerp(s[k].HalfWidth, s[k + 1].HalfWidth, t);
        return out;
    }
    out.Deck = s.back().Deck;
    out.HalfWidth = s.back().HalfWidth;
    return out;
}

/// The body's lower edge: the floor, or the arch where a wheel sits, kept under the belt.
float BottomAt(const CarShape& shape, float z) {
    float bottom = shape.Floor;
    for (float axle : {shape.AxleFront, shape.AxleRear}) {
        const float d = std::fabs(z - axle);
        // The arch is a half circle around the wheel centre. Right at the axle the edge rises by
        // the full radius, at 0.6 of the radius away by 0.8 of it, and beyond the radius the floor
        // applies.
        if (d < shape.ArchRadius)
            bottom = std::max(bottom, shape.WheelCenterHeight +
                                          std::sqrt(shape.ArchRadius * shape.ArchRadius - d * d));
    }
    // Leaves at least 0.05 of side panel below the belt. A taller arch would otherwise push the
    // lower edge through the belt line and turn that strip inside out.
    return std::min(bottom, shape.Belt - 0.05f);
}

// Collects the z of every station plus nine cuts per arch. The cosine spacing runs from one radius
// behind the axle (k = 0) through the axle (k = 4) to one radius ahead (k = 8), and places the
// cuts closer together at the ends, where the arch is steepest.
std::vector<Section> Sections(const CarShape& shape) {
    std::vector<float> zs;
    for (const CarShape::Station& s : shape.Stations)
        zs.push_back(s.Z);
    // Enough cuts through each arch that its curve reads as round.
    for (float axle : {shape.AxleFront, shape.AxleRear})
        for (int k = 0; k <= 8; ++k)
            zs.push_back(axle - shape.ArchRadius * std::cos(kPi * static_cast<float>(k) / 8.0f));
    // The sort has to come first, since unique compares neighbours.
    std::sort(zs.begin(), zs.end());
    // Drops cuts that would leave sliver faces. Each value is compared with the last one kept: of
    // 1.000, 1.006 and 1.012 the middle one goes and the third stays.
    zs.erase(std::unique(zs.begin(), zs.end(), [](float a, float b) { return std::fabs(a - b) < 0.01f; }),
             zs.end());
    const float first = shape.Stations.front().Z, last = shape.Stations.back().Z;
    std::vector<Section> out;
    for (float z : zs) {
        // An arch may reach past the tail or nose; cuts out there have no body to belong to.
        if (z < first || z > last) continue;
        Section s = SampleStations(shape, z);
        s.Bottom = BottomAt(shape, z);
        out.push_back(s);
    }
    return out;
}

/// The right half of a cut, bottom to centre line; the left half mirrors it.
std::array<Vector3, 5> Outline(const CarShape& shape, const Section& s) {
    // The stripe is 0.2 to each side of the centre, but at most 30 percent of the half width: a
    // half width of 0.5 gives 0.15.
    const float stripe = std::min(0.2f, s.HalfWidth * 0.3f);
    // Body relies on these indices: 0 is the lower edge, 1 the belt, 2 the edge of the deck, 3 the
    // edge of the stripe and 4 the centre line. Point 4 has x = 0, so the two halves meet there
    // without a gap.
    return {Vector3(s.HalfWidth * 0.95f, s.Bottom, s.Z), Vector3(s.HalfWidth, shape.Belt, s.Z),
            Vector3(s.HalfWidth * 0.88f, s.Deck, s.Z), Vector3(stripe, s.Deck + shape.Crown * 0.9f, s.Z),
            Vector3(0, s.Deck + shape.Crown, s.Z)};
}

// Mirroring reverses the winding of a face; Face puts that right from its inside point.
Vector3 Mirror(Vector3 v) {
    return {-v.x, v.y, v.z};
}

void Tube(MeshData& mesh, int subMesh, Vector3 centre, float radius, float length, int sides) {
    // Along z, open at the back so the dark inside shows.
    for (int k = 0; k < sides; ++k) {
        const float a0 = 2 * kPi * static_cast<float>(k) / static_cast<float>(sides);
        const float a1 = 2 * kPi * static_cast<float>(k + 1) / static_cast<float>(sides);
        const Vector3 r0(std::cos(a0) * radius, std::sin(a0) * radius, 0);
        const Vector3 r1(std::cos(a1) * radius, std::sin(a1) * radius, 0);
        // There are no end caps. Each wall quad passes a point on the opposite side of the axis as
        // its inside, so the walls face outwards.
        const Vector3 back(0, 0, -length * 0.5f), front(0, 0, length * 0.5f);
        Face(mesh, subMesh,
             {centre + r0 + back, centre + r1 + back, centre + r1 + front, centre + r0 + front},
             centre + (r0 + r1) * -0.5f);
    }
}

} // namespace

MeshData Body(const CarShape& shape) {
    MeshData mesh;
    if (shape.Stations.size() < 2) return mesh;
    const std::vector<Section> cuts = Sections(shape);
    // Strips whose middle lies beyond these limits get trim on their lowest band. With stations
    // from -2.25 to 2.28 the limits are -2.11 and 2.12.
    const float bumperRear = shape.Stations.front().Z + 0.14f;
    const float bumperFront = shape.Stations.back().Z - 0.16f;
    for (size_t k = 0; k + 1 < cuts.size(); ++k) {
        const auto a = Outline(shape, cuts[k]);
        const auto b = Outline(shape, cuts[k + 1]);
        const float midZ = (cuts[k].Z + cuts[k + 1].Z) * 0.5f;
        // A point on the centre line, below the belt and level with the strip, from which the side
        // and top faces look outwards.
        const Vector3 inside(0, shape.Belt * 0.7f, midZ);
        const bool bumper = midZ < bumperRear || midZ > bumperFront;
        for (int side = 0; side < 2; ++side) {
            auto at = [&](const std::array<Vector3, 5>& o, int i) { return side ? Mirror(o[i]) : o[i]; };
            // The four bands of one side, from the bottom up: lower side, upper side, deck and
            // stripe. Neighbouring outlines have matching indices, so each band is one quad.
            Face(mesh, bumper ? BodyTrim : BodyPaint, {at(a, 0), at(a, 1), at(b, 1), at(b, 0)}, inside);
            Face(mesh, BodyPaint, {at(a, 1), at(a, 2), at(b, 2), at(b, 1)}, inside);
            Face(mesh, BodyPaint, {at(a, 2), at(a, 3), at(b, 3), at(b, 2)}, inside);
            Face(mesh, BodyStripe, {at(a, 3), at(a, 4), at(b, 4), at(b, 3)}, inside);
        }
        // The underside, which shows as the dark inside of each arch.
        Face(mesh, BodyTrim, {a[0], Mirror(a[0]), Mirror(b[0]), b[0]}, Vector3(0, shape.Belt, midZ));
    }
    // Tail and nose: painted caps with a bumper across the bottom and a dark panel for the lamps
    // (the grille at the nose).
    for (const Section* end : {&cuts.front(), &cuts.back()}) {
        // The cap reuses the outline of the outermost cut, so it meets the body's edge exactly.
        const auto o = Outline(shape, *end);
        const float outward = end == &cuts.front() ? -1.0f : 1.0f;
        // One unit towards the middle of the car, so that the cap faces away from it at either
        // end.
        const Vector3 inside(0, shape.Belt * 0.7f, end->Z - outward);
        const Vector3 centre(0, (end->Bottom + end->Deck) * 0.5f, end->Z);
        // Closes the end with triangles from its centre to each pair of neighbouring outline
        // points, on both halves. The triangle after the loop fills the gap along the bottom.
        for (int i = 0; i < 4; ++i) {
            Face(mesh, BodyPaint, {centre, o[i], o[i + 1]}, inside);
            Face(mesh, BodyPaint, {centre, Mirror(o[i]), Mirror(o[i + 1])}, inside);
        }
        Face(mesh, BodyPaint, {centre, o[0], Mirror(o[0])}, inside);
        // The bumper is a box slightly wider than the body, standing out by 0.05 and reaching 0.12
        // inwards: at a nose of 2.28 it spans z 2.16 to 2.33. The face towards the car is left out
        // because it is buried in the body.
        const float w = end->HalfWidth * 1.01f, z = end->Z + outward * 0.05f, back = end->Z - outward * 0.12f;
        const float low = shape.Floor - 0.03f, high = shape.Floor + 0.15f;
        const Vector3 box(0, (low + high) * 0.5f, (z + back) * 0.5f);
        Face(mesh, BodyTrim,
             {Vector3(-w, low, z), Vector3(w, low, z), Vector3(w, high, z), Vector3(-w, high, z)}, box);
        Face(mesh, BodyTrim,
             {Vector3(-w, high, z), Vector3(w, high, z), Vector3(w, high, back), Vector3(-w, high, back)},
             box);
        Face(mesh, BodyTrim,
             {Vector3(-w, low, z), Vector3(w, low, z), Vector3(w, low, back), Vector3(-w, low, back)}, box);
        for (float sx : {-w, w})
            Face(mesh, BodyTrim,
                 {Vector3(sx, low, z), Vector3(sx, high, z), Vector3(sx, high, back), Vector3(sx, low, back)},
                 box);
        // Just clear of the painted cap so the two do not flicker. The lamps use 0.014, which puts
        // them in front of this panel; keep that order when changing either number.
        const float pz = end->Z + outward * 0.006f;
        // At the tail the panel hangs below the deck; at the nose it starts 0.02 above the top of
        // the bumper.
        const float panelLow = outward < 0 ? end->Deck - 0.2f : shape.Floor + 0.17f;
        const float panelHigh = outward < 0 ? end->Deck - 0.01f : end->Deck - 0.05f;
        const float pw = end->HalfWidth * (outward < 0 ? 0.92f : 0.86f);
        Face(mesh, BodyTrim,
             {Vector3(-pw, panelLow, pz), Vector3(pw, panelLow, pz), Vector3(pw, panelHigh, pz),
              Vector3(-pw, panelHigh, pz)},
             inside);
    }

    // Cabin: a fastback glasshouse with a painted roof and pillars.
    const float rearDeck = SampleStations(shape, shape.CabinRear).Deck + shape.Crown * 0.5f;
    const float frontDeck = SampleStations(shape, shape.CabinFront).Deck + shape.Crown * 0.5f;
    const float cw = shape.CabinHalfWidth, rw = shape.RoofHalfWidth;
    // Corners on the right side: br and bf at the base, tr and tf at the roof, each rear and
    // front. Mirror supplies the left side.
    const Vector3 br(cw, rearDeck, shape.CabinRear), bf(cw, frontDeck, shape.CabinFront);
    const Vector3 tr(rw, shape.RoofHeight, shape.RoofRear), tf(rw, shape.RoofHeight, shape.RoofFront);
    const Vector3 cabinInside(0, (rearDeck + shape.RoofHeight) * 0.5f,
                              (shape.CabinRear + shape.CabinFront) * 0.5f);
    // Shrinks a quad towards its centre, so the painted face behind shows around it as a frame:
    // 0.82 leaves each corner at 82 percent of its distance. It must be given exactly four points,
    // since both the average and the result array assume that.
    auto inset = [](std::initializer_list<Vector3> quad, float keep) {
        Vector3 c;
        for (Vector3 v : quad)
            c += v;
        c = c * 0.25f;
        std::array<Vector3, 4> out;
        int i = 0;
        for (Vector3 v : quad)
            out[i++] = c + (v - c) * keep;
        return out;
    };
    Face(mesh, BodyPaint, {tr, tf, Mirror(tf), Mirror(tr)}, cabinInside);
    for (int side = 0; side < 2; ++side) {
        auto m = [&](Vector3 v) { return side ? Mirror(v) : v; };
        // Moves the side glass outwards by a hair; in the same plane as the painted face it would
        // flicker.
        const Vector3 lift(side ? -0.004f : 0.004f, 0, 0);
        Face(mesh, BodyPaint, {m(br), m(bf), m(tf), m(tr)}, cabinInside);
        auto g = inset({m(br), m(bf), m(tf), m(tr)}, 0.82f);
        Face(mesh, BodyGlass, {g[0] + lift, g[1] + lift, g[2] + lift, g[3] + lift}, cabinInside);
    }
    // Windscreen and rear screen inside thin painted frames.
    Face(mesh, BodyPaint, {bf, Mirror(bf), Mirror(tf), tf}, cabinInside);
    Face(mesh, BodyPaint, {br, Mirror(br), Mirror(tr), tr}, cabinInside);
    for (auto quad :
         {inset({bf, Mirror(bf), Mirror(tf), tf}, 0.9f), inset({br, Mirror(br), Mirror(tr), tr}, 0.88f)}) {
        // The screens slope, so their glass is lifted along the face's own normal, which is first
        // turned to point away from the cabin.
        Vector3 n = Vector3::Cross(quad[1] - quad[0], quad[2] - quad[0]).Normalized();
        const Vector3 c = (quad[0] + quad[2]) * 0.5f;
        if (Vector3::Dot(n, c - cabinInside) < 0) n = -n;
        const Vector3 lift = n * 0.004f;
        Face(mesh, BodyGlass, {quad[0] + lift, quad[1] + lift, quad[2] + lift, quad[3] + lift}, cabinInside);
    }
    mesh.RecalculateBounds();
    return mesh;
}

MeshData TailLights(const CarShape& shape) {
    MeshData mesh;
    if (shape.Stations.empty()) return mesh;
    const CarShape::Station& rear = shape.Stations.front();
    // In front of the dark tail panel, which stands out by 0.006. The brake halo in CarBody starts
    // from these same positions.
    const float z = rear.Z - 0.014f;
    // The lamps run from 0.04 to 0.17 below the deck, inside the panel's 0.01 to 0.2.
    const float top = rear.Deck - 0.04f, bottom = top - 0.13f;
    const float outer = rear.HalfWidth * 0.86f, inner = 0.14f;
    for (float side : {-1.0f, 1.0f})
        Face(mesh, 0,
             {Vector3(side * inner, bottom, z), Vector3(side * outer, bottom, z),
              Vector3(side * outer, top, z), Vector3(side * inner, top, z)},
             Vector3(0, top, z + 1));
    mesh.RecalculateBounds();
    return mesh;
}

MeshData HeadLights(const CarShape& shape) {
    MeshData mesh;
    if (shape.Stations.empty()) return mesh;
    const CarShape::Station& nose = shape.Stations.back();
    const float z = nose.Z + 0.014f;
    // Halfway between the lower and upper edge of the dark nose panel that Body builds.
    const float y = (shape.Floor + 0.17f + nose.Deck - 0.05f) * 0.5f;
    const float radius = 0.1f;
    for (float side : {-1.0f, 1.0f}) {
        // Two round lamps on each side, at 60 and 36 percent of the half width, each a disc of
        // eight triangles.
        for (float x : {0.6f, 0.36f}) {
            const Vector3 c(side * nose.HalfWidth * x, y, z);
            for (int k = 0; k < 8; ++k) {
                const float a0 = 2 * kPi * static_cast<float>(k) / 8,
                            a1 = 2 * kPi * static_cast<float>(k + 1) / 8;
                Face(mesh, 0,
                     {c, c + Vector3(std::cos(a0), std::sin(a0), 0) * radius,
                      c + Vector3(std::cos(a1), std::sin(a1), 0) * radius},
                     c - Vector3(0, 0, 1));
            }
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

MeshData ExhaustTips(const CarShape& shape) {
    MeshData mesh;
    if (shape.Stations.empty()) return mesh;
    // The tube is 0.2 long and centred here, so it runs from 0.08 inside the tail to 0.12 behind
    // it.
    const float z = shape.Stations.front().Z - 0.02f;
    for (float side : {-1.0f, 1.0f})
        Tube(mesh, 0, Vector3(side * 0.45f, shape.Floor + 0.04f, z), 0.055f, 0.2f, 8);
    mesh.RecalculateBounds();
    return mesh;
}

MeshData ExhaustFlames(const CarShape& shape) {
    MeshData mesh;
    if (shape.Stations.empty()) return mesh;
    // This is the rear end of the exhaust tubes, so the flames start at their mouths. Moving or
    // lengthening the tips means changing this as well.
    const float z = shape.Stations.front().Z - 0.12f;
    // The colour runs from bright at the base to zero alpha at the tip, blended along each
    // triangle.
    const Color core(1.0f, 0.85f, 0.55f, 1.0f), tip(1.0f, 0.25f, 0.05f, 0.0f);
    for (float side : {-1.0f, 1.0f}) {
        const Vector3 base(side * 0.45f, shape.Floor + 0.04f, z);
        // Two cones, one inside the other: a short wide one (0.55 long, radius 0.085) and a long
        // thin one (0.9 long, radius 0.06).
        for (float length : {0.55f, 0.9f}) {
            const Vector3 end = base + Vector3(0, 0.02f, -length);
            const float radius = length > 0.6f ? 0.06f : 0.085f;
            for (int k = 0; k < 8; ++k) {
                const float a0 = 2 * kPi * static_cast<float>(k) / 8,
                            a1 = 2 * kPi * static_cast<float>(k + 1) / 8;
                const Vector3 r0(std::cos(a0) * radius, std::sin(a0) * radius, 0);
                const Vector3 r1(std::cos(a1) * radius, std::sin(a1) * radius, 0);
                const Vector3 n = ((r0 + r1) * 0.5f).Normalized();
                const uint32_t i = static_cast<uint32_t>(mesh.VertexCount());
                // Added directly and not through Face, because the base and the tip need different
                // colours and texture coordinates.
                mesh.AddVertex(base + r0, n, Vector2(0, 0), core);
                mesh.AddVertex(base + r1, n, Vector2(1, 0), core);
                mesh.AddVertex(end, n, Vector2(0.5f, 1), tip);
                // Flames are drawn from both sides, so the winding does not matter.
                mesh.AddTriangle(0, i, i + 1, i + 2);
            }
        }
    }
    mesh.RecalculateBounds();
    return mesh;
}

MeshData Wheel(const CarShape& shape, bool blurred) {
    MeshData mesh;
    constexpr int kSides = 14;
    // The wheel is built around the origin with its axle along x; CarBody places it through the
    // wheel's root object. Here w is half the width, so the sides lie at -w and w.
    const float r = shape.WheelRadius, w = shape.WheelWidth * 0.5f, rim = r * 0.66f;
    const Vector3 centre;
    for (int k = 0; k < kSides; ++k) {
        const float a0 = 2 * kPi * static_cast<float>(k) / kSides,
                    a1 = 2 * kPi * static_cast<float>(k + 1) / kSides;
        auto ring = [&](float radius, float x, float a) {
            return Vector3(x, std::sin(a) * radius, std::cos(a) * radius);
        };
        Face(mesh, 0, {ring(r, -w, a0), ring(r, w, a0), ring(r, w, a1), ring(r, -w, a1)}, centre);
        for (float x : {-w, w}) {
            // A point on the opposite side of the wheel, so that each side's faces look outwards.
            const Vector3 inside(-x, 0, 0);
            Face(mesh, 0, {ring(r, x, a0), ring(r * 0.97f, x, a1), ring(rim, x, a1), ring(rim, x, a0)},
                 inside);
            // Spokes: every other slice of the rim sits deep and dark, so they read as gaps.
            const bool gap = !blurred && (k % 2 == 1);
            // Measured from the middle of the wheel: spokes at 85 percent of the half width, gaps
            // at 55. The 14 slices give seven of each; the blurred wheel has no gaps and shows one
            // even disc.
            const float depth = x * (gap ? 0.55f : 0.85f);
            // Submesh 0 is the tyre material and 1 the rim, in the order CarBody lists them, so
            // the gaps take the dark tyre colour.
            Face(mesh, gap ? 0 : 1, {Vector3(depth, 0, 0), ring(rim, depth, a0), ring(rim, depth, a1)},
                 inside);
        }
    }
    // The hub cap stands out of the rim.
    for (float x : {-w, w})
        for (int k = 0; k < 6; ++k) {
            const float a0 = 2 * kPi * static_cast<float>(k) / 6,
                        a1 = 2 * kPi * static_cast<float>(k + 1) / 6;
            // At 90 percent of the half width, so the cap clears the spokes at 85.
            const Vector3 c(x * 0.9f, 0, 0);
            Face(mesh, 1,
                 {c, c + Vector3(0, std::sin(a0), std::cos(a0)) * (r * 0.16f),
                  c + Vector3(0, std::sin(a1), std::cos(a1)) * (r * 0.16f)},
                 Vector3(-x, 0, 0));
        }
    mesh.RecalculateBounds();
    return mesh;
}

MeshData ShadowBlob(float halfWidth, float halfLength) {
    MeshData mesh;
    constexpr int kSides = 20;
    const Vector3 up = Vector3::Up();
    // Vertex 0 is the centre, 1 to 20 the inner ring and 21 to 40 the outer one. Alpha falls from
    // 0.62 to 0.5 and then to 0, which makes the soft edge.
    mesh.AddVertex(Vector3(), up, Vector2(0.5f, 0.5f), Color(0, 0, 0, 0.62f));
    for (int ring = 0; ring < 2; ++ring) {
        const float scale = ring == 0 ? 0.75f : 1.0f;
        const float alpha = ring == 0 ? 0.5f : 0.0f;
        for (int k = 0; k < kSides; ++k) {
            const float a = 2 * kPi * static_cast<float>(k) / kSides;
            // A rounded box rather than an ellipse: the car's footprint is long and square.
            const float c = std::cos(a), s = std::sin(a);
            // The power pushes the corners out: at 45 degrees 0.71 becomes about 0.81, while the
            // ends of both axes stay put. It is taken of the absolute value and the sign put back,
            // since a negative number to the power 0.6 is not a number.
            const float x = std::copysign(std::pow(std::fabs(c), 0.6f), c) * halfWidth * scale;
            const float z = std::copysign(std::pow(std::fabs(s), 0.6f), s) * halfLength * scale;
            mesh.AddVertex(Vector3(x, 0, z), up, Vector2(0.5f, 0.5f), Color(0, 0, 0, alpha));
        }
    }
    // Front faces point up: cross(b − a, c − a) along +y.
    auto tri = [&](uint32_t a, uint32_t b, uint32_t c) {
        const Vector3 n =
            Vector3::Cross(mesh.Positions[b] - mesh.Positions[a], mesh.Positions[c] - mesh.Positions[a]);
        // Swaps two corners when the triangle would face down, so the blob is visible from above
        // whichever order the caller used.
        if (n.y >= 0)
            mesh.AddTriangle(0, a, b, c);
        else
            mesh.AddTriangle(0, a, c, b);
    };
    for (uint32_t k = 0; k < kSides; ++k) {
        // Wraps round at the end: for k = 19 the next index is 0, which closes the ring.
        const uint32_t n = (k + 1) % kSides;
        // Each slice is one triangle from the centre to the inner ring, then two that fill the
        // band out to the outer ring.
        tri(0, 1 + k, 1 + n);
        tri(1 + k, 1 + kSides + k, 1 + kSides + n);
        tri(1 + k, 1 + kSides + n, 1 + n);
    }
    mesh.RecalculateBounds();
    return mesh;
}

} // namespace CarMeshBuilder

} // namespace Tandor
