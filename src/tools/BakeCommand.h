/// `tandor-tools bake`: makes everything the build computes from the content, step by step, each
/// step redoing only what its inputs changed.
#pragma once

#include "tools/ContentPaths.h"

#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace Tandor::Tools {

struct BakeStep {
    std::string Name;
    /// Throws std::runtime_error, one problem per line, when the content is wrong.
    std::function<void(const ContentPaths& paths, std::ostream& out)> Run;
};

/// In the order they run. Add a step with one line here.
const std::vector<BakeStep>& BakeSteps();

/// 0 when every step succeeded; 1 on the first failing step (its problem on `errors`).
int RunBake(std::ostream& out, std::ostream& errors);

} // namespace Tandor::Tools
