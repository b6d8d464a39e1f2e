/*
 * Enters the UI's component and asset types in the engine's registries under the names content
 * uses for them. The work sits in one function whose list runs on the first call and is skipped
 * afterwards, so callers need not coordinate. A new UI type becomes known to content by getting
 * its own line in that list.
 */
#include "engine/ui/UITypes.h"

#include "engine/scene/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/KeyFinger.h"
#include "engine/ui/Label.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UIFontList.h"
#include "engine/ui/UIImage.h"
#include "engine/ui/UISprite.h"
#include "engine/ui/layout/ContentSizeFitter.h"
#include "engine/ui/layout/GridLayoutGroup.h"
#include "engine/ui/layout/LayoutElement.h"
#include "engine/ui/layout/LinearLayoutGroup.h"
#include "engine/ui/widgets/Button.h"
#include "engine/ui/widgets/InputField.h"
#include "engine/ui/widgets/ScrollRect.h"
#include "engine/ui/widgets/Scrollbar.h"
#include "engine/ui/widgets/Slider.h"
#include "engine/ui/widgets/Toggle.h"

namespace Engine {

void RegisterUITypes() {
    // The initialiser of a function-local static runs once, and a second thread arriving meanwhile
    // waits for it. If a registration throws, the static stays uninitialised and the next call
    // starts the list again from the top.
    static const bool registered = [] {
        RegisterComponent<RectTransform>("RectTransform");
        RegisterComponent<Canvas>("Canvas");
        RegisterComponent<CanvasScaler>("CanvasScaler");
        RegisterComponent<GraphicRaycaster>("GraphicRaycaster");
        RegisterComponent<CanvasGroup>("CanvasGroup");
        RegisterComponent<RectMask>("RectMask");
        // Content refers to the string, not to the C++ class name, and here the two differ.
        RegisterComponent<UIImage>("Image");
        RegisterComponent<Label>("Label");
        RegisterComponent<LayoutElement>("LayoutElement");
        RegisterComponent<ContentSizeFitter>("ContentSizeFitter");
        // The bases LayoutGroup and LinearLayoutGroup are left out: the first is abstract and the
        // second has a protected constructor.
        RegisterComponent<HorizontalLayoutGroup>("HorizontalLayoutGroup");
        RegisterComponent<VerticalLayoutGroup>("VerticalLayoutGroup");
        RegisterComponent<GridLayoutGroup>("GridLayoutGroup");
        RegisterComponent<Button>("Button");
        RegisterComponent<Toggle>("Toggle");
        RegisterComponent<Slider>("Slider");
        RegisterComponent<Scrollbar>("Scrollbar");
        RegisterComponent<ScrollRect>("ScrollRect");
        RegisterComponent<InputField>("InputField");
        RegisterComponent<KeyFinger>("KeyFinger");
        RegisterAsset<UIFontList>("UIFontList");
        RegisterAsset<UISprite>("UISprite");
        UISprite::RegisterImporter();
        return true;
    }();
    (void)registered;
}

} // namespace Engine
