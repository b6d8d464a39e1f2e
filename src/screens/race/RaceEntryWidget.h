/// The ticket timer of a race: the time left on the race entry with a bar that drains, a warning
/// in its last seconds, and the expired and disabled looks.
#pragma once

#include "engine/core/DateTime.h"
#include "engine/core/fields/FieldTable.h"
#include "engine/scene/Handle.h"
#include "framework/ui/UIViewComponent.h"

namespace Engine {
class Slider;
}
namespace Vantle {
class PlayablesController;
}

namespace Tandor {

class CountdownTimerText;

/// What the timer needs of a race entry.
struct RaceEntryTicket {
    bool IsOpen = false;
    Engine::DateTime CloseTime;
    float TicketDuration = 1; ///< Seconds the ticket lasts from its purchase.
};

class RaceEntryWidget : public Vantle::UIViewComponent {
public:
    static constexpr const char* ActiveAnimationName = "Active";
    static constexpr const char* AttentionAnimationName = "State_Attention";
    static constexpr const char* ExpiredAnimationName = "Expired";
    static constexpr const char* ExpiredSnapAnimationName = "Expired_Snap";
    static constexpr const char* DisabledAnimationName = "Disabled";

    Engine::Handle<CountdownTimerText> TimeRemaining;
    Engine::Handle<Engine::Slider> Slider;
    Engine::Handle<Vantle::PlayablesController> Playables;
    float TicketAttentionTime = 10; ///< Seconds left at which the timer asks for attention.

    /// No entry shows the disabled look.
    void Setup(const RaceEntryTicket* entry);
    void SetDisabled();
    void SetExpired(bool snap);
    void SetAttention();

    bool Expired() const { return mExpired; }
    bool Attention() const { return mAttention; }

    static void Describe(Engine::FieldTable<RaceEntryWidget>& fields);

protected:
    void ComponentUpdate() override;

private:
    void Play(const char* clip);
    void SetBar(float value);

    float mTicketDurationTime = 1; ///< Seconds.
    bool mExpired = true;
    bool mAttention = false;
};

} // namespace Tandor
