/*
 * Declares the picture types so headers can name them without their definitions.
 */
#pragma once

namespace Logic::ColorLib {

class ColorFileLocalStorage;
class ImageBean;
class ImageSize;
enum class ImageType;

}

namespace Logic::ColorLib::Plugins {

class IPluginHelper;
class PluginHelper;

}
