/// Marks the ghost car on screen: a tag above it while it is in view, or an arrow on the screen's
/// edge that points towards it while it is out of view or behind the camera.
#pragma once

#include "engine/core/AnimationCurve.h"
#include "engine/core/Math.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIViewComponent.h"
#include "screens/race/IRaceCamera.h"

#include <string>

namespace Engine {
class CanvasGroup;
class RectTransform;
class Transform;
} // namespace Engine

namespace Tandor {

class LocalisedText;

class PlayerMarker : public Vantle::UIViewComponent {
public:
    /// One of the two looks of the marker; every operation skips a part that is not set.
    class Marker {
    public:
        Engine::Handle<LocalisedText> _name;
        Engine::Handle<Engine::RectTransform> _transform;
        Engine::Handle<Engine::RectTransform> _rotationTransform;
        Engine::Handle<Engine::CanvasGroup> _canvas;
        Engine::AnimationCurve _scaleCurve = Engine::AnimationCurve::Linear(0, 1, 1, 1);
        float _distanceMin = 15; ///< Metres; fully visible from here...
        float _distanceMax = 65; ///< ...to here.
        float _fadeDistance =
            5; ///< Metres over which it fades in below the minimum and out above the maximum.

        void SetName(const std::string& name);
        void Hide();
        void Scale(float distance);
        void Fade(float distance);
        /// In the local space of the marker's parent rectangle.
        void SetPosition(Engine::Vector2 position);
        void Rotate(Engine::Quaternion rotation);

        /// Opacity at a distance in metres, 0 to 1.
        float AlphaAt(float distance) const;

        static void Describe(Engine::FieldTable<Marker>& fields);
    };

    /// Where the edge arrow sits for a target projected to `screenPoint` (pixels, depth in z), and
    /// its turn about the screen normal in radians.
    struct EdgePlacement {
        Engine::Vector2 Point; ///< Pixels from the lower left corner.
        float Angle = 0;       ///< Radians; 0 points straight up.
    };
    static EdgePlacement PlaceOnEdge(Engine::Vector3 screenPoint, Engine::Vector2 screenSize);

    Engine::AnimationCurve OffsetYDistanceCurve = Engine::AnimationCurve::Linear(0, 1.5f, 100, 4);
    float OffsetX = 3; ///< Metres to the right of the target.
    Engine::Handle<Engine::RectTransform> CanvasTransform;
    Marker AheadMarker;
    Marker BehindMarker;

    void Setup(const IRaceCamera& camera, Engine::Transform& target, const std::string& targetName,
               Engine::Transform& player);

    static void Describe(Engine::FieldTable<PlayerMarker>& fields);

protected:
    void OnDisable() override;
    void ComponentUpdate() override;

private:
    Engine::Vector2 ToCanvas(Engine::Vector2 screen) const;

    const IRaceCamera* mCameraManager = nullptr;
    Engine::Handle<Engine::Transform> mTargetTransform;
    Engine::Handle<Engine::Transform> mPlayerTransform;
};

} // namespace Tandor
