/// The menus' way to the string table of the current language: localising a whole view, showing
/// text that is already localised, and finding a failure's text.
#pragma once
#include <string>
#include <string_view>

namespace Engine {
class SceneObject;
}
namespace Vantle {
class UIView;
}

namespace Tandor {

class ILocalisationTable;
class LocalisedText;

class MenuStrings {
public:
    /// The application installs its table; null until it has one. Only borrowed.
    static void SetTable(const ILocalisationTable* table);
    static const ILocalisationTable* Table();

    /// Localises every text under the view, inactive ones included.
    static void LocaliseView(Vantle::UIView* view);
    /// The same for one branch, such as a list cell filled after the view was localised.
    static void LocaliseBranch(Engine::SceneObject& root);
    /// Shows text that is already localised, literally: such text may hold what players typed, so
    /// rich-text tags in it are not obeyed, and it has no string id.
    static void ShowReady(LocalisedText* text, std::string ready);
    /// Gives a text a string id (empty keeps its own) and localises it at once.
    static void ShowId(LocalisedText* text, const std::string& stringId);

    /// Never empty: an empty error would read as success to the connecting overlay, so a missing
    /// one becomes the generic failure text.
    static std::string Error(const std::string& stringId);

    static constexpr const char* GenericErrorId = "Error_Generic";
    static constexpr const char* GenericErrorFallback = "Something went wrong.";
};

} // namespace Tandor
