/*
 * Checks how a track segment reads its own spline: the type of its entry and exit, how it sits at
 * a given height, how far it rises, where it is placed and which pieces may replace it. Most cases
 * use a helper that builds a single segment from an entry point, a heading, a bank and a pitch,
 * then vary one input at a time. The swap test instead looks up pieces by id in the real segment
 * library, which has to be loaded first.
 */
#include "track/tools/TrackSegment.h"
#include "track/tools/BuiltTrack.h"
#include "track/tools/TrackChunkLibrary.h"
#include "track/tools/TrackEditorDB.h"
#include "track/tools/TrackToolTypes.h"

#include "TrackFixture.h"

#include "engine/core/Mathf.h"
#include "engine/scene/EditMode.h"
#include "engine/scene/SceneObject.h"

#include <gtest/gtest.h>

using Engine::Vector3;
using Tandor::TrackSegment;
using CT = TrackSegment::ConnectionTypes;

namespace {

/// A one-cell segment whose spline starts at `in` heading `direction`, leaned by `bank` and
/// raised by `pitch` (degrees), and runs straight on for a while.
struct OneCell {
    // Members initialise in declaration order, so the scope comes first and the object exists
    // before components are added to it. The destructor body runs before members are torn down, so
    // the object is also destroyed while the scope is still active.
    Engine::EditMode::Scope edit;
    Engine::SceneObject& Object = Engine::SceneObject::Create("seg");
    TrackSegment& Segment = Object.AddComponent<TrackSegment>();
    Tandor::SplineComponent& Spline = Object.AddComponent<Tandor::SplineComponent>();

    OneCell(Vector3 in, Vector3 direction, float bank = 0, float pitch = 0) {
        Spline.Space = Tandor::SplineComponent::Spaces::Local;
        const Vector3 flat = direction.Normalized();
        // Pitch tips the heading towards world up: positive climbs, negative descends.
        const Vector3 d = (flat * std::cos(pitch * Engine::Mathf::Deg2Rad) +
                           Vector3::Up() * std::sin(pitch * Engine::Mathf::Deg2Rad))
                              .Normalized();
        // Needs a heading that is not vertical, since the cross product with up would then be zero
        // and leave no sideways axis.
        const Vector3 right = Vector3::Cross(Vector3::Up(), d).Normalized();
        const Vector3 up = Vector3::Cross(d, right);
        const float b = bank * Engine::Mathf::Deg2Rad;
        // A positive bank tips the normal away from the right-hand side, a lean to the left.
        // Heading along +z, right is +x, and a bank of 30 gives a normal of about (-0.5, 0.87, 0).
        const Vector3 n = up * std::cos(b) - right * std::sin(b);
        Spline.Spline.SetPoints({Engine::SplinePoint(in, in - d * 10, in + d * 10, n, 16),
                                 Engine::SplinePoint(in + d * 40, in + d * 30, in + d * 50, n, 16)});
        Segment.NavigationSplineSegment = &Spline;
    }
    ~OneCell() { Engine::Object::DestroyImmediate(&Object); }
};

} // namespace

TEST(TrackSegment, EntryEndsAreClassifiedByPlaceAndAngle) {
    struct Case {
        Vector3 In, Direction;
        float Bank, Pitch;
        CT Expected;
    };
    // The entry has to lie on the cell's edge, 32 from the centre, and head inwards, whichever
    // side it is on. One unit off fails on position; a bank of 31 or a pitch of 9 fails on
    // orientation, because strict mode accepts only angles very close to the named ones.
    const Case cases[] = {
        {{0, 0, -32}, {0, 0, 1}, 0, 0, CT::Flat},
        {{0, 0, 32}, {0, 0, -1}, 0, 0, CT::Flat},
        {{-32, 0, 0}, {1, 0, 0}, 0, 0, CT::Flat},
        {{0, 0, -31}, {0, 0, 1}, 0, 0, CT::Invalid_Position},
        {{0, 0, -32}, {0, 0, 1}, 30, 0, CT::Banked_30_Left},
        {{0, 0, -32}, {0, 0, 1}, -30, 0, CT::Banked_30_Right},
        {{0, 0, -32}, {0, 0, 1}, 31, 0, CT::Invalid_Orientation},
        {{0, 0, -32}, {0, 0, 1}, 0, 7.18f, CT::Pitched_7_Up},
        {{0, 0, -32}, {0, 0, 1}, 0, -14.48f, CT::Pitched_15_Down},
        {{0, 0, -32}, {0, 0, 1}, 0, 9, CT::Invalid_Orientation},
        {{0, 0, -32}, {0.0035f, 0, 1}, 0, 0, CT::Invalid_Orientation}, // 0.2 degrees off square
    };
    for (const Case& c : cases) {
        OneCell cell(c.In, c.Direction, c.Bank, c.Pitch);
        EXPECT_EQ(cell.Segment.ClassifyConnectionTypeIn(false), c.Expected)
            << c.In.x << "," << c.In.z << " bank " << c.Bank << " pitch " << c.Pitch;
    }
    // The same pitch of 9 that strict mode refuses is accepted when the argument is true. It is
    // 1.82 degrees from 7.18 and 5.48 from 14.48, and reads as the 7 degree type.
    OneCell rough({0, 0, -32}, {0, 0, 1}, 0, 9);
    EXPECT_EQ(rough.Segment.ClassifyConnectionTypeIn(true), CT::Pitched_7_Up);
}

TEST(TrackSegment, AnExitThatCannotBeClassifiedNeverConnects) {
    // Heading -z from -31, the 40-unit spline ends at z = -71, well outside the cell, so the exit
    // has no type.
    OneCell cell({0, 0, -31}, {0, 0, -1});
    EXPECT_EQ(cell.Segment.ClassifyConnectionTypeOut(false), CT::Invalid);
    EXPECT_FALSE(TrackSegment::IsValidConnection(CT::Invalid, CT::Invalid_Position));
    // A gap joins with a flat or banked end on either side, while equal angles leaning opposite
    // ways do not join.
    EXPECT_TRUE(TrackSegment::IsValidConnection(CT::Flat, CT::Gap));
    EXPECT_TRUE(TrackSegment::IsValidConnection(CT::Gap, CT::Banked_15_Left));
    EXPECT_FALSE(TrackSegment::IsValidConnection(CT::Banked_15_Left, CT::Banked_15_Right));
    EXPECT_FALSE(cell.Segment.Valid());
}

TEST(TrackSegment, HeightDecidesHowASegmentSits) {
    Tandor::BuiltTrack built;
    OneCell cell({0, 0, -32}, {0, 0, 1});
    struct Case {
        float Y;
        bool Magnetic;
        int Height;
        const char* Kind;
    };
    // The results fit a cell height of 16 and the top of the piece, Y + Height * 16. At -24 with
    // height 2 the top is at 8, above ground, a trench; at -32 with height 2, or -16 with height
    // 1, it is at 0, a tunnel. On the other side, a full cell of 16 is needed to count as
    // elevated.
    const Case cases[] = {{-8, false, 2, "trench"},  {-16, false, 2, "trench"}, {-24, false, 2, "trench"},
                          {-16, true, 1, "tunnel"},  {-32, false, 2, "tunnel"}, {15.9f, false, 2, "ground"},
                          {16, false, 2, "elevated"}};
    for (const Case& c : cases) {
        cell.Object.GetTransform().SetPosition({0, c.Y, 0});
        cell.Segment.IsMagnetic = c.Magnetic;
        cell.Segment.Height = c.Height;
        // The first match wins, so a "trench" result also proves that the elevated and ground
        // checks said no. Reordering the chain would change what each row proves.
        const char* kind = cell.Segment.IsPlacedAsElevated(built) ? "elevated"
                           : cell.Segment.IsPlacedAsGround(built) ? "ground"
                           : cell.Segment.IsPlacedAsTrench(built) ? "trench"
                           : cell.Segment.IsPlacedAsTunnel(built) ? "tunnel"
                                                                  : "none";
        EXPECT_STREQ(kind, c.Kind) << c.Y;
    }
}

// The rise is rounded to hundredths with halves to even before it is compared with the cell
// height: a hair over a cell (or half a cell) still counts as that much.
TEST(TrackSegment, ARiseOfWholeOrHalfCellsIsReadAfterRoundingToHundredths) {
    struct Case {
        float Rise;
        bool Full, Half;
    };
    // 0.005 and 8.005 fall halfway between hundredths and go to the even neighbours, 0.00 and
    // 8.00; rounding halves up would give 0.01 and 8.01 and match nothing. No rise at all counts
    // as whole cells.
    const Case cases[] = {{0.005f, true, false}, {8.005f, false, true}, {16, true, false}, {4, false, false}};
    for (const Case& c : cases) {
        OneCell cell({0, 0, -32}, {0, 0, 1});
        const Vector3 n = Vector3::Up();
        // Replaces the helper's spline with one that crosses the cell from edge to edge. Both ends
        // keep level handles, so only the height difference varies.
        cell.Spline.Spline.SetPoints(
            {Engine::SplinePoint({0, 0, -32}, {0, 0, -42}, {0, 0, -22}, n, 16),
             Engine::SplinePoint({0, c.Rise, 32}, {0, c.Rise, 22}, {0, c.Rise, 42}, n, 16)});
        EXPECT_EQ(cell.Segment.HasFeature(TrackSegment::Features::SplineDeltaFullYCell), c.Full) << c.Rise;
        EXPECT_EQ(cell.Segment.HasFeature(TrackSegment::Features::SplineDeltaHalfYCell), c.Half) << c.Rise;
    }
}

TEST(TrackSegment, PlacementTakesOnlyTheCursorsHeading) {
    OneCell cell({0, 0, -32}, {0, 0, 1});
    // A yaw of 90 turns the heading to +x, and the piece sits half a cell, 32, ahead of the
    // cursor: 10 + 32 = 42. The tilt of -20 is dropped, so height stays at 5 and up stays up.
    const Engine::Matrix4x4 cursor = Engine::Matrix4x4::Translate({10, 5, 20}) *
                                     Engine::Matrix4x4::Rotate(Engine::Quaternion::Euler(-20, 90, 0));
    const Engine::Matrix4x4 placed = cell.Segment.GetPlacementTransform(cursor);
    EXPECT_EQ(placed.GetPosition(), Vector3(42, 5, 20));
    EXPECT_EQ(placed.MultiplyVector(Vector3::Up()), Vector3::Up());
    // Cells are 64 wide and positions refer to their centres: 1 * 64 + 32 = 96 in x, 32 in z.
    EXPECT_EQ(cell.Segment.GetPlacementTransform(1, 0, 0, {0, 0, 0}).GetPosition(), Vector3(96, 0, 32));
    // A second cell of length moves the position back by 32 against the heading: along z without a
    // turn, along x after a yaw of 90.
    cell.Segment.SizeZ = 2;
    EXPECT_EQ(cell.Segment.GetPlacementTransform(0, 0, 0, {0, 0, 0}).GetPosition(), Vector3(32, 0, 0));
    EXPECT_EQ(cell.Segment.GetPlacementTransform(0, 0, 0, {0, 90, 0}).GetPosition(), Vector3(0, 0, 32));
}

// Swap tests against the real library: banking may change at the exit only when the next piece
// can follow the new lean.
TEST(TrackSegment, ABankedExitSwapsInWhereOnlyTheLeanOfTheExitDiffers) {
    // Called for its effect, before the database is read; the return value is not used.
    TrackTest::Tool();
    Tandor::TrackEditorDB* db = Tandor::TrackEditorDB::Get();
    // Has to stop the test here, since front() on an empty list is undefined.
    ASSERT_TRUE(db && !db->SegmentLibraries.empty());
    const Tandor::TrackSegmentLibrary& library = *db->SegmentLibraries.front();
    auto get = [&](const char* id) {
        const TrackSegment* s = library.FindSegment(id);
        EXPECT_TRUE(s) << id;
        return s;
    };
    const TrackSegment& straight = *get("road_straight");
    const TrackSegment& boost = *get("road_boost_small");
    const TrackSegment& bankIn = *get("road_bank_in_left");
    const TrackSegment& corner = *get("road_cor_left");
    // The first overload compares the exits of both pieces and can also be given the next piece
    // and a library; null for both means there is no follower to consider.
    EXPECT_TRUE(straight.IsBankSwapCompatible(boost, nullptr, nullptr));
    EXPECT_TRUE(straight.IsBankSwapCompatible(boost, &straight, &library));
    EXPECT_FALSE(straight.IsBankSwapCompatible(bankIn, nullptr, nullptr)) << "the exit leans";
    EXPECT_FALSE(straight.IsBankSwapCompatible(corner, nullptr, nullptr)) << "the exit turns away";
    // This overload takes the entry type that the replacement must have, so the piece asked about
    // is the candidate.
    EXPECT_TRUE(boost.IsBankSwapCompatible(straight, CT::Flat));
    EXPECT_FALSE(get("road_bank_out_left")->IsBankSwapCompatible(straight, CT::Flat))
        << "it enters banked, not flat";

    // Filled in by the call in the segment's own space: a straight piece leaves along +z, upright,
    // on the far side of its centre.
    Vector3 pos, direction, normal;
    straight.GetOutCursorLocal(pos, direction, normal);
    EXPECT_NEAR(direction.z, 1, 1e-4f);
    EXPECT_NEAR(normal.y, 1, 1e-4f);
    EXPECT_GT(pos.z, 0);
}
