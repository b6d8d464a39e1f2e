/*
 * Turns a per-frame touch state into alternating run lengths and shows them on labels. Update
 * reduces all touches to one flag and passes it to Record, which extends or starts a run through
 * Track and then formats the rows through Describe. Only the lengths are stored, so the current
 * state is needed to tell presses from releases.
 */
#include "race/review/InputSystemTest.h"

#include "engine/platform/Input.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/Time.h"
#include "engine/ui/Label.h"
#include "engine/ui/UIImage.h"

#include <fmt/format.h>

namespace Tandor {

void InputSystemTest::Awake() {
    Engine::FrameLoop::SetTargetFrameRate(30);
}

void InputSystemTest::Update() {
    bool down = false;
    for (const Engine::Touch& touch : Engine::Input::Main().Touches())
        if (touch.Phase != Engine::TouchPhase::Ended && touch.Phase != Engine::TouchPhase::Canceled)
            down = true;
    // The second input path is not wired on this platform, so it always reads up.
    Record(down, false, Engine::Time::DeltaTime());
}

// An empty list opens a run even when the state is unchanged, so there is a last run to extend
// afterwards.
void InputSystemTest::Track(std::vector<int>& runs, bool down, bool& wasDown) {
    if (down == wasDown && !runs.empty())
        ++runs.back();
    else
        runs.push_back(1);
    wasDown = down;
}

// With runs 3, 5, 2 and the last one down, the first and third are presses: "<b>3</b>-5-<b>2</b>".
std::string InputSystemTest::Describe(const std::vector<int>& runs, bool lastIsDown) {
    std::string text;
    for (size_t k = 0; k < runs.size(); ++k) {
        // Runs alternate, so counting back from the last one tells which were presses.
        const bool pressed = ((runs.size() - 1 - k) % 2 == 0) == lastIsDown;
        if (k) text += "-";
        text += pressed ? "<b>" + std::to_string(runs[k]) + "</b>" : std::to_string(runs[k]);
    }
    return text;
}

void InputSystemTest::Record(bool downOld, bool downNew, float deltaTime) {
    if (Engine::UIImage* image = Old.TryGet()) image->TintColor = downOld ? Down : Up;
    if (Engine::UIImage* image = New.TryGet()) image->TintColor = Up;
    auto tooLong = [](const std::vector<int>& runs) { return !runs.empty() && runs.back() > 300; };
    // Both rows are cleared together, before this frame is recorded, so they restart on the same
    // frame with a run of 1.
    if (tooLong(m_PressedOld) || tooLong(m_PressedNew) || m_PressedOld.size() > 50 ||
        m_PressedNew.size() > 50) {
        m_PressedOld.clear();
        m_PressedNew.clear();
    }
    Track(m_PressedOld, downOld, m_WasDownOld);
    Track(m_PressedNew, downNew, m_WasDownNew);
    ++m_Frame;
    if (Engine::Label* label = Frame.TryGet())
        label->SetText(fmt::format("{0}, fps: {1:.1f}", m_Frame, deltaTime > 0 ? 1.0f / deltaTime : 0.0f));
    if (Engine::Label* label = BreaksOld.TryGet()) label->SetText(Describe(m_PressedOld, downOld));
    if (Engine::Label* label = BreaksNew.TryGet()) label->SetText(Describe(m_PressedNew, downNew));
}

} // namespace Tandor
