#pragma once

namespace Logic::ColorLib::Abstract {

// What a paint task paints: the plan colour, the hint grey, or white to undo a highlight.
enum class TaskType { Fill = 0, Hint = 1, Cancel = 2, None = 3 };

// One paint job.
class AFillColorTask {
public:
    virtual ~AFillColorTask() = default;

    TaskType Type = TaskType::None;
};

}
