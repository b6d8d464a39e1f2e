/// Measures how many frames each touch press and release lasts, to compare input timing: two rows
/// of run lengths, presses in bold, and the frame rate.
#pragma once

#include "engine/core/Color.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>
#include <vector>

namespace Engine {
class Label;
class UIImage;
} // namespace Engine

namespace Tandor {

class InputSystemTest : public Engine::Component {
public:
    Engine::Handle<Engine::UIImage> Old, New;
    Engine::Color Down = Engine::Color(1.0f, 0.42f, 0.17f, 1), Up = Engine::Color(0.13f, 0.17f, 0.29f, 1);
    Engine::Handle<Engine::Label> Frame, BreaksOld, BreaksNew;

    /// One frame of measuring with the two input paths' states; Update feeds it from the touches.
    void Record(bool downOld, bool downNew, float deltaTime);

    const std::vector<int>& PressedOld() const { return m_PressedOld; }
    const std::vector<int>& PressedNew() const { return m_PressedNew; }
    /// Runs joined by "-", those of the pressed state in bold.
    static std::string Describe(const std::vector<int>& runs, bool lastIsDown);

protected:
    void Awake() override;
    void Update() override;

private:
    static void Track(std::vector<int>& runs, bool down, bool& wasDown);

    int m_Frame = 0;
    std::vector<int> m_PressedOld, m_PressedNew;
    bool m_WasDownOld = false, m_WasDownNew = false;
};

} // namespace Tandor
