#pragma once
// The scroll view base moved down to the foundation, beside the nested pair built on it.
#include "foundation/BaseScrollRect.h"
