/*
 * Turns the colouring records, the paint task and the number click event into one-line text.
 * Numbers are joined with colons, and the colour part of every line comes from ColorText, so
 * colours read the same wherever they appear.
 */
#include "colouring/RegionRecords.h"

#include "colouring/FillColorTask.h"
#include "colouring/NumberBean.h"
#include "foundation/StringExtension.h"

namespace Logic::ColorLib::Bean {

namespace StringExtension = BaseFramework::StringExtension;

std::string ColorText(const engine::Color& c)
{
    return StringExtension::Format("RGBA({0}, {1}, {2}, {3})", c.r, c.g, c.b, c.a);
}

std::string FillColorArea::ToString() const
{
    // Box edges go out as left, top, right, bottom, whatever order the fields are declared in: a
    // box from (3, 4) to (10, 12) starts "Area:3:4:10:12:".
    return StringExtension::Format("Area:{0}:{1}:{2}:{3}:{4}", Left, Top, Right, Bottom, ColorText(Color));
}

std::string NumberBean::ToString() const
{
    return StringExtension::Format(
        "{0}:{1}:{2}:{3}:{4}", Number, ColorText(Color), TotalAreaCount, CurrentAreaCount, Selected);
}

std::string FillColorTask::ToString() const
{
    return StringExtension::Format("Task:{0}:{1}:{2}", RegionId, Areas.ToString(), ColorText(Color));
}

}

#include "colouring/ColouringEvents.h"

namespace Logic::ColorLib::Event {

std::string ColorNumberClickEvent::ToString() const
{
    return BaseFramework::StringExtension::Format(
        "Number:{0}  LastNumber:{1} Color:{2}", Number, LastNumber, Bean::ColorText(Color));
}

}
