#pragma once

namespace Logic::ColorLib {

// A special picture ships a full-colour image whose pixels a fill paints into the colour layer.
enum class ImageType { Normal = 0, Special = 1 };

}
