/// Builds the visible car from a short description: a lofted, flat-shaded body whose lower edge
/// climbs over the wheel arches, a glass cabin, lamps, exhaust tips and the two kinds of wheel.
/// Everything is a few hundred triangles, built in well under a millisecond.
#pragma once

#include "engine/core/MeshData.h"
#include "engine/core/fields/FieldTable.h"

#include <vector>

namespace Tandor {

struct CarShape {
    /// One cut across the body, rear to front. Metres, with the car's origin on the ground.
    struct Station {
        float Z = 0;         ///< Along the car, + forward.
        float Deck = 1;      ///< Height of the top surface.
        float HalfWidth = 1; ///< At the belt line, the widest part.

        static void Describe(Engine::FieldTable<Station>& fields) {
            fields.Compact = true;
            fields.Add("Z", &Station::Z);
            fields.Add("Deck", &Station::Deck);
            fields.Add("HalfWidth", &Station::HalfWidth);
        }
    };

    std::vector<Station> Stations;
    float Floor = 0.3f;                          ///< Underside of the body, m.
    float Belt = 0.84f;                          ///< Height of the widest line, m.
    float Crown = 0.04f;                         ///< How much the deck rises at the centre line, m.
    float CabinRear = -1.3f, CabinFront = 0.45f; ///< Where the glass meets the deck, m.
    float RoofRear = -0.85f, RoofFront = -0.15f; ///< m.
    float RoofHeight = 1.34f;
    float CabinHalfWidth = 0.78f, RoofHalfWidth = 0.62f;
    float AxleFront = 1.35f, AxleRear = -1.35f; ///< Wheel centres along the car, m.
    float WheelCenterHeight = 0.36f;            ///< m above the ground at rest.
    float ArchRadius = 0.46f;                   ///< m.
    float WheelRadius = 0.36f, WheelWidth = 0.26f;
    float TrackHalfWidth = 0.8f; ///< Wheel centres from the middle, m.

    /// The game's muscle car: long hood, short deck, fastback cabin.
    static CarShape MuscleCar();

    static void Describe(Engine::FieldTable<CarShape>& fields);
};

struct CarColors {
    Engine::Color Paint, Stripe, Trim, Glass; ///< Linear.
};

/// The parts of the car, each its own mesh so that each can have its own renderer and material.
namespace CarMeshBuilder {

enum BodySubMeshes { BodyPaint = 0, BodyStripe = 1, BodyTrim = 2, BodyGlass = 3, BodySubMeshCount = 4 };

/// Body shell and cabin, in the sub-meshes above, coloured through the materials.
Engine::MeshData Body(const CarShape& shape);
/// The red lamps across the tail, facing back.
Engine::MeshData TailLights(const CarShape& shape);
/// The two round lamps in the nose, facing forward.
Engine::MeshData HeadLights(const CarShape& shape);
/// Two exhaust tips under the rear bumper.
Engine::MeshData ExhaustTips(const CarShape& shape);
/// A flame out of each exhaust tip, pointing back: bright core to a transparent tip, as vertex colours.
Engine::MeshData ExhaustFlames(const CarShape& shape);
/// A wheel centred on its axle (x): tyre in sub-mesh 0, rim in sub-mesh 1. `blurred` draws the rim
/// as the smeared disc a fast wheel shows instead of spokes.
Engine::MeshData Wheel(const CarShape& shape, bool blurred);
/// A flat soft blob for the ground under the car: dark centre fading out at its edge, facing +y.
Engine::MeshData ShadowBlob(float halfWidth, float halfLength);

} // namespace CarMeshBuilder

} // namespace Tandor
