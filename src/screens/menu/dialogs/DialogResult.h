/// The answer a confirm dialog leaves for the screen that opened it.
#pragma once

namespace Tandor {

/// `None` is also what a dialog left by the back key keeps: openers read it as no.
enum class DialogResult { None = 0, Confirm = 1, Cancel = 2 };

} // namespace Tandor
