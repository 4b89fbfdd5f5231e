/*
 * Forward declarations of the colouring library's types, for headers that name them without
 * needing their full definitions.
 */
#pragma once

namespace Logic::ColorLib {

class ColorManager;

}

namespace Logic::ColorLib::Bean {

class NumberBean;
struct FillColorArea;
struct NumberCenter;
struct PreColorBlock;
struct RegionCenter;
class FillColorTask;

}

namespace Logic::ColorLib::Filler {

class AFillColorFiller;
class ColorFillerMachine;

}

namespace Logic::ColorLib::Machine {

class FillColorMachine;
struct FillColorTaskEvent;

}
