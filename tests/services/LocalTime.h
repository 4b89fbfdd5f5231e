#pragma once
#include "foundation/DateUtil.h"

namespace services_test {

// An instant given by the device's wall clock, as the player sees dates.
inline BaseFramework::DateUtil::DateTime FromLocal(
    int year, int month, int day, int hour = 0, int minute = 0, int second = 0)
{
    BaseFramework::DateUtil::Fields fields;
    fields.year = year;
    fields.month = month;
    fields.day = day;
    fields.hour = hour;
    fields.minute = minute;
    fields.second = second;
    return BaseFramework::DateUtil::FromLocal(fields).value();
}

}
