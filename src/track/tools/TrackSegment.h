/// A road piece of the segment library: a chunk with its own short spline from entry to exit,
/// whose ends tell how the piece connects to its neighbours and where it sits on the grid.
#pragma once

#include "track/SplineComponent.h"
#include "track/tools/TrackChunk.h"

#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace Tandor {

class TrackSegmentLibrary;

class TrackSegment : public TrackChunk {
public:
    enum class States { Unplaced = 0, Placed = 1, Invalid = 2, Warning = 3 };
    enum class ConnectionTypes {
        Invalid = 0,
        Invalid_Position = 1,
        Invalid_Orientation = 2,
        Flat = 3,
        Banked_15_Left = 4,
        Banked_15_Right = 5,
        Banked_30_Left = 6,
        Banked_30_Right = 7,
        Banked_45_Left = 8,
        Banked_45_Right = 9,
        Banked_60_Left = 10,
        Banked_60_Right = 11,
        Pitched_7_Up = 12,
        Pitched_7_Down = 13,
        Pitched_15_Up = 14,
        Pitched_15_Down = 15,
        Vertical_Up = 16,
        Vertical_Down = 17,
        Vertical_Left = 18,
        Vertical_Right = 19,
        Flat_UpsideDown = 20,
        Gap = 21,
    };
    enum class Features {
        Bookend,
        Magnetic,
        Gap,
        Vertical,
        Corner,
        CornerLeft,
        CornerRight,
        Straight,
        Ramp,
        Pitched7,
        Pitched15,
        Banked15,
        Transition,
        SplineDeltaFullYCell,
        SplineDeltaHalfYCell
    };

    States State = States::Unplaced;
    int SortKey = 0;
    Engine::Handle<SplineComponent> NavigationSplineSegment;
    bool IsStartLine = false;
    bool IsFinishLine = false;
    bool IsMagnetic = false;
    bool IsGap = false;
    bool IsVisualGap = false;
    std::vector<std::string> Tags;

    const std::string& SegmentId() const;
    void MarkInvalid() { State = States::Invalid; }
    void MarkWarning() { State = States::Warning; }

    bool Valid() const;
    bool ValidIn() const { return IsValid(ClassifyConnectionTypeIn(false)); }
    bool ValidOut() const { return IsValid(ClassifyConnectionTypeOut(false)); }

    static bool IsValid(ConnectionTypes t) { return static_cast<int>(t) > 2; }
    static bool IsBanked(ConnectionTypes t) { return static_cast<int>(t) >= 4 && static_cast<int>(t) <= 11; }
    static bool IsPitched(ConnectionTypes t) {
        return static_cast<int>(t) >= 12 && static_cast<int>(t) <= 15;
    }
    static bool IsVertical(ConnectionTypes t) {
        return static_cast<int>(t) >= 16 && static_cast<int>(t) <= 20;
    }
    static bool IsVerticalUpDown(ConnectionTypes t) {
        return t == ConnectionTypes::Vertical_Up || t == ConnectionTypes::Vertical_Down;
    }
    static bool IsValidConnection(ConnectionTypes from, ConnectionTypes to) {
        return from == to || from == ConnectionTypes::Gap || to == ConnectionTypes::Gap;
    }

    using TrackChunk::GetTransform;
    Engine::Matrix4x4 GetTransform(double splineTime, bool worldSpace) const;
    Engine::Matrix4x4 GetInTransformWorld() const { return GetTransform(0, true); }
    Engine::Matrix4x4 GetInTransformLocal() const { return GetTransform(0, false); }
    Engine::Matrix4x4 GetOutTransformWorld() const { return GetTransform(1, true); }
    Engine::Matrix4x4 GetOutTransformLocal() const { return GetTransform(1, false); }
    /// Road width in world units; 40 without a spline.
    float GetWidth(double splineTime) const;
    float GetWidthIn() const { return GetWidth(0); }
    float GetWidthOut() const { return GetWidth(1); }

    ConnectionTypes ClassifyConnectionTypeIn(bool roughly) const { return Classify(false, roughly); }
    ConnectionTypes ClassifyConnectionTypeOut(bool roughly) const { return Classify(true, roughly); }
    static ConnectionTypes ClassifyAngles(float pitchDeg, float bankDeg, float yawDeg, bool roughly);
    static ConnectionTypes ClassifyBankedAngle(float angle, bool roughly);
    static ConnectionTypes ClassifyPitchedAngle(float angle, bool roughly);

    /// The segment's own placement that puts its entry on the cursor, by heading only.
    Engine::Matrix4x4 GetPlacementTransform(const Engine::Matrix4x4& worldIn) const;
    using TrackChunk::GetPlacementTransform;

    bool IsPlacedAsElevated(const BuiltTrack& builtTrack) const { return PlacedCellY(builtTrack) > 0; }
    bool IsPlacedAsGround(const BuiltTrack& builtTrack) const { return PlacedCellY(builtTrack) == 0; }
    bool IsPlacedAsTrench(const BuiltTrack& builtTrack) const;
    bool IsPlacedAsTunnel(const BuiltTrack& builtTrack) const;

    bool IsOnGridLine(float d, int size) const;
    bool IsOnGridCenter(float d, int size) const;
    bool IsOnGridLineX(float d) const { return IsOnGridLine(d, SizeX); }
    bool IsOnGridLineZ(float d) const { return IsOnGridLine(d, SizeZ); }
    bool IsOnGridCenterX(float d) const { return IsOnGridCenter(d, SizeX); }
    bool IsOnGridCenterZ(float d) const { return IsOnGridCenter(d, SizeZ); }
    bool IsOnGridLineY(float d) const;
    bool IsOnGridCenterY(float d) const;
    bool IsOnGridCenterWorldSpace(float d, int size) const;
    bool IsOnGridWorldSpace() const;

    static bool IsOnPoint(float distance, float point) { return std::abs(distance - point) < 0.01f; }
    static bool IsInDirection(Engine::Vector3 from, Engine::Vector3 to) {
        return Engine::Vector3::Dot(from, to) > 0;
    }
    static bool IsDirection(Engine::Vector3 from, Engine::Vector3 to) {
        return Engine::Vector3::Dot(from, to) > 0.95f;
    }
    static bool IsNearAngle(float a, float b, float tolerance);
    static bool IsOnAngle(float a, float b) { return IsNearAngle(a, b, 0.1f); }
    static bool IsEqual(Engine::Vector3 a, Engine::Vector3 b) {
        return IsOnPoint(a.x, b.x) && IsOnPoint(a.y, b.y) && IsOnPoint(a.z, b.z);
    }
    static bool IsEqual(const Engine::Matrix4x4& a, const Engine::Matrix4x4& b);
    /// The ends of two transforms seen from above: origins and a point one unit ahead, y dropped.
    static bool IsEqualHorizontally(const Engine::Matrix4x4& a, const Engine::Matrix4x4& b);
    static void Cursor(const Engine::Matrix4x4& m, Engine::Vector3& pos, Engine::Vector3& direction,
                       Engine::Vector3& normal) {
        pos = m.GetPosition();
        direction = m.MultiplyVector(Engine::Vector3::Forward());
        normal = m.MultiplyVector(Engine::Vector3::Up());
    }

    bool IsSwapCompatible(const TrackSegment& other) const;
    /// Could `other` take this place if the next segment may be swapped too (when only the
    /// banking at the exit differs)? Without a next segment or a library, yes.
    bool IsBankSwapCompatible(const TrackSegment& other, const TrackSegment* nextSegment,
                              const TrackSegmentLibrary* segmentLibrary) const;
    /// Could this candidate follow an exit of type `inType` in place of `other`?
    bool IsBankSwapCompatible(const TrackSegment& other, ConnectionTypes inType) const;

    /// Origin, forward and up of the entry or exit, in the world or the segment's own space.
    void GetInCursor(Engine::Vector3& pos, Engine::Vector3& direction, Engine::Vector3& normal) const {
        Cursor(GetInTransformWorld(), pos, direction, normal);
    }
    void GetInCursorLocal(Engine::Vector3& pos, Engine::Vector3& direction, Engine::Vector3& normal) const {
        Cursor(GetInTransformLocal(), pos, direction, normal);
    }
    void GetOutCursor(Engine::Vector3& pos, Engine::Vector3& direction, Engine::Vector3& normal) const {
        Cursor(GetOutTransformWorld(), pos, direction, normal);
    }
    void GetOutCursorLocal(Engine::Vector3& pos, Engine::Vector3& direction, Engine::Vector3& normal) const {
        Cursor(GetOutTransformLocal(), pos, direction, normal);
    }
    bool HasFeature(Features feature) const;

    static void Describe(Engine::FieldTable<TrackSegment>& fields) {
        fields.Base<TrackChunk>();
        fields.Add("State", &TrackSegment::State);
        fields.Add("SortKey", &TrackSegment::SortKey);
        fields.Add("NavigationSplineSegment", &TrackSegment::NavigationSplineSegment);
        fields.Add("IsStartLine", &TrackSegment::IsStartLine);
        fields.Add("IsFinishLine", &TrackSegment::IsFinishLine);
        fields.Add("IsMagnetic", &TrackSegment::IsMagnetic);
        fields.Add("IsGap", &TrackSegment::IsGap);
        fields.Add("IsVisualGap", &TrackSegment::IsVisualGap);
        fields.Add("Tags", &TrackSegment::Tags);
    }

    enum class DressingTypes {
        Ambient,
        AmbientDefault,
        Gameplay,
        GameplayDefault,
        ShowBeforeGap,
        ShowAfterGap,
        ShowElevated,
        ShowGround,
        ShowTrench,
        ShowTunnel,
        ShowTunnelEntry,
        ShowTunnelExit,
        ShowLandingLines,
        ShowJumpLines,
        ShowOutsideTunnelEntry,
        ShowOutsideTunnelExit,
        ShowHazardGap,
        ShowCornerWarningSingle,
        ShowCornerWarningMultiple
    };
    struct Dressing {
        DressingTypes Type;
        Engine::SceneObject* Piece;
    };
    /// The dressing children by the naming rules, in hierarchy order.
    std::vector<Dressing> FindDressings() const;
    std::vector<std::string> FindDefaultDressings() const;
    std::vector<std::string> FindAmbientDressings() const;
    std::vector<std::string> FindGameplayDressings() const;

    /// Shows or hides each dressing child of this placed segment by the layout's choice and by
    /// where the segment stands and what is around it.
    void ApplyDressings(BuiltTrack& builtTrack, int index, bool defaultDressing,
                        const std::vector<std::string>& dressingIds);
    /// Marks the cells the segment's body fills.
    void ApplyCellFlags(BuiltTrack& builtTrack);
    /// Removes the spline components of the hierarchy once the track is baked.
    void BakeInTrack();

    void ApplyDressingRules(Engine::SceneObject& piece, BuiltTrack& builtTrack, int depth);
    void ApplyOverheadCheck(Engine::SceneObject& child, BuiltTrack& builtTrack);
    bool ApplySupportDressing(Engine::SceneObject& child, BuiltTrack& builtTrack);
    bool ApplyDressingHazardGap(Engine::SceneObject& piece, BuiltTrack& builtTrack, TrackSegment* prevSegment,
                                TrackSegment* nextSegment);
    bool ApplyCornerWarning(Engine::SceneObject& piece, BuiltTrack& builtTrack, int segmentIndex,
                            DressingTypes dressingType);
    void CheckGroundGrass(Engine::SceneObject& piece, BuiltTrack& builtTrack);

private:
    ConnectionTypes Classify(bool exit, bool roughly) const;
    int PlacedCellY(const BuiltTrack& builtTrack) const;
};

} // namespace Tandor
