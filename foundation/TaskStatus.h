/*
 * Defines the states a task passes through and their text for log messages.
 */
#pragma once
#include <string_view>

namespace BaseFramework {

enum class TaskStatus { Unexecuted = 0, Executing = 1, Canceled = 2, Done = 3 };

constexpr std::string_view ToString(TaskStatus status)
{
    switch (status) {
    case TaskStatus::Unexecuted:
        return "Unexecuted";
    case TaskStatus::Executing:
        return "Executing";
    case TaskStatus::Canceled:
        return "Canceled";
    case TaskStatus::Done:
        return "Done";
    }
    /* Reached only by a value cast from a number outside the enumerators. */
    return "Unknown";
}

}
