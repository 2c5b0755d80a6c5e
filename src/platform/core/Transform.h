#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/math/Quaternion.h"
#include "platform/math/Vector3.h"

namespace platform {

class GameObject;

// The placement of a scene object: local position, rotation and scale relative to its parent,
// and its ordered children. World values are derived from the parent chain on request. Part of
// its object; a Ref<Transform> reads as none once the object is gone.
class Transform final : public Object {
public:
    explicit Transform(GameObject& owner) : owner_(&owner) { RegisterHandle(); }
    ~Transform() override;
    Transform(const Transform&) = delete;
    Transform& operator=(const Transform&) = delete;

    GameObject& gameObject() const { return *owner_; }

    Vector3 LocalPosition() const { return localPosition_; }
    // The setters mark a change only when the placement does change.
    void SetLocalPosition(Vector3 position) {
        if (position == localPosition_) return;
        localPosition_ = position;
        MarkChanged();
    }
    Quaternion LocalRotation() const { return localRotation_; }
    void SetLocalRotation(Quaternion rotation) {
        if (rotation == localRotation_) return;  // spares the square root too
        rotation = rotation.Normalized();
        if (rotation == localRotation_) return;
        localRotation_ = rotation;
        MarkChanged();
    }
    Vector3 LocalScale() const { return localScale_; }
    void SetLocalScale(Vector3 scale) {
        if (scale == localScale_) return;
        localScale_ = scale;
        MarkChanged();
    }
    Vector3 LocalEulerAngles() const { return localRotation_.EulerAngles(); }
    void SetLocalEulerAngles(Vector3 degrees) { SetLocalRotation(Quaternion::Euler(degrees)); }

    Vector3 Position() const {
        return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
    }
    void SetPosition(Vector3 position);
    Quaternion Rotation() const {
        return parent_ ? (parent_->Rotation() * localRotation_).Normalized() : localRotation_;
    }
    void SetRotation(Quaternion rotation);
    Vector3 EulerAngles() const { return Rotation().EulerAngles(); }
    void SetEulerAngles(Vector3 degrees) { SetRotation(Quaternion::Euler(degrees)); }
    Vector3 LossyScale() const {
        return parent_ ? Vector3::Scale(parent_->LossyScale(), localScale_) : localScale_;
    }
    void SetPositionAndRotation(Vector3 position, Quaternion rotation) {
        SetPosition(position);
        SetRotation(rotation);
    }

    Vector3 Forward() const { return Rotation() * Vector3::Forward(); }
    Vector3 Right() const { return Rotation() * Vector3::Right(); }
    Vector3 Up() const { return Rotation() * Vector3::Up(); }

    Vector3 TransformPoint(Vector3 local) const {
        const Vector3 inParent =
            localPosition_ + localRotation_ * Vector3::Scale(localScale_, local);
        return parent_ ? parent_->TransformPoint(inParent) : inParent;
    }
    Vector3 InverseTransformPoint(Vector3 world) const;
    Vector3 TransformDirection(Vector3 local) const { return Rotation() * local; }
    Vector3 InverseTransformDirection(Vector3 world) const {
        return Quaternion::Inverse(Rotation()) * world;
    }

    // Turns so that forward points at target.
    void LookAt(Vector3 target, Vector3 up = Vector3::Up());
    // Moves by delta in world space.
    void Translate(Vector3 delta) { SetPosition(Position() + delta); }
    // Turns by the given angles about the local axes.
    void Rotate(Vector3 eulerDegrees) {
        SetLocalRotation(localRotation_ * Quaternion::Euler(eulerDegrees));
    }

    // A value of its world's placement clock, renewed whenever this transform's local placement
    // or parent, or its object's layer, changes: caches of world placements (the physics)
    // compare it, up the parent chain, with the clock at the time they last looked.
    std::uint64_t ChangeStamp() const { return changeStamp_; }
    void MarkChanged();
    // From now on this transform's changes are also listed in its world's report of changed
    // placements (World::TakePlacementReports), for caches that would rather not scan.
    void ReportChanges();
    bool ReportsChanges() const { return reportsChanges_; }
    // Kept for the cache that asked for the reports (the physics: where the moving colliders on
    // this transform are listed), so that a reported transform finds them without a search.
    std::uint32_t ReportSlot() const { return reportSlot_; }
    void SetReportSlot(std::uint32_t slot) { reportSlot_ = slot; }

    Transform* Parent() const { return parent_; }
    // Re-parents (nullptr: to the scene root). With worldPositionStays the world placement is
    // kept, else the local one. Activation state follows the new parent at once.
    void SetParent(Transform* parent, bool worldPositionStays = true);
    int ChildCount() const { return static_cast<int>(children_.size()); }
    Transform& Child(int index) const { return *children_[static_cast<std::size_t>(index)]; }
    // The first direct child with this name.
    Transform* Find(std::string_view name) const;
    Transform& Root();
    int SiblingIndex() const;
    bool IsChildOf(const Transform& ancestor) const;

private:
    friend class World;
    GameObject* owner_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    Vector3 localPosition_;
    Quaternion localRotation_;
    Vector3 localScale_ = Vector3::One();
    std::uint64_t changeStamp_ = 0;
    bool reportsChanges_ = false;
    std::uint32_t reportSlot_ = 0;
    std::uint64_t reportedIn_ = 0;  // the world's report round it was last listed in
};

}  // namespace platform
