/*
 * Converts between screen pixels and world units for an orthographic view centred on the camera's
 * position. Both directions share one scale, taken from the screen height, so they are inverses of
 * each other while that scale is not zero. Only the position of the transform is used; its
 * rotation has no effect.
 */
#include "engine/ui/Camera.h"

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"

namespace engine::ui {

Camera* Camera::GetMain()
{
    if (!Engine::Exists())
        return nullptr;
    Camera* first = nullptr;
    // A tagged camera ends the search at once; the first one seen is kept only as the fallback.
    for (auto* camera : Engine::Current().FindObjectsOfType<Camera>()) {
        if (camera->GetGameObject()->CompareTag("MainCamera"))
            return camera;
        if (!first)
            first = camera;
    }
    return first;
}

float Camera::GetWorldPerPixel() const
{
    int height = Screen::GetHeight();
    // With size 5 and a height of 1000 pixels this is 10 / 1000 = 0.01. A screen without height
    // gives 0, which callers must not divide by.
    return height > 0 ? 2 * _orthographicSize / static_cast<float>(height) : 0;
}

Vector3 Camera::ScreenToWorldPoint(Vector3 screen) const
{
    Vector3 centre = GetTransform()->GetPosition();
    float k = GetWorldPerPixel();
    // Offsets count from the middle of the screen. On 2000 x 1000 pixels at 0.01, with the camera
    // at the origin, pixel (1500, 500) becomes (5, 0).
    return { centre.x + (screen.x - Screen::GetWidth() * 0.5f) * k,
        centre.y + (screen.y - Screen::GetHeight() * 0.5f) * k, screen.z };
}

Vector3 Camera::WorldToScreenPoint(Vector3 world) const
{
    Vector3 centre = GetTransform()->GetPosition();
    float k = GetWorldPerPixel();
    // Avoids dividing by zero when the screen has no height.
    if (k == 0)
        return { 0, 0, world.z };
    return { (world.x - centre.x) / k + Screen::GetWidth() * 0.5f,
        (world.y - centre.y) / k + Screen::GetHeight() * 0.5f, world.z };
}

}
