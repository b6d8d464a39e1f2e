/// A dialogue of short lines under a header, stepped through one touch at a time; after the last
/// line its transition returns to the opener. The opener may hand it the lines for one showing.
#pragma once
#include "framework/content/ContentNeeds.h"
#include "framework/ui/UIAnimatedView.h"
#include "framework/ui/UIViewController.h"

#include <optional>
#include <string>
#include <vector>

namespace Vantle {
class TimelineEventMarker;
}

namespace Tandor {

class LocalisedText;

class SubtitlesView : public Vantle::UIAnimatedView, public Vantle::IContentNeeds {
public:
    static constexpr const char* NextAnimation = "Next";

    Engine::Handle<LocalisedText> _headerText; ///< May be unset.
    Engine::Handle<LocalisedText> _subtitleText;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<SubtitlesView>& fields);
};

class SubtitlesController : public Vantle::UIViewControllerOf<SubtitlesView>, public Vantle::IContentNeeds {
public:
    static constexpr const char* UpdateStringsAnimationEvent = "Update";

    using Vantle::UIViewControllerOf<SubtitlesView>::UIViewControllerOf;

    /// For one showing; unset or empty takes the defaults below.
    std::string HeaderStringId;
    std::optional<std::vector<std::string>> StringIds;
    std::string _headerStringId;
    std::vector<std::string> _sequenceStringIds;
    Vantle::UITransitionProperties _transition; ///< Run after the last line.
    int mSequenceIndex = 0;

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;
    static void Describe(Engine::FieldTable<SubtitlesController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnBeforeTransitionOut() override;
    void OnTransitionOutComplete() override;
    void OnUpdate() override;

private:
    const std::vector<std::string>& Lines() const { return StringIds ? *StringIds : _sequenceStringIds; }
};

class SubtitlesTransition : public Vantle::UITransitionToProperties<SubtitlesController> {
public:
    static void Describe(Engine::FieldTable<SubtitlesTransition>& fields) {
        fields.Base<Vantle::UITransitionToProperties<SubtitlesController>>();
    }
};

} // namespace Tandor
