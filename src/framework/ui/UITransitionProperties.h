/// A request to change the controller tree: what kind of change, which controllers it names, the
/// template that animates it, whether it holds back older transitions, and the focus tag handed to
/// the controller that loses focus.
#pragma once
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"

#include <string>
#include <string_view>

namespace Engine {
class Transform;
}

namespace Vantle {

class UIViewController;
class UITransitionController;

enum class UITransitionType {
    AddChild = 0,
    RemoveChild = 1,
    ReplaceChild = 2,
    ReplaceSelf = 3,
    RemoveSelf = 4,
    PushRoot = 5,
    Back = 6,
    Push = 7,
    Pop = 8
};
void DescribeEnum(Engine::EnumTable<UITransitionType>& values);
std::string_view TransitionTypeName(UITransitionType type);

class UITransitionProperties {
public:
    UITransitionProperties() = default;
    UITransitionProperties(const UITransitionProperties&) = default;
    UITransitionProperties(UITransitionProperties&&) = default;
    UITransitionProperties& operator=(const UITransitionProperties&) = default;
    UITransitionProperties& operator=(UITransitionProperties&&) = default;
    virtual ~UITransitionProperties() = default;

    UITransitionType TransitionType = UITransitionType::AddChild;
    /// While it runs, older running transitions are not advanced.
    bool Block = true;
    Engine::Handle<UIViewController> FromController;
    Engine::Handle<UIViewController> ToController;
    /// Empty hands the coming controller's name to the one that loses focus.
    std::string FocusTag;
    /// None: the screen manager's default template is written here before use.
    Engine::Handle<UITransitionController> TransitionController;
    /// Where the coming view is placed; null means under the acting controller's view. Run time only.
    Engine::Transform* ViewParent() const { return mViewParent; }
    void SetViewParent(Engine::Transform* viewParent) { mViewParent = viewParent; }

    /// True when the request keeps the rule of its type; otherwise `error` says which rule.
    bool IsValid(std::string& error) const;
    std::string ToString() const;

    /// The plain request as the tree sees it, with any typed fields written into the base ones.
    virtual UITransitionProperties Resolved() const { return *this; }

    static UITransitionProperties AddChild(UITransitionController* transition, UIViewController* to,
                                           Engine::Transform* viewParent = nullptr);
    static UITransitionProperties RemoveChild(UITransitionController* transition, UIViewController* from);
    static UITransitionProperties ReplaceChild(UITransitionController* transition, UIViewController* from,
                                               UIViewController* to, Engine::Transform* viewParent = nullptr);
    static UITransitionProperties ReplaceSelf(UITransitionController* transition, UIViewController* to);
    static UITransitionProperties RemoveSelf(UITransitionController* transition);
    static UITransitionProperties PushRoot(UITransitionController* transition, UIViewController* to,
                                           std::string focusTag = {},
                                           Engine::Transform* viewParent = nullptr);
    static UITransitionProperties Back(UITransitionController* transition);
    static UITransitionProperties Push(UITransitionController* transition, UIViewController* to,
                                       std::string focusTag = {}, Engine::Transform* viewParent = nullptr);
    static UITransitionProperties PushToChild(UITransitionController* transition, UIViewController* to,
                                              UIViewController* from, std::string focusTag = {},
                                              Engine::Transform* viewParent = nullptr);
    static UITransitionProperties Pop(UITransitionController* transition);
    static UITransitionProperties PopFromChild(UITransitionController* transition, UIViewController* from);
    static UITransitionProperties PopReplace(UITransitionController* transition, UIViewController* to);
    static UITransitionProperties PopReplaceChild(UITransitionController* transition, UIViewController* to,
                                                  UIViewController* from);

    static void Describe(Engine::FieldTable<UITransitionProperties>& fields);

private:
    Engine::Transform* mViewParent = nullptr;
};

/// A request whose coming controller is of a known class, so that the screen that opens a dialog
/// can fill it before queuing and read its result when focus comes back.
template <class T>
class UITransitionToProperties : public UITransitionProperties {
public:
    Engine::Handle<T> TypedToController;

    void OnBeforeSerialize() { UITransitionProperties::ToController = TypedToController; }
    /// A base controller of another class leaves the typed one as it was.
    void OnAfterDeserialize() {
        if (auto typed = UITransitionProperties::ToController.template As<T>()) TypedToController = typed;
    }
    UITransitionProperties Resolved() const override {
        UITransitionProperties plain = *this;
        if (TypedToController) plain.ToController = TypedToController;
        return plain;
    }
    static void Describe(Engine::FieldTable<UITransitionToProperties>& fields) {
        fields.template Base<UITransitionProperties>();
    }
};

/// The bad-cast error of a typed form whose base field holds a controller of another class.
struct TransitionCastError : std::logic_error {
    using std::logic_error::logic_error;
};

template <class T>
class UITransitionFromProperties : public UITransitionProperties {
public:
    Engine::Handle<T> TypedFromController;

    void OnBeforeSerialize() { UITransitionProperties::FromController = TypedFromController; }
    void OnAfterDeserialize() { TypedFromController = Cast<T>(UITransitionProperties::FromController); }
    UITransitionProperties Resolved() const override {
        UITransitionProperties plain = *this;
        plain.FromController = TypedFromController;
        return plain;
    }

    template <class U>
    static Engine::Handle<U> Cast(const Engine::Handle<UIViewController>& controller) {
        if (!controller) return {};
        auto typed = controller.template As<U>();
        if (!typed) throw TransitionCastError("transition controller of the wrong class");
        return typed;
    }
};

template <class TFrom, class TTo>
class UITransitionPropertiesOf : public UITransitionProperties {
public:
    Engine::Handle<TFrom> TypedFromController;
    Engine::Handle<TTo> TypedToController;

    void OnBeforeSerialize() {
        UITransitionProperties::FromController = TypedFromController;
        UITransitionProperties::ToController = TypedToController;
    }
    void OnAfterDeserialize() {
        TypedFromController = UITransitionFromProperties<TFrom>::template Cast<TFrom>(FromController);
        TypedToController = UITransitionFromProperties<TTo>::template Cast<TTo>(ToController);
    }
    UITransitionProperties Resolved() const override {
        UITransitionProperties plain = *this;
        plain.FromController = TypedFromController;
        plain.ToController = TypedToController;
        return plain;
    }
};

} // namespace Vantle
