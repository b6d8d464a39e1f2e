/*
 * Projects a point beside the target onto the screen on each update and drives one of two markers
 * with it. A point inside the screen goes to the ahead marker; anything else is moved to an inset
 * border for the behind marker, whose arrow is turned towards it. The distance from player to
 * target sets the scale and opacity of the marker in use, while the other is hidden through its
 * canvas alpha. Until Setup has supplied the camera and both transforms, both markers stay hidden.
 */
#include "screens/race/PlayerMarker.h"

#include "engine/core/Mathf.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "screens/widgets/LocalisedText.h"

#include <cmath>

namespace Tandor {

using Engine::Vector2;
using Engine::Vector3;

void PlayerMarker::Marker::SetName(const std::string& name) {
    if (_name) _name->SetLocalisedText(name);
}

void PlayerMarker::Marker::Hide() {
    if (_canvas) _canvas->Alpha = 0;
}

void PlayerMarker::Marker::Scale(float distance) {
    if (!_transform) return;
    // The curve is read by the share of the range covered: with limits 15 and 65, a distance of 40
    // reads it at 0.5.
    float scale = _scaleCurve.Evaluate(Engine::Mathf::InverseLerp(_distanceMin, _distanceMax, distance));
    _transform->GetTransform().SetLocalScale({scale, scale, scale});
}

// With the defaults 15, 65 and 5, a distance of 67 gives 1 - 2/5 = 0.6, 12 gives 0.4, and 70 or
// more gives 0.
float PlayerMarker::Marker::AlphaAt(float distance) const {
    // A zero fade distance is a hard edge rather than a division by zero.
    if (distance > _distanceMax)
        return _fadeDistance > 0 ? Engine::Mathf::Clamp01(1 - (distance - _distanceMax) / _fadeDistance)
                                 : 0.0f;
    if (distance < _distanceMin)
        return _fadeDistance > 0 ? Engine::Mathf::Clamp01(1 - (_distanceMin - distance) / _fadeDistance)
                                 : 0.0f;
    return 1;
}

void PlayerMarker::Marker::Fade(float distance) {
    if (_canvas) _canvas->Alpha = AlphaAt(distance);
}

void PlayerMarker::Marker::SetPosition(Vector2 position) {
    if (_transform) _transform->AnchoredPosition = position;
}

void PlayerMarker::Marker::Rotate(Engine::Quaternion rotation) {
    if (_rotationTransform) _rotationTransform->GetTransform().SetLocalRotation(rotation);
}

void PlayerMarker::Marker::Describe(Engine::FieldTable<Marker>& fields) {
    fields.Add("_name", &Marker::_name);
    fields.Add("_transform", &Marker::_transform);
    fields.Add("_rotationTransform", &Marker::_rotationTransform);
    fields.Add("_canvas", &Marker::_canvas);
    fields.Add("_scaleCurve", &Marker::_scaleCurve);
    fields.Add("_distanceMin", &Marker::_distanceMin);
    fields.Add("_distanceMax", &Marker::_distanceMax);
    fields.Add("_fadeDistance", &Marker::_fadeDistance);
}

PlayerMarker::EdgePlacement PlayerMarker::PlaceOnEdge(Vector3 screenPoint, Vector2 screenSize) {
    Vector2 c = screenSize * 0.5f;
    Vector2 p{screenPoint.x, screenPoint.y};
    // Behind the camera the projection comes out flipped about the screen's centre; flip it back
    // about the same centre, so the arrow points to the side the ghost is really on.
    if (screenPoint.z < 0) p = c * 2.0f - p;
    // Half extents of the border, pulled in by 5%: a 1920 by 1080 screen gives 912 by 513 around
    // the centre.
    Vector2 b = c * 0.95f;
    Vector2 d = p - c;
    // atan2 measures from the x axis, so a quarter turn is taken off to make straight up 0; a
    // target directly to the right gives -90 degrees.
    float angle = std::atan2(d.y, d.x) - Engine::Mathf::PI / 2;
    Vector2 point;
    // A nearly vertical direction has no usable slope. A target exactly on the centre lands here
    // too and goes to the top edge.
    if (std::fabs(d.x) < 1e-6f) {
        point = {0, d.y >= 0 ? b.y : -b.y};
    } else {
        float s = d.y / d.x; // the slope of the line from the centre towards the target
        float y = d.y > 0 ? b.y : -b.y;
        // The line is first cut with the top or bottom border, and a flat line goes straight to a
        // side.
        point = {s != 0 ? y / s : (d.x > 0 ? b.x : -b.x), s != 0 ? y : 0.0f};
        // If that cut lies beyond a side, the side decides instead. On 1920 by 1080, d = (1920,
        // 540) has slope 0.28125, so y = 513 gives x = 1824, past 912, and the point becomes (912,
        // 256.5).
        if (point.x > b.x)
            point = {b.x, s * b.x};
        else if (point.x < -b.x)
            point = {-b.x, -s * b.x};
    }
    return {point + c, angle};
}

void PlayerMarker::Setup(const IRaceCamera& camera, Engine::Transform& target, const std::string& targetName,
                         Engine::Transform& player) {
    // Held as a plain pointer, so the camera must outlive the updates that use it.
    mCameraManager = &camera;
    mTargetTransform = target;
    mPlayerTransform = player;
    AheadMarker.SetName(targetName);
    BehindMarker.SetName(targetName);
    AheadMarker.Hide();
    BehindMarker.Hide();
}

void PlayerMarker::OnDisable() {
    AheadMarker.Hide();
    BehindMarker.Hide();
}

Vector2 PlayerMarker::ToCanvas(Vector2 screen) const {
    return CanvasTransform ? CanvasTransform->ScreenToLocal(screen) : screen;
}

void PlayerMarker::ComponentUpdate() {
    if (!mTargetTransform || !mPlayerTransform || !mCameraManager ||
        !mTargetTransform->GetSceneObject().ActiveInHierarchy()) {
        AheadMarker.Hide();
        BehindMarker.Hide();
        return;
    }
    Engine::Transform& target = *mTargetTransform;
    Vector3 targetPosition = target.Position();
    float distance = Vector3::Distance(mPlayerTransform->Position(), targetPosition);
    Vector3 anchor =
        targetPosition + target.Up() * OffsetYDistanceCurve.Evaluate(distance) + target.Right() * OffsetX;
    Vector3 p = mCameraManager->WorldToScreenPoint(anchor);
    Vector2 screen = mCameraManager->ScreenSize();

    // The depth test is needed because a point behind the camera can still project inside the
    // screen bounds.
    if (p.z > 0 && p.x > 0 && p.x < screen.x && p.y > 0 && p.y < screen.y) {
        BehindMarker.Hide();
        AheadMarker.Scale(distance);
        // Fade rewrites the alpha that Hide set to 0, which is what brings the marker back.
        AheadMarker.Fade(distance);
        AheadMarker.SetPosition(ToCanvas({p.x, p.y}));
        return;
    }
    AheadMarker.Hide();
    EdgePlacement edge = PlaceOnEdge(p, screen);
    BehindMarker.Rotate(Engine::Quaternion::Euler(0, 0, edge.Angle * Engine::Mathf::Rad2Deg));
    BehindMarker.Scale(distance);
    BehindMarker.Fade(distance);
    BehindMarker.SetPosition(ToCanvas(edge.Point));
}

void PlayerMarker::Describe(Engine::FieldTable<PlayerMarker>& fields) {
    fields.Add("OffsetYDistanceCurve", &PlayerMarker::OffsetYDistanceCurve);
    fields.Add("OffsetX", &PlayerMarker::OffsetX);
    fields.Add("CanvasTransform", &PlayerMarker::CanvasTransform);
    fields.Add("AheadMarker", &PlayerMarker::AheadMarker);
    fields.Add("BehindMarker", &PlayerMarker::BehindMarker);
}

} // namespace Tandor
