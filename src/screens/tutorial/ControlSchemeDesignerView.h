/// The touch layout designer's view: the four driving zones the player drags and resizes, the
/// presets and the custom layout to choose from, and the accelerator switch. Zones that overlap
/// are flagged and lock the apply button.
#pragma once

#include "engine/core/Math.h"
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "race/touch/UserTouchInputControlScheme.h"

#include <array>
#include <string>
#include <vector>

namespace Engine {
class RectTransform;
}

namespace Tandor {

class AnimatedToggle;
class DraggablePanel;
class OptionsWidget;
class PlayablesButton;

class ControlSchemeDesignerView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    /// A layout made in the editor. Each rectangle is given by its centre and size in canvas units,
    /// relative to the centre of the zones' parent.
    struct ControlSchemePreset {
        struct Zone {
            Engine::Vector2 Centre{0, 0};
            Engine::Vector2 Size{100, 100};
            static void Describe(Engine::FieldTable<Zone>& fields);
        };
        std::string DisplayName;
        bool ShowAccelerator = true;
        Zone Left, Right, Brake, Accelerator;
        static void Describe(Engine::FieldTable<ControlSchemePreset>& fields);
    };

    enum ZoneIndex { LeftZone = 0, RightZone = 1, BrakeZone = 2, AcceleratorZone = 3 };

    static constexpr const char* DefaultButtonState = "Default";
    static constexpr const char* LockedButtonState = "Locked";
    static constexpr const char* AlertButtonState = "Alert";
    static constexpr const char* CustomPresetDisplayName = "Custom";

    Engine::Handle<PlayablesButton> ApplyButton, CancelButton;
    Engine::Handle<Engine::RectTransform> _leftContainer, _rightContainer, _brakeContainer,
        _acceleratorContainer;
    Engine::Handle<AnimatedToggle> _acceleratorToggle;
    Engine::Handle<OptionsWidget> _optionsWidget;
    std::vector<ControlSchemePreset> _presets;
    ControlSchemePreset _customControlScheme;
    bool HasError = false;

    int PresetIndex() const;
    int CustomIndex() const { return int(_presets.size()); }
    bool EditingCustom() const { return PresetIndex() >= CustomIndex(); }
    bool AcceleratorOn() const;

    /// Shows the stored custom layout (when there is one) and the active choice.
    void Setup(const std::optional<UserTouchInputControlScheme>& userControlScheme,
               int activeControlSchemeIndex);
    /// The layout as the zones stand now.
    UserTouchInputControlScheme GenerateControlScheme();
    /// Puts the zones where the chosen preset has them.
    void ApplyPreset();
    /// The overlap check, the accelerator zone's visibility and the button states; run each frame.
    void Refresh();

    /// Whether two rectangles, given as lower-left corner and size, overlap once rounded down to
    /// whole units; rectangles that only touch do not.
    static bool Overlap(Engine::Vector2 minA, Engine::Vector2 sizeA, Engine::Vector2 minB,
                        Engine::Vector2 sizeB);

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<ControlSchemeDesignerView>& fields);

protected:
    void OnCreated() override;
    void Update() override;

private:
    std::array<Engine::RectTransform*, 4> Zones() const;
    void OnOptionChanged(int index);

    std::array<PlayablesButton*, 4> mZoneButtons{};
    std::array<DraggablePanel*, 4> mZonePanels{};
    std::array<std::string, 4> mZoneStates;
    bool mFollowingDrag = false; ///< The option jumped to custom because a zone moved.
    bool mSetUp = false;
};

} // namespace Tandor
