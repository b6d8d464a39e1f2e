/*
 * Looks up the object's PlayablesController at creation, for Playables() to hand out later.
 */
#include "framework/ui/UIAnimatedView.h"

#include "engine/scene/SceneObject.h"
#include "framework/ui/PlayablesController.h"

namespace Vantle {

void UIAnimatedView::OnCreated() {
    mPlayablesController = GetSceneObject().GetComponent<PlayablesController>();
}

} // namespace Vantle
