#pragma once

// The player's settings switches.
namespace Preference {
bool Sound(); // on unless switched off
void SetSound(bool on);
}
