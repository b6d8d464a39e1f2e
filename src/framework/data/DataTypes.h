/// Registers the framework's data, resource and palette types, so that content can name them.
#pragma once

namespace Vantle {

void RegisterDataTypes();

} // namespace Vantle
