/// Where a scene object sits: local position, rotation and scale under its parent, with the
/// world matrix cached and invalidated for the whole subtree on any change.
#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"

#include <cstdint>

namespace Engine {

class Transform final : public Component {
public:
    Transform() = default;

    Vector3 LocalPosition() const { return mLocalPosition; }
    Quaternion LocalRotation() const { return mLocalRotation; }
    Vector3 LocalScale() const { return mLocalScale; }
    Vector3 LocalEulerAngles() const { return mLocalRotation.EulerAngles(); }
    void SetLocalPosition(Vector3 position);
    void SetLocalRotation(Quaternion rotation);
    void SetLocalScale(Vector3 scale);
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    // Most reads find the cache fresh: those are answered here, without a call.
    Vector3 Position() const {
        return mStale & kMatrixStale ? PositionFromParent() : mLocalToWorld.GetPosition();
    }
    Quaternion Rotation() const {
        if (mStale & kRotationStale) UpdateRotation();
        return mWorldRotation;
    }
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    /// The product of the local scales up to the root: exact while no rotated parent scales
    /// unevenly, which a shear would need.
    Vector3 LossyScale() const;
    void SetPosition(Vector3 position);
    void SetRotation(Quaternion rotation);
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation);

    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }
    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }

    /// A number that changes whenever this transform's world placement may have changed: a cache
    /// of something worked out from it stays right while the number is the one it was made at.
    /// Read it after `Rotation()` (or a world matrix): only a transform whose caches are not all
    /// stale is sure to be told of its ancestors' changes.
    uint64_t PoseStamp() const { return mPoseStamp; }

    const Matrix4x4& LocalToWorldMatrix() const {
        if (mStale & kMatrixStale) UpdateMatrix();
        return mLocalToWorld;
    }
    /// Built from the inverse local steps, so a zero scale gives zeros, not NaN.
    const Matrix4x4& WorldToLocalMatrix() const;

    Vector3 TransformPoint(Vector3 localPoint) const;
    Vector3 InverseTransformPoint(Vector3 worldPoint) const;
    /// Rotation only: lengths are kept.
    Vector3 TransformDirection(Vector3 localDirection) const { return Rotation() * localDirection; }
    Vector3 InverseTransformDirection(Vector3 worldDirection) const;
    /// Rotation and scale, no translation.
    Vector3 TransformVector(Vector3 localVector) const;
    Vector3 InverseTransformVector(Vector3 worldVector) const;

    void Translate(Vector3 offset, bool inWorldSpace = false);
    /// Turns by Euler degrees about local axes, or about world axes when asked.
    void Rotate(Vector3 eulerDegrees, bool inWorldSpace = false);
    void LookAt(Vector3 worldTarget, Vector3 worldUp = Vector3::Up());

    // The hierarchy, as transforms.
    Transform* Parent() const;
    void SetParent(Transform* parent, bool worldPositionStays = true);
    size_t ChildCount() const;
    Transform* GetChild(size_t index) const;
    Transform& Root() const;
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* Find(std::string_view path) const;
    bool IsChildOf(const Transform& ancestor) const;

protected:
    bool IsDestroyable() const override { return false; }

private:
    friend class SceneObject;
    /// Marks this and every cached descendant stale. The matrix, the rotation and the inverse are
    /// each rebuilt only when asked for, and each from its parent's of the same kind, so where one
    /// is stale it is stale in every descendant: the walk stops at a node with all three marked.
    void Invalidate(bool force = false);
    /// After a change of the local position, rotation or scale.
    void LocalChanged();
    void UpdateMatrix() const;
    void UpdateRotation() const;
    /// The world position while the world matrix is stale.
    Vector3 PositionFromParent() const;
    const Transform* ParentTransform() const;

    Vector3 mLocalPosition;
    Quaternion mLocalRotation;
    Vector3 mLocalScale = Vector3::One();
    Vector3 mInverseScale = Vector3::One(); ///< Each axis's reciprocal, 0 for a zero scale.

    /// The local position, rotation and scale as one matrix and its inverse, each rebuilt when
    /// asked for after one of them changed.
    mutable Matrix4x4 mLocalMatrix;
    mutable Matrix4x4 mLocalInverse;
    mutable bool mLocalMatrixStale = true;
    mutable bool mLocalInverseStale = true;
    mutable Matrix4x4 mLocalToWorld;
    mutable Matrix4x4 mWorldToLocal;
    mutable Quaternion mWorldRotation;
    /// Which of the three world caches are stale, as the bits below: one byte, so that the walk
    /// down a subtree tests a child with one compare.
    enum StaleBits : uint8_t { kMatrixStale = 1, kRotationStale = 2, kInverseStale = 4, kAllStale = 7 };
    mutable uint8_t mStale = kAllStale;
    uint64_t mPoseStamp = 0;
};

} // namespace Engine
