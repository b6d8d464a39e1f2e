/// The graphics benchmark screen, shown over the first tutorial race when the device's tier is not
/// known: it runs the benchmark on the race behind it, shows which tier is being tested and the one
/// chosen, and then goes on as the sign-in would.
#pragma once

#include "framework/ui/ViewController.h"
#include "gamedata/performance/TieringBenchmark.h"

#include <memory>

namespace Tandor {

class TieringController : public Vantle::ViewController {
public:
    using ViewController::ViewController;

    Vantle::UITransitionProperties _postAuthenticationTransition;
    Vantle::UITransitionProperties _ftueIntroTransition;
    Vantle::UITransitionProperties _ftueTestSelectTransition;
    TieringBenchmark Benchmark; ///< Its durations, offset and string ids are set as data.

    void DeclareContentNeeds(Vantle::ContentNeeds& needs) const override;

    static void Describe(Engine::FieldTable<TieringController>& fields);

protected:
    void OnBeforeTransitionIn() override;
    void OnUpdate() override;

private:
    std::unique_ptr<IBenchmarkRace> mRace;
    bool mLeaving = false;
};

} // namespace Tandor
