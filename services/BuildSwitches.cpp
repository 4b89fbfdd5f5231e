/*
 * Fixes the debug switch to off for all callers.
 */
#include "services/BuildSwitches.h"

namespace BuildSwitches {

bool IsDebug() { return false; }

}
