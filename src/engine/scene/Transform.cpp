/*
 * Holds each object's placement relative to its parent and works out world matrices and rotations
 * only when they are read. A setter marks the object and its subtree stale; a read then recomputes
 * through the parents and clears just the bit for the value it made. Local matrices have stale
 * flags of their own, so they survive a parent's move. Hierarchy calls are passed on to the
 * SceneObject, which owns the children.
 */
#include "engine/scene/Transform.h"

#include "engine/scene/SceneObject.h"

namespace Engine {

namespace {
// A flattened axis has no inverse; 0 keeps infinities out of the matrices. A scale of (2, 0, 4)
// gives (0.5, 0, 0.25).
float SafeInverse(float v) {
    return v != 0.0f ? 1.0f / v : 0.0f;
}
Vector3 SafeInverse(Vector3 v) {
    return {SafeInverse(v.x), SafeInverse(v.y), SafeInverse(v.z)};
}
} // namespace

const Transform* Transform::ParentTransform() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// May stop at a fully stale transform because its descendants are stale as well: reading a child's
// world value refreshes the parents first, so a child is never fresher than its parent. `force`
// walks the subtree regardless. The stamp stays the same when the walk stops early, so two moves
// with no read between them can raise it once.
void Transform::Invalidate(bool force) {
    if (mStale == kAllStale && !force) return;
    mStale = kAllStale;
    ++mPoseStamp;
    // Most of a moving car's children are already stale (nothing read them since the last move):
    // they are passed over here rather than called.
    for (const std::unique_ptr<SceneObject>& child : GetSceneObject().mChildren) {
        Transform& transform = *child->mTransform;
        if (force || transform.mStale != kAllStale) transform.Invalidate(force);
    }
}

void Transform::UpdateMatrix() const {
    if (!(mStale & kMatrixStale)) return;
    // A moving parent leaves most children's own placement as it was: their local matrix is kept.
    if (mLocalMatrixStale) {
        mLocalMatrix = Matrix4x4::TRS(mLocalPosition, mLocalRotation, mLocalScale);
        mLocalMatrixStale = false;
    }
    const Transform* parent = ParentTransform();
    // The parent's matrix stands on the left, so a point goes through the local placement first.
    mLocalToWorld = parent != nullptr ? parent->LocalToWorldMatrix() * mLocalMatrix : mLocalMatrix;
    mStale = static_cast<uint8_t>(mStale & ~kMatrixStale);
}

void Transform::UpdateRotation() const {
    if (!(mStale & kRotationStale)) return;
    const Transform* parent = ParentTransform();
    // Normalised at each level, so rounding errors do not grow down a deep chain.
    mWorldRotation =
        parent != nullptr ? Quaternion::Normalize(parent->Rotation() * mLocalRotation) : mLocalRotation;
    mStale = static_cast<uint8_t>(mStale & ~kRotationStale);
}

// Sets the local flags itself, because `Invalidate` leaves them alone and may return at once when
// the world values are already stale.
void Transform::LocalChanged() {
    mLocalMatrixStale = mLocalInverseStale = true;
    Invalidate();
}

void Transform::SetLocalPosition(Vector3 position) {
    mLocalPosition = position;
    LocalChanged();
}

void Transform::SetLocalRotation(Quaternion rotation) {
    mLocalRotation = Quaternion::Normalize(rotation);
    LocalChanged();
}

void Transform::SetLocalScale(Vector3 scale) {
    mLocalScale = scale;
    // Kept in step with the scale, as `WorldToLocalMatrix` and the inverse transforms read it
    // rather than divide.
    mInverseScale = SafeInverse(scale);
    LocalChanged();
}

Vector3 Transform::PositionFromParent() const {
    // Only the translation column is wanted. It is summed term by term as the whole product sums
    // it, so it is the position the world matrix will hold, without building the rest.
    const Transform* parent = ParentTransform();
    if (parent == nullptr) return mLocalPosition;
    const Matrix4x4& m = parent->LocalToWorldMatrix();
    const Vector3 t = mLocalPosition;
    // The matrix is indexed column first, so column 3 is the parent's translation. With a parent
    // at x = 10, scaled by 2 and unrotated, a local x of 1 gives 2 * 1 + 10 = 12.
    auto entry = [&](int row) {
        float sum = 0;
        sum += m.m[0][row] * t.x;
        sum += m.m[1][row] * t.y;
        sum += m.m[2][row] * t.z;
        sum += m.m[3][row] * 1.0f;
        return sum;
    };
    return {entry(0), entry(1), entry(2)};
}

// Multiplies scales axis by axis and ignores rotations between levels, so it is exact only while
// the axes stay aligned.
Vector3 Transform::LossyScale() const {
    Vector3 scale = mLocalScale;
    for (const Transform* t = ParentTransform(); t != nullptr; t = t->ParentTransform())
        scale = Vector3::Scale(scale, t->mLocalScale);
    return scale;
}

// If the parent is scaled to 0 on an axis, the local position becomes 0 there, whatever was asked
// for.
void Transform::SetPosition(Vector3 position) {
    const Transform* parent = ParentTransform();
    SetLocalPosition(parent != nullptr ? parent->InverseTransformPoint(position) : position);
}

void Transform::SetRotation(Quaternion rotation) {
    const Transform* parent = ParentTransform();
    // World rotation is parent times local, so the parent's inverse goes on the left to leave the
    // local part.
    SetLocalRotation(parent != nullptr ? Quaternion::Inverse(parent->Rotation()) * rotation : rotation);
}

void Transform::SetPositionAndRotation(Vector3 position, Quaternion rotation) {
    // As SetPosition then SetRotation, with one look-up of the parent and one walk of the subtree.
    const Transform* parent = ParentTransform();
    if (parent != nullptr) {
        mLocalPosition = parent->InverseTransformPoint(position);
        mLocalRotation = Quaternion::Normalize(Quaternion::Inverse(parent->Rotation()) * rotation);
    } else {
        mLocalPosition = position;
        mLocalRotation = Quaternion::Normalize(rotation);
    }
    LocalChanged();
}

// Undoes scale, rotation and translation in reverse order, and for the same reason puts the
// parent's inverse on the right. Both the local inverse and the world result are cached, each with
// its own flag.
const Matrix4x4& Transform::WorldToLocalMatrix() const {
    if (mStale & kInverseStale) {
        if (mLocalInverseStale) {
            mLocalInverse = Matrix4x4::Scale(mInverseScale) *
                            Matrix4x4::Rotate(Quaternion::Inverse(mLocalRotation)) *
                            Matrix4x4::Translate(-mLocalPosition);
            mLocalInverseStale = false;
        }
        const Transform* parent = ParentTransform();
        mWorldToLocal = parent != nullptr ? mLocalInverse * parent->WorldToLocalMatrix() : mLocalInverse;
        mStale = static_cast<uint8_t>(mStale & ~kInverseStale);
    }
    return mWorldToLocal;
}

Vector3 Transform::TransformPoint(Vector3 localPoint) const {
    return LocalToWorldMatrix().MultiplyPoint3x4(localPoint);
}

// Recurses up to the root, then undoes each level's translation, rotation and scale on the way
// back, without touching the cached matrices. With a parent at x = 10 scaled by 2, a world x of 12
// gives (12 - 10) * 0.5 = 1.
Vector3 Transform::InverseTransformPoint(Vector3 worldPoint) const {
    const Transform* parent = ParentTransform();
    Vector3 p = parent != nullptr ? parent->InverseTransformPoint(worldPoint) : worldPoint;
    return Vector3::Scale(Quaternion::Inverse(mLocalRotation) * (p - mLocalPosition), mInverseScale);
}

// Undoes rotation only, so the length stays; `InverseTransformVector` undoes scale as well.
Vector3 Transform::InverseTransformDirection(Vector3 worldDirection) const {
    return Quaternion::Inverse(Rotation()) * worldDirection;
}

Vector3 Transform::TransformVector(Vector3 localVector) const {
    return LocalToWorldMatrix().MultiplyVector(localVector);
}

// As `InverseTransformPoint` without the translation, since a vector has no position.
Vector3 Transform::InverseTransformVector(Vector3 worldVector) const {
    const Transform* parent = ParentTransform();
    Vector3 v = parent != nullptr ? parent->InverseTransformVector(worldVector) : worldVector;
    return Vector3::Scale(Quaternion::Inverse(mLocalRotation) * v, mInverseScale);
}

void Transform::Translate(Vector3 offset, bool inWorldSpace) {
    SetPosition(Position() + (inWorldSpace ? offset : TransformDirection(offset)));
}

void Transform::Rotate(Vector3 eulerDegrees, bool inWorldSpace) {
    Quaternion turn = Quaternion::Euler(eulerDegrees);
    // A world turn is applied after the present rotation, so it multiplies on the left; a local
    // turn multiplies on the right and needs no parent.
    if (inWorldSpace)
        SetRotation(turn * Rotation());
    else
        SetLocalRotation(mLocalRotation * turn);
}

void Transform::LookAt(Vector3 worldTarget, Vector3 worldUp) {
    Vector3 forward = worldTarget - Position();
    // A target at the object's own position gives no direction to face, so the rotation is kept.
    if (forward.Normalized() == Vector3::Zero()) return;
    SetRotation(Quaternion::LookRotation(forward, worldUp));
}

Transform* Transform::Parent() const {
    SceneObject* parent = GetSceneObject().Parent();
    return parent != nullptr ? &parent->GetTransform() : nullptr;
}

// A null parent is passed on as null, since the SceneObject does the reparenting.
void Transform::SetParent(Transform* parent, bool worldPositionStays) {
    GetSceneObject().SetParent(parent != nullptr ? &parent->GetSceneObject() : nullptr, worldPositionStays);
}

size_t Transform::ChildCount() const {
    return GetSceneObject().ChildCount();
}

// Null when the object has no such child, so callers must test the result; `Parent` and `Find` do
// likewise.
Transform* Transform::GetChild(size_t index) const {
    SceneObject* child = GetSceneObject().GetChild(index);
    return child != nullptr ? &child->GetTransform() : nullptr;
}

Transform& Transform::Root() const {
    return GetSceneObject().Root().GetTransform();
}

int Transform::SiblingIndex() const {
    return GetSceneObject().SiblingIndex();
}

void Transform::SetSiblingIndex(int index) {
    GetSceneObject().SetSiblingIndex(index);
}

Transform* Transform::Find(std::string_view path) const {
    SceneObject* found = GetSceneObject().Find(path);
    return found != nullptr ? &found->GetTransform() : nullptr;
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    return GetSceneObject().IsChildOf(ancestor.GetSceneObject());
}

} // namespace Engine
