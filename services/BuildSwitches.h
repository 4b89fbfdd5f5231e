#pragma once

namespace BuildSwitches {
// The settings' debug switch: extra honor ticks, tracker events dropped.
bool IsDebug();
}
