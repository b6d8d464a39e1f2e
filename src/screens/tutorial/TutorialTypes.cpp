#include "screens/tutorial/TutorialTypes.h"

#include "engine/scene/Template.h"
#include "screens/menu/MenuTypes.h"
#include "screens/tutorial/ClickToContinueController.h"
#include "screens/tutorial/ControlSchemeDesignerController.h"
#include "screens/tutorial/FTUEGoalsOverlayController.h"
#include "screens/tutorial/FTUEOutroController.h"
#include "screens/tutorial/FTUEPostRaceController.h"
#include "screens/tutorial/FTUERaceTrainController.h"
#include "screens/tutorial/FTUESelectionController.h"
#include "screens/tutorial/HUDActionController.h"
#include "screens/tutorial/LoadFTUERaceController.h"
#include "screens/tutorial/PagedTutorialController.h"
#include "screens/tutorial/SubtitlesController.h"

namespace Tandor {

void RegisterTutorialTypes() {
    static const bool registered = [] {
        RegisterMenuTypes();
        Engine::RegisterComponent<SubtitlesView>("SubtitlesView");
        Engine::RegisterAsset<SubtitlesController>("SubtitlesController");
        Engine::RegisterAsset<PagedTutorialController>("PagedTutorialController");
        Engine::RegisterComponent<ControlSchemeDesignerView>("ControlSchemeDesignerView");
        Engine::RegisterAsset<ControlSchemeDesignerController>("ControlSchemeDesignerController");
        Engine::RegisterComponent<FTUESelectionView>("FTUESelectionView");
        Engine::RegisterAsset<FTUESelectionController>("FTUESelectionController");
        Engine::RegisterAsset<ClickToContinueController>("ClickToContinueController");
        Engine::RegisterAsset<FTUEIntroductionController>("FTUEIntroductionController");
        Engine::RegisterAsset<FTUEOutroController>("FTUEOutroController");
        Engine::RegisterAsset<HUDActionController>("HUDActionController");
        Engine::RegisterComponent<GoalOverlayWidget>("GoalOverlayWidget");
        Engine::RegisterComponent<GoalsOverlay>("GoalsOverlay");
        Engine::RegisterComponent<FTUEPostRaceView>("FTUEPostRaceView");
        Engine::RegisterAsset<FTUEGoalsOverlayController>("FTUEGoalsOverlayController");
        Engine::RegisterAsset<FTUEPostRaceController>("FTUEPostRaceController");
        Engine::RegisterAsset<FTUERaceTrainController>("FTUERaceTrainController");
        Engine::RegisterAsset<FTUERaceTestController>("FTUERaceTestController");
        Engine::RegisterAsset<LoadFTUERaceController>("LoadFTUERaceController");
        return true;
    }();
    (void)registered;
}

} // namespace Tandor
