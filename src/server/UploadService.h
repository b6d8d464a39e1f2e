/// The ghost upload server's one request: a ghost file with a matchmaking ticket, answered with
/// a verdict. Only an accepted ghost is stored, and only then is the track statistic written.
#pragma once

#include "server/ServerCore.h"

#include <string>

namespace Tandor::UploadService {

struct Reply {
    int Status = 200;
    std::string Body; ///< The verdict's number when Status is 200.
};

Reply Handle(ServerCore& core, const std::string& ticket, const std::string& bytes);

} // namespace Tandor::UploadService
