/*
 * Connects the click of each tab button that is set to PressTab; empty slots are skipped but still
 * count towards the index.
 */
#include "framework/ui/UITabView.h"

#include "engine/ui/widgets/Button.h"

namespace Vantle {

void UITabView::OnCreated() {
    mWired = _tabButton;
    for (size_t i = 0; i < mWired.size(); ++i) {
        if (!mWired[i]) continue;
        const int index = static_cast<int>(i);
        mWired[i].Get().Clicked.Add(*this, [this, index] { PressTab(index); });
    }
}

} // namespace Vantle
