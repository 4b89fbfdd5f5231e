/*
 * Turns the command line into an Options value. ParseOptions walks the arguments once, and the
 * options that need a value take the next argument through a small lambda that also moves the
 * index. The first unknown name or bad value ends the parse with an error text and no options.
 */
#include "app/Options.h"

#include <charconv>

namespace app {
namespace {

// The whole text must be a number: "12" passes, while "12x", "+5" and the empty text fail. The
// value may already be changed when the answer is false.
template <typename T> bool ParseNumber(const std::string& text, T& value)
{
    auto end = text.data() + text.size();
    auto [at, code] = std::from_chars(text.data(), end, value);
    return code == std::errc() && at == end;
}

bool ParseSize(const std::string& text, int& width, int& height)
{
    auto x = text.find('x');
    // Splits at the first x, so "540x960" gives 540 and 960, and "540x960x2" fails because "960x2"
    // is not a number. Both limits are inclusive.
    return x != std::string::npos && ParseNumber(text.substr(0, x), width) && ParseNumber(text.substr(x + 1), height)
        && width >= 16 && height >= 16 && width <= 8192 && height <= 8192;
}

}

std::string Usage()
{
    return "usage: colour-game [--content DIR] [--data DIR] [--headless] [--frames N] [--wall-clock]\n"
           "                   [--seconds S] [--capture FILE.png] [--size WxH] [--server URL] [--out DIR]\n"
           "                   [--autoplay] [--stop-after-fills N] [--kill-after-fills N] [--verbose] [--demo]\n";
}

std::optional<Options> ParseOptions(const std::vector<std::string>& arguments, std::string& error)
{
    Options options;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        // Moving the index here makes the loop skip the value. Null means that the option was the
        // last argument.
        auto value = [&]() -> const std::string* { return i + 1 < arguments.size() ? &arguments[++i] : nullptr; };
        bool ok = true;
        if (name == "--headless") {
            options.headless = true;
        } else if (name == "--demo") {
            options.demo = true;
        } else if (name == "--autoplay") {
            options.autoplay = true;
        } else if (name == "--verbose") {
            options.verbose = true;
        } else if (name == "--server" || name == "--out") {
            const std::string* v = value();
            ok = v && !v->empty();
            if (ok && name == "--server")
                options.server = *v;
            else if (ok)
                options.out = *v;
        } else if (name == "--stop-after-fills" || name == "--kill-after-fills") {
            const std::string* v = value();
            int& fills = name == "--stop-after-fills" ? options.stopAfterFills : options.killAfterFills;
            // Zero and negative counts are refused, so a negative field can only be the default,
            // which stands for no limit.
            ok = v && ParseNumber(*v, fills) && fills > 0;
        } else if (name == "--wall-clock") {
            options.wallClock = true;
        } else if (name == "--content" || name == "--data" || name == "--capture") {
            const std::string* v = value();
            ok = v && !v->empty();
            if (ok)
                (name == "--content" ? options.content : name == "--data" ? options.data : options.capture) = *v;
        } else if (name == "--frames") {
            const std::string* v = value();
            ok = v && ParseNumber(*v, options.frames) && options.frames > 0;
            // Tells a given count from the default one, even when somebody asks for exactly 120.
            options.framesGiven = true;
        } else if (name == "--seconds") {
            const std::string* v = value();
            ok = v && ParseNumber(*v, options.seconds) && options.seconds >= 0;
        } else if (name == "--size") {
            const std::string* v = value();
            ok = v && ParseSize(*v, options.width, options.height);
        } else {
            error = "unknown option " + name;
            return std::nullopt;
        }
        // One check for the value options above: a missing argument, an empty text and a number
        // out of range give the same message.
        if (!ok) {
            error = "missing or invalid value for " + name;
            return std::nullopt;
        }
    }
    return options;
}

}
