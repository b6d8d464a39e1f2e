/*
 * Builds, checks and names requests to change the controller tree. The static factories fill in
 * just the fields their kind of request needs and check nothing themselves; IsValid applies the
 * rules later, when UITransitionController::Instantiate calls it. Several factories share one
 * type, so for Push and Pop it is the controllers that are set, not the type, that select the
 * variant.
 */
#include "framework/ui/UITransitionProperties.h"

#include "framework/ui/UITransitionController.h"
#include "framework/ui/UIViewController.h"

namespace Vantle {

// A new type needs an entry here and in TransitionTypeName, and its own cases in IsValid and in
// UITransitionController::SetUp.
void DescribeEnum(Engine::EnumTable<UITransitionType>& values) {
    values.Add("AddChild", UITransitionType::AddChild);
    values.Add("RemoveChild", UITransitionType::RemoveChild);
    values.Add("ReplaceChild", UITransitionType::ReplaceChild);
    values.Add("ReplaceSelf", UITransitionType::ReplaceSelf);
    values.Add("RemoveSelf", UITransitionType::RemoveSelf);
    values.Add("PushRoot", UITransitionType::PushRoot);
    values.Add("Back", UITransitionType::Back);
    values.Add("Push", UITransitionType::Push);
    values.Add("Pop", UITransitionType::Pop);
}

// The enum value is the index into the table, so the names must stay in the enum's order: Back is
// 6 and finds the seventh entry. A value outside the table, a negative one included since it turns
// into a huge size_t, gives "Unknown".
std::string_view TransitionTypeName(UITransitionType type) {
    static constexpr std::string_view names[] = {"AddChild",    "RemoveChild", "ReplaceChild",
                                                 "ReplaceSelf", "RemoveSelf",  "PushRoot",
                                                 "Back",        "Push",        "Pop"};
    auto index = static_cast<size_t>(type);
    return index < std::size(names) ? names[index] : std::string_view("Unknown");
}

// Checks only which controllers are set, not whether they fit the tree; SetUp and StartTransition
// find that out. error is cleared first, so an old message can't make a good request fail, and a
// type without a case passes.
bool UITransitionProperties::IsValid(std::string& error) const {
    error.clear();
    const bool to = static_cast<bool>(ToController), from = static_cast<bool>(FromController);
    // Each kind names the controllers it needs; the message says which kind broke its rule.
    switch (TransitionType) {
    case UITransitionType::AddChild:
        if (!to || from) error = "Improper AddChild Transition";
        break;
    case UITransitionType::RemoveChild:
        if (!from || to) error = "Improper RemoveChild Transition";
        break;
    case UITransitionType::ReplaceChild:
        if (!from || !to) error = "Improper ReplaceChild Transition";
        break;
    case UITransitionType::ReplaceSelf:
        if (!to || from) error = "Improper ReplaceSelf Transition";
        break;
    // RemoveSelf and Back name no controller because both work on the acting controller, which
    // SetUp gets from the modifier.
    case UITransitionType::RemoveSelf:
        if (to || from) error = "Improper RemoveSelf Transition";
        break;
    case UITransitionType::PushRoot:
        if (!to || from) error = "Improper PushRoot Transition";
        break;
    case UITransitionType::Back:
        if (to || from) error = "Improper Back Transition";
        break;
    // A from controller is optional: without it the acting controller is covered, with it the one
    // in the acting controller's child stack.
    case UITransitionType::Push:
        if (!to) error = "Improper Push Transition";
        break;
    // Every combination is allowed, matching the four factories Pop, PopFromChild, PopReplace and
    // PopReplaceChild.
    case UITransitionType::Pop:
        break;
    }
    return error.empty();
}

// Used in error messages, so it must cope with incomplete requests: an unset controller gives an
// empty name, as in "Type: Push - To: Shop - From: ".
std::string UITransitionProperties::ToString() const {
    auto name = [](const Engine::Handle<UIViewController>& c) { return c ? c.Get().Name : std::string(); };
    return "Type: " + std::string(TransitionTypeName(TransitionType)) + " - To: " + name(ToController) +
           " - From: " + name(FromController);
}

namespace {
// Fields not set here keep their defaults, so a factory's request blocks older transitions until
// the caller clears Block.
UITransitionProperties Make(UITransitionType type, UITransitionController* transition) {
    UITransitionProperties p;
    p.TransitionType = type;
    p.TransitionController = transition;
    return p;
}
} // namespace

UITransitionProperties UITransitionProperties::AddChild(UITransitionController* t, UIViewController* to,
                                                        Engine::Transform* viewParent) {
    auto p = Make(UITransitionType::AddChild, t);
    p.ToController = to;
    p.SetViewParent(viewParent);
    return p;
}
UITransitionProperties UITransitionProperties::RemoveChild(UITransitionController* t,
                                                           UIViewController* from) {
    auto p = Make(UITransitionType::RemoveChild, t);
    p.FromController = from;
    return p;
}
UITransitionProperties UITransitionProperties::ReplaceChild(UITransitionController* t, UIViewController* from,
                                                            UIViewController* to,
                                                            Engine::Transform* viewParent) {
    auto p = Make(UITransitionType::ReplaceChild, t);
    p.FromController = from;
    p.ToController = to;
    p.SetViewParent(viewParent);
    return p;
}
// Takes no view parent, so the coming view goes under the acting controller's view. By then SetUp
// has made that the parent of the controller being replaced.
UITransitionProperties UITransitionProperties::ReplaceSelf(UITransitionController* t, UIViewController* to) {
    auto p = Make(UITransitionType::ReplaceSelf, t);
    p.ToController = to;
    return p;
}
UITransitionProperties UITransitionProperties::RemoveSelf(UITransitionController* t) {
    return Make(UITransitionType::RemoveSelf, t);
}
UITransitionProperties UITransitionProperties::PushRoot(UITransitionController* t, UIViewController* to,
                                                        std::string focusTag, Engine::Transform* viewParent) {
    auto p = Make(UITransitionType::PushRoot, t);
    p.ToController = to;
    p.FocusTag = std::move(focusTag);
    p.SetViewParent(viewParent);
    return p;
}
UITransitionProperties UITransitionProperties::Back(UITransitionController* t) {
    return Make(UITransitionType::Back, t);
}
UITransitionProperties UITransitionProperties::Push(UITransitionController* t, UIViewController* to,
                                                    std::string focusTag, Engine::Transform* viewParent) {
    auto p = Make(UITransitionType::Push, t);
    p.ToController = to;
    p.FocusTag = std::move(focusTag);
    p.SetViewParent(viewParent);
    return p;
}
// Has the type Push; the from controller alone makes SetUp keep the acting controller and cover
// from in its child stack.
UITransitionProperties UITransitionProperties::PushToChild(UITransitionController* t, UIViewController* to,
                                                           UIViewController* from, std::string focusTag,
                                                           Engine::Transform* viewParent) {
    auto p = Push(t, to, std::move(focusTag), viewParent);
    p.FromController = from;
    return p;
}
UITransitionProperties UITransitionProperties::Pop(UITransitionController* t) {
    return Make(UITransitionType::Pop, t);
}
UITransitionProperties UITransitionProperties::PopFromChild(UITransitionController* t,
                                                            UIViewController* from) {
    auto p = Make(UITransitionType::Pop, t);
    p.FromController = from;
    return p;
}
// Has the type Pop with a coming controller: once the top is popped, TransitionedOut brings this
// one in instead of giving focus back to the one below.
UITransitionProperties UITransitionProperties::PopReplace(UITransitionController* t, UIViewController* to) {
    auto p = Make(UITransitionType::Pop, t);
    p.ToController = to;
    return p;
}
// Takes to before from, the reverse of ReplaceChild. Both are UIViewController pointers, so
// swapped arguments still compile.
UITransitionProperties UITransitionProperties::PopReplaceChild(UITransitionController* t,
                                                               UIViewController* to, UIViewController* from) {
    auto p = PopReplace(t, to);
    p.FromController = from;
    return p;
}

// The view parent isn't listed, as it is a plain pointer set at run time.
void UITransitionProperties::Describe(Engine::FieldTable<UITransitionProperties>& fields) {
    fields.Add("TransitionType", &UITransitionProperties::TransitionType);
    fields.Add("Block", &UITransitionProperties::Block);
    fields.Add("FromController", &UITransitionProperties::FromController);
    fields.Add("ToController", &UITransitionProperties::ToController);
    fields.Add("FocusTag", &UITransitionProperties::FocusTag);
    fields.Add("TransitionController", &UITransitionProperties::TransitionController);
}

} // namespace Vantle
