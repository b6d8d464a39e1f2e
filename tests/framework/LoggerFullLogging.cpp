// Built with the full-logging switch, to show the lines that other builds leave out.
#define VANTLE_FULL_LOGGING
#include "framework/Logger.h"

void LogWithFullLogging(int& evaluated) {
    VANTLE_LOG("info {0}", ++evaluated);
    VANTLE_LOG_WARNING("warning {0}", ++evaluated);
}
