/// The race screens share the menu's set of click listeners.
#pragma once

#include "screens/menu/ButtonListeners.h"
