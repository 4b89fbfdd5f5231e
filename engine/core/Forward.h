/*
 * Names core types so that headers can use pointers to them without their definitions.
 */
#pragma once

namespace engine {
class AsyncOperation;
class Component;
class Engine;
class GameObject;
class Object;
class RectTransform;
class Scene;
class SceneManager;
class Transform;
template<typename T>
class Handle;
struct Color;
struct Color32;
struct Rect;
struct Vector2;
struct Vector3;
}
