/*
 * Names the SDK's types so that headers can use pointers and references to them without including
 * the definitions, which also avoids include cycles.
 */
#pragma once

namespace ADSDK {

class ADCacheTask;
class ADConfigUtils;
class ADContainer;
class ADGameObj;
class ADGameObjEvent;
class ADGroup;
class ADGroupSet;
class ADSDKLog;
class ADSDKSetting;
class ADTask;
class ADTimer;
class ADWeightDecision;
class IADGroup;
class IADGroupSet;
class IADGroupSetNotify;
class IADManagerServices;
class IADRewardNotify;
class IADTask;
class ITimer;
class JsonUtils;
struct RawError;
struct TimerInfo;
struct WeightInfo;
struct WeightInfoComparer;

}
