/*
 * Works out how a segment's road enters and leaves its footprint, and uses that to join, swap and
 * place segments. GetTransform samples the navigation spline at 0 for the entry and 1 for the
 * exit; Classify checks that point against the grid and the footprint's faces and hands the
 * remaining angles to ClassifyAngles. The swap tests and HasFeature build on these types and on
 * the local end frames. The cell queries and ApplyCellFlags read the object's world position
 * instead, so the segment must be placed first. All spline work has to come before BakeInTrack.
 */
#include "track/tools/TrackSegment.h"

#include "framework/MathUtils.h"

#include "track/tools/TrackChunkLibrary.h"

#include "track/tools/BuiltTrack.h"

#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

#include <cmath>

namespace Tandor {

using Engine::Matrix4x4;
using Engine::Quaternion;
using Engine::Vector3;
using CT = TrackSegment::ConnectionTypes;

namespace {

// Frame of a point on the road: z runs along the direction and y along the road's normal. It has
// no scale, so it can be inverted and compared by its axes.
Matrix4x4 Frame(Vector3 position, Vector3 direction, Vector3 normal) {
    return Matrix4x4::Translate(position) * Matrix4x4::Rotate(Quaternion::LookRotation(direction, normal));
}

// Reads the rotation back from where the matrix sends forward and up, the two axes that Frame was
// built from.
Quaternion RotationOf(const Matrix4x4& m) {
    return Quaternion::LookRotation(m.MultiplyVector(Vector3::Forward()), m.MultiplyVector(Vector3::Up()));
}

/// The matrix with the same origin and only the heading.
Matrix4x4 YawOnly(const Matrix4x4& m) {
    const float yaw = RotationOf(m).EulerAngles().y;
    return Matrix4x4::Translate(m.GetPosition()) * Matrix4x4::Rotate(Quaternion::Euler(0, yaw, 0));
}

} // namespace

// The object's name is the identity, so renaming the object changes the id, and the swap tests
// treat two segments of equal name as interchangeable.
const std::string& TrackSegment::SegmentId() const {
    return GetSceneObject().Name;
}

// The spline is tested first: without one, GetTransform returns the identity, which says nothing
// about the ends.
bool TrackSegment::Valid() const {
    return NavigationSplineSegment && ValidIn() && ValidOut();
}

// The spline is evaluated in world space and, for the local form, taken back through the object's
// transform. The local frame therefore stays comparable between segments wherever they are placed.
// Without a spline the result is the identity.
Matrix4x4 TrackSegment::GetTransform(double splineTime, bool worldSpace) const {
    const SplineComponent* spline = NavigationSplineSegment.TryGet();
    if (!spline) return Matrix4x4::Identity();
    Engine::SplineSample s = spline->EvaluateWorld(splineTime);
    if (!worldSpace) {
        const Engine::Transform& t = GetTransform();
        s.Position = t.InverseTransformPoint(s.Position);
        s.Direction = t.InverseTransformDirection(s.Direction);
        s.Normal = t.InverseTransformDirection(s.Normal);
    }
    return Frame(s.Position, s.Direction, s.Normal);
}

// Without a spline the road counts as 40 wide.
float TrackSegment::GetWidth(double splineTime) const {
    const SplineComponent* spline = NavigationSplineSegment.TryGet();
    return spline ? spline->Spline.Evaluate(splineTime).Width : 40.0f;
}

// Compares along the shorter way round: from -179 to 179 the difference is 358, which becomes -2,
// so the two are 2 degrees apart. fmod leaves less than a full turn either way, so one correction
// is enough. The tolerance itself no longer counts as near.
bool TrackSegment::IsNearAngle(float a, float b, float tolerance) {
    float d = std::fmod(b - a, 360.0f);
    if (d <= -180) d += 360;
    if (d > 180) d -= 360;
    return std::abs(d) < tolerance;
}

// Positive angles bank to the left, negative ones to the right. The second parameter is unused, so
// asking for a rough match loosens only the pitch.
CT TrackSegment::ClassifyBankedAngle(float angle, bool) {
    static constexpr std::pair<float, CT> table[] = {{0, CT::Flat},
                                                     {15, CT::Banked_15_Left},
                                                     {30, CT::Banked_30_Left},
                                                     {45, CT::Banked_45_Left},
                                                     {60, CT::Banked_60_Left},
                                                     {-15, CT::Banked_15_Right},
                                                     {-30, CT::Banked_30_Right},
                                                     {-45, CT::Banked_45_Right},
                                                     {-60, CT::Banked_60_Right},
                                                     {90, CT::Vertical_Left},
                                                     {-90, CT::Vertical_Right},
                                                     {180, CT::Flat_UpsideDown}};
    for (const auto& [at, type] : table)
        if (IsOnAngle(angle, at)) return type;
    return CT::Invalid_Orientation;
}

CT TrackSegment::ClassifyPitchedAngle(float angle, bool roughly) {
    // Half a cell or a whole cell of height over one cell length along the slope: the ratio of the
    // cell's sides fixes both, whatever the grid size.
    const float a1 = std::asin(0.125f) * 57.2957795f;
    // About 14.5 degrees; the shallower slope above is about 7.2.
    const float a2 = std::asin(0.25f) * 57.2957795f;
    // Flat keeps its tolerance of 1 degree even in a rough match. The rough ranges of the two
    // slopes overlap from about 9.5 to 12.2 degrees, and the shallower one is tested first: 11
    // degrees is Pitched_7_Up when rough and invalid otherwise.
    if (IsNearAngle(angle, 0, 1)) return CT::Flat;
    const float tolerance = roughly ? 5.0f : 1.0f;
    if (IsNearAngle(angle, a1, tolerance)) return CT::Pitched_7_Up;
    if (IsNearAngle(angle, -a1, tolerance)) return CT::Pitched_7_Down;
    if (IsNearAngle(angle, a2, tolerance)) return CT::Pitched_15_Up;
    if (IsNearAngle(angle, -a2, tolerance)) return CT::Pitched_15_Down;
    return CT::Invalid_Orientation;
}

// The road must cross the face squarely, and it may be pitched or banked but not both. Level road
// goes through the bank table, whose first entry is Flat.
CT TrackSegment::ClassifyAngles(float pitchDeg, float bankDeg, float yawDeg, bool roughly) {
    if (!IsOnAngle(yawDeg, 0)) return CT::Invalid_Orientation;
    if (IsOnAngle(pitchDeg, 0)) return ClassifyBankedAngle(bankDeg, roughly);
    if (IsOnAngle(bankDeg, 0)) return ClassifyPitchedAngle(pitchDeg, roughly);
    return CT::Invalid_Orientation;
}

// Decides in local space which face the end lies on, whether the road crosses it the right way,
// and how it is tilted there. A gap is answered before any geometry, so its spline does not
// matter. A misplaced entry gives Invalid_Position and a misplaced exit gives Invalid.
CT TrackSegment::Classify(bool exit, bool roughly) const {
    if (IsGap) return CT::Gap;
    const Matrix4x4 m = GetTransform(exit ? 1 : 0, false);
    const Vector3 p = m.GetPosition();
    const Vector3 d = m.MultiplyVector(Vector3::Forward());
    const Vector3 n = m.MultiplyVector(Vector3::Up());
    const float g = GridSize();
    const float hx = g * static_cast<float>(SizeX) / 2, hz = g * static_cast<float>(SizeZ) / 2;
    const Vector3 e = Quaternion::LookRotation(d, n).EulerAngles();
    const CT failed = exit ? CT::Invalid : CT::Invalid_Position;
    // The road enters against a face's outward direction and leaves along it.
    const float into = exit ? -1.0f : 1.0f;
    // Measured from the face's normal, so that 0 means square to the face whichever side it is. A
    // road entering at -hx towards +x has a heading of 90, and 90 - 90 = 0.
    float yaw = 0;
    if (IsOnGridLineX(p.x) && IsOnGridCenterZ(p.z)) {
        if (IsOnPoint(p.x, -hx) && d.x * into > 0)
            yaw = exit ? e.y + 90 : e.y - 90;
        else if (IsOnPoint(p.x, hx) && -d.x * into > 0)
            yaw = exit ? e.y - 90 : e.y + 90;
        else
            return failed;
    } else if (IsOnGridLineZ(p.z) && IsOnGridCenterX(p.x)) {
        if (IsOnPoint(p.z, -hz) && d.z * into > 0)
            yaw = exit ? e.y + 180 : e.y;
        else if (IsOnPoint(p.z, hz) && -d.z * into > 0)
            yaw = exit ? e.y : e.y + 180;
        else
            return failed;
    } else {
        // Ends away from the faces are accepted only for steep road: one axis on a grid line or
        // cell centre, the other on a centre or 8 units to either side of a line. The direction
        // must then be straight up or down, or the road must stand on its side or upside down.
        const bool onX = IsOnGridCenterX(p.x) || IsOnGridLineX(p.x);
        const bool onZ = IsOnGridCenterZ(p.z) || IsOnGridLineZ(p.z);
        const bool accepted =
            (onX && (IsOnGridCenterZ(p.z) || IsOnGridLineZ(p.z + 8) || IsOnGridLineZ(p.z - 8))) ||
            (onZ && (IsOnGridCenterX(p.x) || IsOnGridLineX(p.x + 8) || IsOnGridLineX(p.x - 8)));
        if (!accepted) return failed;
        if (IsDirection(d, Vector3::Up())) return CT::Vertical_Up;
        if (IsDirection(d, Vector3::Down())) return CT::Vertical_Down;
        const CT banked = ClassifyBankedAngle(e.z, false);
        if (banked == CT::Vertical_Left || banked == CT::Vertical_Right || banked == CT::Flat_UpsideDown)
            return banked;
        return failed;
    }
    // The x angle is negated so that a climbing road has a positive pitch, as ClassifyPitchedAngle
    // expects.
    return ClassifyAngles(-e.x, e.z, yaw, roughly);
}

// Finds the object transform that puts the segment's entry on worldIn. Only headings are used, so
// a banked or pitched joint does not tilt the whole segment. With a local entry at (0, 0, -32)
// heading 0 and worldIn at (64, 0, 0) heading 90, the object lands at (96, 0, 0), turned by 90.
Matrix4x4 TrackSegment::GetPlacementTransform(const Matrix4x4& worldIn) const {
    return YawOnly(worldIn) * YawOnly(GetTransform(0, false)).Inverse();
}

int TrackSegment::PlacedCellY(const BuiltTrack& builtTrack) const {
    return builtTrack.WorldToCellY(GetTransform().Position().y);
}

// One cell below ground is a trench; two cells below is one too, except for magnetic road of
// height 1 or less. So cell -2 with Height 2 is a trench, while a magnetic segment of Height 1
// there is a tunnel.
bool TrackSegment::IsPlacedAsTrench(const BuiltTrack& builtTrack) const {
    const int c = PlacedCellY(builtTrack);
    return c == -1 || (c == -2 && !(IsMagnetic && Height <= 1));
}

// Whatever is below ground and not a trench, which includes everything from cell -3 down.
bool TrackSegment::IsPlacedAsTunnel(const BuiltTrack& builtTrack) const {
    return PlacedCellY(builtTrack) < 0 && !IsPlacedAsTrench(builtTrack);
}

// Takes a local coordinate measured from the middle of the footprint, so the parity of the size
// decides where the lines fall. With a grid of 64, size 1 has lines at -32 and 32, and size 2 has
// them at -64, 0 and 64. The remainder is tested at both ends because a value just short of a line
// leaves almost a whole cell.
bool TrackSegment::IsOnGridLine(float d, int size) const {
    const float g = GridSize();
    if (size % 2 == 0) d += g / 2;
    d += g / 2;
    const float r = std::fmod(std::abs(d), g);
    return r < 0.01f || r > g - 0.01f;
}

// The counterpart of IsOnGridLine: with a grid of 64, an odd size has a cell centre at 0, an even
// size at -32 and 32.
bool TrackSegment::IsOnGridCenter(float d, int size) const {
    const float g = GridSize();
    if (size % 2 == 0) d += g / 2;
    const float r = std::fmod(std::abs(d), g);
    return r < 0.01f || r > g - 0.01f;
}

bool TrackSegment::IsOnGridLineY(float d) const {
    const float gy = GridSizeY();
    const float r = std::fmod(std::abs(d), gy);
    return r < 0.01f || r > gy - 0.01f;
}

bool TrackSegment::IsOnGridCenterY(float d) const {
    const float gy = GridSizeY();
    const float r = std::fmod(std::abs(d), gy);
    return r > gy / 2 - 0.01f && r < gy / 2 + 0.01f;
}

// Asks whether a footprint of this size, centred at world coordinate d, fills whole cells. The
// parity is the reverse of the local tests: with a grid of 64, size 1 belongs at 32 or 96 and size
// 2 at 0 or 64.
bool TrackSegment::IsOnGridCenterWorldSpace(float d, int size) const {
    const float g = GridSize();
    if (size % 2 != 0) d += g / 2;
    const float r = std::fmod(std::abs(d), g);
    return r < 0.01f || r > g - 0.01f;
}

bool TrackSegment::IsOnGridWorldSpace() const {
    const Vector3 p = GetTransform().Position();
    return IsOnGridCenterWorldSpace(p.x, SizeXWorldSpace()) &&
           IsOnGridCenterWorldSpace(p.z, SizeZWorldSpace()) && IsOnGridLineY(p.y);
}

// Position, forward and up together fix a frame without scale, so the third axis needs no test.
bool TrackSegment::IsEqual(const Matrix4x4& a, const Matrix4x4& b) {
    return IsEqual(a.GetPosition(), b.GetPosition()) &&
           IsEqual(a.MultiplyVector(Vector3::Forward()), b.MultiplyVector(Vector3::Forward())) &&
           IsEqual(a.MultiplyVector(Vector3::Up()), b.MultiplyVector(Vector3::Up()));
}

// A swap must leave the neighbours untouched: same footprint, matching connection types, and both
// ends at the same place and angle in local space.
bool TrackSegment::IsSwapCompatible(const TrackSegment& other) const {
    if (GetSceneObject().Name == other.GetSceneObject().Name) return true;
    if (SizeX != other.SizeX || SizeZ != other.SizeZ || Height != other.Height) return false;
    if (!IsValidConnection(ClassifyConnectionTypeIn(false), other.ClassifyConnectionTypeIn(false)))
        return false;
    if (!IsValidConnection(ClassifyConnectionTypeOut(false), other.ClassifyConnectionTypeOut(false)))
        return false;
    return IsEqual(GetInTransformLocal(), other.GetInTransformLocal()) &&
           IsEqual(GetOutTransformLocal(), other.GetOutTransformLocal());
}

// Ignores height and bank. The heading is compared through the point one step ahead of each
// origin, flattened to the ground plane.
bool TrackSegment::IsEqualHorizontally(const Matrix4x4& a, const Matrix4x4& b) {
    auto flat = [](Vector3 p) { return Vector3(p.x, 0, p.z); };
    const Vector3 pa = a.GetPosition(), pb = b.GetPosition();
    return IsEqual(flat(pa), flat(pb)) && IsEqual(flat(pa + a.MultiplyVector(Vector3::Forward())),
                                                  flat(pb + b.MultiplyVector(Vector3::Forward())));
}

// A looser swap, in which the exit may change its height or bank while the entry stays exact. The
// following segment may then no longer fit, so the library must hold a replacement for it.
bool TrackSegment::IsBankSwapCompatible(const TrackSegment& other, const TrackSegment* nextSegment,
                                        const TrackSegmentLibrary* segmentLibrary) const {
    if (GetSceneObject().Name == other.GetSceneObject().Name) return true;
    if (SizeX != other.SizeX || SizeZ != other.SizeZ || Height != other.Height) return false;
    if (!IsValidConnection(ClassifyConnectionTypeIn(false), other.ClassifyConnectionTypeIn(false)))
        return false;
    if (!IsValidConnection(ClassifyConnectionTypeOut(false), other.ClassifyConnectionTypeOut(false)))
        return false;
    if (!IsEqual(GetInTransformLocal(), other.GetInTransformLocal())) return false;
    if (!IsEqualHorizontally(GetOutTransformLocal(), other.GetOutTransformLocal())) return false;
    // Without a following segment or a library there is nothing further to check, and the swap is
    // allowed.
    if (!nextSegment || !segmentLibrary) return true;
    const ConnectionTypes exit = ClassifyConnectionTypeOut(false);
    for (const TrackSegment* x :
         segmentLibrary->GetSceneObject().GetComponentsInChildren<TrackSegment>(false))
        if (x->IsBankSwapCompatible(*nextSegment, exit)) return true;
    return false;
}

// Tests this segment as the replacement for the one after a swap. Its entry must accept the new
// type and match only horizontally, but its exit must equal the old one exactly, so the change
// ends here and the rest of the track stays put.
bool TrackSegment::IsBankSwapCompatible(const TrackSegment& other, ConnectionTypes inType) const {
    if (SizeX != other.SizeX || SizeZ != other.SizeZ || Height != other.Height) return false;
    if (!IsValidConnection(ClassifyConnectionTypeIn(false), inType)) return false;
    if (!IsValidConnection(other.ClassifyConnectionTypeOut(false), ClassifyConnectionTypeOut(false)))
        return false;
    return IsEqual(GetOutTransformLocal(), other.GetOutTransformLocal()) &&
           IsEqualHorizontally(GetInTransformLocal(), other.GetInTransformLocal());
}

bool TrackSegment::HasFeature(Features feature) const {
    const CT in = ClassifyConnectionTypeIn(true), out = ClassifyConnectionTypeOut(true);
    const Matrix4x4 inM = GetInTransformLocal(), outM = GetOutTransformLocal();
    const Vector3 inDir = inM.MultiplyVector(Vector3::Forward()),
                  outDir = outM.MultiplyVector(Vector3::Forward());
    const Vector3 inPos = inM.GetPosition(), outPos = outM.GetPosition();
    const bool vertical = IsVertical(in) || IsVertical(out);
    // True when a quarter turn of the exit direction gives back the entry direction. Entering
    // along +z and leaving along -x is a left corner, since turning -x by +90 about up gives +z.
    // If either end is vertical, the turn is taken about the local forward axis instead.
    auto corner = [&](float sign) {
        const Quaternion q = vertical ? Quaternion::AngleAxis(-sign * 90, Vector3::Forward())
                                      : Quaternion::AngleAxis(sign * 90, Vector3::Up());
        return IsDirection(q * outDir, inDir);
    };
    switch (feature) {
    case Features::Bookend:
        return IsStartLine || IsFinishLine;
    case Features::Magnetic:
        return IsMagnetic;
    case Features::Gap:
        return IsGap;
    case Features::Vertical:
        return vertical;
    case Features::Corner:
        return corner(1) || corner(-1);
    case Features::CornerLeft:
        return corner(1);
    case Features::CornerRight:
        return corner(-1);
    case Features::Straight:
        // Equal directions are not enough: the ends must also share x or z, which rules out a
        // sideways shift on both axes.
        return IsDirection(inDir, outDir) && (IsOnPoint(inPos.x, outPos.x) || IsOnPoint(inPos.z, outPos.z));
    case Features::Ramp:
        // Passing between vertical and other road always counts as a ramp; otherwise the ends must
        // differ in height and also in x or z.
        if (IsVertical(in) != IsVertical(out)) return true;
        return !vertical && !IsOnPoint(inPos.y, outPos.y) &&
               (!IsOnPoint(inPos.x, outPos.x) || !IsOnPoint(inPos.z, outPos.z));
    case Features::Pitched7:
        return in == CT::Pitched_7_Up || in == CT::Pitched_7_Down || out == CT::Pitched_7_Up ||
               out == CT::Pitched_7_Down;
    case Features::Pitched15:
        return in == CT::Pitched_15_Up || in == CT::Pitched_15_Down || out == CT::Pitched_15_Up ||
               out == CT::Pitched_15_Down;
    case Features::Banked15:
        return in == CT::Banked_15_Left || in == CT::Banked_15_Right || out == CT::Banked_15_Left ||
               out == CT::Banked_15_Right;
    case Features::Transition:
        return IsBanked(in) != IsBanked(out) || IsVertical(in) != IsVertical(out) ||
               IsPitched(in) != IsPitched(out);
    case Features::SplineDeltaFullYCell:
    case Features::SplineDeltaHalfYCell: {
        const float dy = MathUtils::Round(outPos - inPos, 2).y;
        const float gy = GridSizeY();
        // A descent is folded into the same range as a climb: with cells 16 high, -8 leaves -8,
        // becomes 8 and counts as a half cell. A height difference of 0 leaves 0 and so counts as
        // a full cell step.
        float r = std::fmod(dy, gy);
        if (r < 0) r += gy;
        if (feature == Features::SplineDeltaFullYCell) return r < 0.01f;
        return std::abs(r - gy / 2) < 0.01f;
    }
    }
    return false;
}

// Marks the cells at the object's present position, so the segment must already be placed. Gap
// cells get their own flag, which ApplyGroundTiles does not look for, so a gap alone does not hide
// the ground tiles.
void TrackSegment::ApplyCellFlags(BuiltTrack& builtTrack) {
    const Vector3 p = GetTransform().Position();
    const int c = builtTrack.WorldToCellY(p.y);
    // Deeper than cell -2 the block is one cell lower, but never less than one because of this
    // rule: Height 3 at cell -3 marks 2 cells, and Height 1 still marks 1.
    const int h = Height - (c < -2 && Height > 1 ? 1 : 0);
    const Matrix4x4 m = Matrix4x4::Translate(p) * Matrix4x4::Rotate(GetTransform().Rotation());
    // The object's scale is left out, as the sizes are already counted in cells.
    builtTrack.SetCellFlagsBlock(m, SizeX, h, SizeZ,
                                 IsGap ? BuiltTrack::CellFlags::Gap : BuiltTrack::CellFlags::Track, true);
}

// Removes the spline components and leaves their objects standing. Classification, widths and end
// frames all need the navigation spline, so they must be finished before this runs.
void TrackSegment::BakeInTrack() {
    for (SplineComponent* spline : GetSceneObject().GetComponentsInChildren<SplineComponent>(true))
        Engine::Object::DestroyImmediate(spline);
}

} // namespace Tandor
