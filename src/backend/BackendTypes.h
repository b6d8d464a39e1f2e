/// Names the backend's asset types so that content can make them.
#pragma once

namespace Vantle::PlayFab {

void RegisterBackendTypes();

} // namespace Vantle::PlayFab
