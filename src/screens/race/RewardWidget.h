/// One claimed reward on the reward splash: its icon, picture and amount, swapped for the next
/// reward with a consume-and-replace animation.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

namespace Engine {
class UIImage;
class UISprite;
} // namespace Engine
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class LocalisedText;

class RewardWidget : public Engine::Component {
public:
    static constexpr const char* IdleStateAnimation = "State_Idle";
    static constexpr const char* ConsumeStateAnimation = "State_Consume";
    static constexpr const char* TransitionReplaceAnimation = "Transition_Replace";

    Engine::Handle<Vantle::PlayablesController> _playablesController;
    Engine::Handle<LocalisedText> _valueText;
    Engine::Handle<Engine::UIImage> _iconImage, _thumbnailImage;

    /// `replace` animates the change from the reward before; the first reward simply appears.
    void Setup(Engine::Handle<Engine::UISprite> icon, Engine::Handle<Engine::UISprite> thumbnail,
               int rewardAmount, bool replace);
    void Consume();
    /// True once the clip playing has ended, or when there is nothing to play it on.
    bool IsFinished() const;

    static void Describe(Engine::FieldTable<RewardWidget>& fields);
};

} // namespace Tandor
