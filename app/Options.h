#pragma once
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace app {

// What the command line asks of a run.
struct Options {
    std::filesystem::path content; // packaged content folder
    std::filesystem::path data; // persistent data folder; empty: the user's data folder
    bool headless = false; // also chosen when no display can be opened
    bool wallClock = false; // headless: real time instead of fixed 1/60 s frames
    int frames = 120; // headless: frames to run (the picture road: until it ends, unless given)
    bool framesGiven = false;
    float seconds = 0; // desktop: close after this long (0: when the window closes)
    std::filesystem::path capture; // a PNG of the last frame (desktop: of the window itself)
    std::string server; // the content server's base address, over the settings' one
    bool demo = false; // the old grid demo instead of the picture road
    bool autoplay = false; // colour the picture by itself (headless runs always do)
    std::filesystem::path out; // the road's captures and report
    int stopAfterFills = -1;
    int killAfterFills = -1;
    bool verbose = false; // the road's per-fill lines too
    int width = 540;
    int height = 960;
};

// Options from argv; nothing and `error` set when they are malformed.
std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error);
std::string Usage();

}
