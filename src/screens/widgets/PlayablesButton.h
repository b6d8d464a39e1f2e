/// A long-press button whose looks are named clips played on the clip player of its object. The
/// clip names come in named sets, so that one button can change its whole look (locked, unlocked,
/// selected) by naming a set.
#pragma once

#include "engine/core/fields/FieldTable.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIView.h"
#include "screens/widgets/LongPressButton.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class PlayablesButton : public LongPressButton,
                        public Vantle::IUIViewComponent,
                        public Vantle::IContentNeeds {
public:
    struct ButtonState {
        std::string Name = "Default";
        std::string Idle = "Idle";
        std::string Pressed = "Pressed";
        std::string Disabled = "Disabled";
        std::string Selected = "Selected";
        std::string Highlighted = "Highlighted";
        static void Describe(Engine::FieldTable<ButtonState>& fields);
    };

    std::vector<ButtonState> _buttonStates{ButtonState{}};

    /// The active set's name, or "" when there is none.
    std::string ActiveState() const;
    /// Selects the first set of that name (no match keeps the current one) and snaps to its idle look.
    void SetActiveState(const std::string& name);
    Vantle::PlayablesController* PlayablesController();
    const std::optional<std::string>& QueuedAnimation() const { return mQueuedAnimation; }

    bool ComponentEnabled() const override { return mComponentEnabled; }
    void EnableComponent() override { mComponentEnabled = true; }
    void DisableComponent() override { mComponentEnabled = false; }
    bool CanAnimate();

    /// Plays a clip now, or queues it while another plays (snap cuts in and shows its end pose).
    void TryPlayState(const std::string& stateName, bool snap);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<PlayablesButton>& fields);

protected:
    void ApplyState(States state) override;
    void Update() override;

private:
    const ButtonState* Active() const;

    Vantle::PlayablesController* mPlayablesController = nullptr;
    States mLastSelectionState = States::Normal;
    int mActiveStateIndex = 0;
    std::optional<std::string> mQueuedAnimation;
    bool mComponentEnabled = true;
};

} // namespace Tandor
