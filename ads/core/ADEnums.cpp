/*
 * Gives the Chinese log text for a task or group state; neither switch has a default, so a
 * compiler that checks enum switches can point out a newly added enumerator that has no text yet.
 */
#include "ads/core/ADEnums.h"

namespace ADSDK {

std::string GetStateDescribe(ADTask_State state)
{
    switch (state) {
    case ADTask_State::None:
        return "初始状态";
    case ADTask_State::Requesting:
        return "请求中";
    case ADTask_State::S_OK:
        return "请求成功";
    case ADTask_State::E_FAIL:
        return "请求失败";
    case ADTask_State::Dirty:
        return "已被消耗";
    case ADTask_State::Expire:
        return "已过期";
    }
    return "未知状态";
}

std::string GetStateDescribe(ADGroup_Status status)
{
    switch (status) {
    case ADGroup_Status::None:
        return "初始状态";
    case ADGroup_Status::Requesting:
        return "子任务请求中";
    case ADGroup_Status::S_OK:
        return "请求成功(最优)";
    // Still a success: a less preferred unit is loaded and can be shown.
    case ADGroup_Status::S_FALSE:
        return "请求成功(非最优)";
    case ADGroup_Status::E_FAIL:
        return "请求失败";
    }
    return "未知状态";
}

}
