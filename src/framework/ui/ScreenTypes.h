/// Registers the screen framework's controllers, transitions, views and markers by name, so that
/// content can name them.
#pragma once

namespace Vantle {

/// Safe to call more than once.
void RegisterScreenTypes();

} // namespace Vantle
