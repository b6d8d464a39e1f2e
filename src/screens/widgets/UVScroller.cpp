#include "screens/widgets/UVScroller.h"

#include "engine/scene/Time.h"
#include "engine/ui/UIImage.h"

#include <cmath>

namespace Tandor {

void UVScroller::Start() {
    if (_target) mUVRect = _target->UvRect;
}

void UVScroller::ComponentUpdate() {
    if (!_target) return;
    mUVRect.x += Engine::Time::UnscaledDeltaTime() * _scrollSpeed;
    // fmod rather than a loop of subtractions: a long stall must not spin.
    if (mUVRect.x > 1) mUVRect.x = std::fmod(mUVRect.x, 1.0f);
    if (mUVRect.x < 0) mUVRect.x = 1 + std::fmod(mUVRect.x, 1.0f);
    _target->UvRect = mUVRect;
}

void UVScroller::Describe(Engine::FieldTable<UVScroller>& fields) {
    fields.Add("Target", &UVScroller::_target);
    fields.Add("ScrollSpeed", &UVScroller::_scrollSpeed);
}

} // namespace Tandor
