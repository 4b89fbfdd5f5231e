#pragma once
#include <algorithm>
#include <limits>

namespace engine::ui {

// Moves `current` towards `target` like a critically damped spring that takes about
// `smoothTime` seconds, keeping its speed in `velocity` between calls. Never overshoots.
inline float SmoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
    float maxSpeed = std::numeric_limits<float>::infinity())
{
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2 / smoothTime;
    float x = omega * deltaTime;
    float decay = 1 / (1 + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    float goal = current - change;
    float temp = (velocity + omega * change) * deltaTime;
    velocity = (velocity - omega * temp) * decay;
    float result = goal + (change + temp) * decay;
    if ((target - current > 0) == (result > target)) {
        result = target;
        velocity = deltaTime > 0 ? (result - target) / deltaTime : 0;
    }
    return result;
}

}
