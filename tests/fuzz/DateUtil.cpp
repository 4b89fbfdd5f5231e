// Dates from stored records and server replies: loose dates, exact formats, time spans and HTTP dates.
// The first line of the input is the format for the exact parse, the rest the date text.
#include "foundation/DateUtil.h"
#include "foundation/TimeUtil.h"
#include "tests/fuzz/FuzzSupport.h"

using BaseFramework::DateUtil;

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    auto [format, rest] = fuzz::SplitFirstLine(fuzz::Text(data, size));
    const std::string text(rest);
    DateUtil::FixDateString(text);
    DateUtil::GetDateTime(text);
    DateUtil::GetTimeSpan(text);
    DateUtil::ParseExact(text, format);
    if (auto when = BaseFramework::TimeUtil::GMT2Local(text))
        BaseFramework::TimeUtil::LocalToGMTString(*when);
    return 0;
}
