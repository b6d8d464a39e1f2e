/*
 * Applies one shared, borrowed string table to the menus' texts. While no table is set the
 * localising calls change no text, and a failure's text comes from the built-in fallback.
 */
#include "screens/menu/dialogs/MenuStrings.h"

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"
#include "framework/ui/UIView.h"
#include "screens/widgets/LocalisedText.h"

#include <fmt/format.h>

namespace Tandor {
namespace {
const ILocalisationTable* sTable = nullptr;
} // namespace

void MenuStrings::SetTable(const ILocalisationTable* table) {
    sTable = table;
}
const ILocalisationTable* MenuStrings::Table() {
    return sTable;
}

void MenuStrings::LocaliseView(Vantle::UIView* view) {
    if (view) LocaliseBranch(view->GetSceneObject());
}

void MenuStrings::LocaliseBranch(Engine::SceneObject& root) {
    if (!sTable) return;
    for (ILocalisationComponent* text : root.GetComponentsInChildren<ILocalisationComponent>(true))
        text->Localise(*sTable);
}

void MenuStrings::ShowReady(LocalisedText* text, std::string ready) {
    if (!text) return;
    text->RichText = false;
    text->SetStringId({});
    text->ScriptedText = true;
    text->SetLocalisedText(std::move(ready));
}

// Without a table the flags and the id are still set, so a later localising pass can fill the text
// in.
void MenuStrings::ShowId(LocalisedText* text, const std::string& stringId) {
    if (!text) return;
    text->RichText = true;
    text->ScriptedText = false;
    if (!stringId.empty()) text->SetStringId(stringId);
    if (sTable) text->Localise(*sTable);
}

// Tries the id's own text, then the table's generic one, then the constant. An empty id goes
// straight to the generic text without a warning; an id with no text logs one first.
std::string MenuStrings::Error(const std::string& stringId) {
    if (sTable) {
        if (!stringId.empty()) {
            std::string text = sTable->GetLocalisedText(stringId, LocalisationRules::None);
            if (!text.empty()) return text;
            Engine::Log::Warning(fmt::format("Missing error string \"{}\".", stringId));
        }
        std::string generic = sTable->GetLocalisedText(GenericErrorId, LocalisationRules::None);
        if (!generic.empty()) return generic;
    }
    return GenericErrorFallback;
}

} // namespace Tandor
