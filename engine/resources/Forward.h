/*
 * Lets headers name the resource types in pointers and references without their full definitions.
 */
#pragma once

namespace engine {
class TextAsset;
class SpriteAtlas;
class AssetBundle;
class AssetBundleManifest;
struct AssetData;
template <typename T> struct AssetLoader;
}
