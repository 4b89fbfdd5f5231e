#pragma once

namespace engine {

// The engine's clocks, read during a frame. Game time is scaled and stops at time scale 0;
// unscaled time counts frames' real deltas; real time counts from start-up, frames or not.
namespace Time {
float GetTime();                      // game seconds at the start of this frame
float GetDeltaTime();                 // game seconds of this frame
float GetUnscaledTime();
float GetUnscaledDeltaTime();
float GetRealtimeSinceStartup();
float GetTimeScale();
void SetTimeScale(float scale);       // 0 pauses game time
int GetFrameCount();
}

}
