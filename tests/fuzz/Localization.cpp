// A decrypted text table; every key it defines is looked up again afterwards.
#include "foundation/Localization.h"
#include "tests/fuzz/FuzzSupport.h"

using BaseFramework::Localization;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // The input is copied once, and that same text feeds both the table and the line walk below.
    const std::string text(fuzz::Text(data, size));
    auto& localization = *Localization::Instance();
    // The instance is shared by all inputs of the process, so it is reset to keep one input's keys
    // out of the next.
    localization.ResetForTests();
    localization.Init(text, "en");
    for (size_t start = 0; start < text.size();) {
        auto end = text.find_first_of("\r\n", start);
        if (end == std::string::npos)
            end = text.size();
        auto cells = Localization::SplitCells(std::string_view(text).substr(start, end - start));
        if (!cells.empty())
            localization.GetText(cells.front(), "missing");
        // Steps over one line-end character, so "a\r\nb" gives "a", an empty line and "b"; after
        // the last line it passes the size and ends the loop.
        start = end + 1;
    }
    return 0;
}
