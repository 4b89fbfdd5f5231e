#pragma once
#include "services/HonorBean.h"

#include <string>

namespace Logic::Scripts::V2::Honor {

// The texts an honor shows, in the player's language; a key without a text shows itself.
namespace HonorTexts {
std::string Title(const ::Logic::Scripts::V2::Honor::Logic::HonorBean& honor);
// The honor's subtitle format with {0} = `target`.
std::string SubTitle(const ::Logic::Scripts::V2::Honor::Logic::HonorBean& honor, int target);
}

}
