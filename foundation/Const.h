/*
 * Gives the program its fixed texts and numbers as compile-time constants, sorted into nested
 * namespaces so that the same name can stand in several groups with different values. Texts are
 * plain character pointers, so == between two of them compares addresses; wrap one in a
 * std::string or std::string_view to compare content. The three scale floats under Value are the
 * only state that can be written. What depends on settings or the platform is a function, defined
 * in Const.cpp and worked out at each call.
 */
#pragma once
#include "engine/core/Math.h"

#include <string>

// The shared constant tables: preference keys, scene, resource and bundle names, text keys,
// analytics names and a few numbers. Texts that peers or stored data depend on are exact,
// misspellings included ("county", "Userproerty").
namespace Const {

// Inline gives the whole program one copy of each pointer although many sources include the
// header, and constexpr keeps the pointer from being reassigned. The macro leaves out the
// semicolon, so each use adds its own. It is undefined at the end of the header and can't be used
// by files that include it.
#define CONST_TEXT(name, value) inline constexpr const char* name = value

namespace PrefsKey {
// Changing a text here makes values already stored under the old one unreachable, while renaming
// the constant does no harm.
CONST_TEXT(APP_VERSION, "app_version");
CONST_TEXT(FIRST_INSTALL_VERSION, "firstInstallVersion");
CONST_TEXT(LAST_LOGIN_NET_TIME, "LastLoginNetTime");
CONST_TEXT(LAST_LOGIN_TIME, "LastLoginTime");
CONST_TEXT(FIRST_LOGIN_TIME, "FirstLoginTime");
CONST_TEXT(LOGIN_DAY_COUNT, "LoginDayCount");
CONST_TEXT(LOGIN_TOTAL_COUNT, "LoginTotalCount");
CONST_TEXT(LEVEL_PASS_TIME, "LevelPassTime");
// The constant says CONTEND but the stored key says "Content", here and in the next line; search
// by the text when looking for stored data.
CONST_TEXT(MY_WORK_CONTEND, "MyWorkContent");
CONST_TEXT(MY_WORK_CONTEND_FINISHED, "MyWorkContentFinished");
CONST_TEXT(LastColorImage, "LastColorImage");
CONST_TEXT(HonorProgress, "HonorProgress");
// The key's text; the number with the same constant name is Value::HINT_FREE_COUNT, an int.
CONST_TEXT(HINT_FREE_COUNT, "HintFreeCount");
CONST_TEXT(IMAGE_REWARD_PRE, "ImageRewardPre");
CONST_TEXT(WATER_REWARD_PRE, "WaterRewardPre");
CONST_TEXT(HTTP_CACHE_DATE, "http_cache_date");
CONST_TEXT(HTTP_CACHE_DATA, "http_cache_data");
CONST_TEXT(SETTING_SOUND, "setting_sound");
CONST_TEXT(SETTING_VIBRATION, "setting_vibration");
CONST_TEXT(RateUs, "RateUs");
CONST_TEXT(RateStar, "RateStar");
CONST_TEXT(RateDay, "RateUsDay");
CONST_TEXT(PicCount, "PicCount");
CONST_TEXT(BannerRecId, "BannerRecId");
CONST_TEXT(PaintBackCount, "PaintBackCount");
}

namespace Scene {
CONST_TEXT(SPLASH, "Splash");
CONST_TEXT(HOME, "HomeScene");
CONST_TEXT(COLOR, "ColorScene");
}

namespace Resources {
CONST_TEXT(EFF_FIREWORKS, "eff_fireworks/eff_fireworks");
CONST_TEXT(LOAD_AD, "LoadAD");
CONST_TEXT(POP_ANI_VIEW, "PopAniView");
CONST_TEXT(CONTINUE_PANEL, "ContinuePanel");
CONST_TEXT(ContinuePanelWallpaper, "ContinuePanelWallpaper");
// The same text as PrefsKey::RateUs and Analytics::RateUs::ACT_RATE_US, yet a separate constant,
// so one can change without the others.
CONST_TEXT(RateUs, "RateUs");
}

namespace TextKey {
CONST_TEXT(ContinueText, "continue");
CONST_TEXT(NOTIF_TITLE, "notif_title");
CONST_TEXT(NOTIF_CONTENT, "notif_content");
CONST_TEXT(SHARE_SUCCESS, "share_success");
CONST_TEXT(SHARE_FAILED, "share_failed");
CONST_TEXT(DOWNLOAD_SUCCESS, "download_success");
CONST_TEXT(DOWNLOAD_ERROR_TIPS, "download_error_tips");
CONST_TEXT(DOWNLOAD_FAILED, "download_failed");
CONST_TEXT(ERROR_NO_ADS, "error_no_ads");
}

namespace AssetBundle {
namespace Path {
// Path and Name repeat some constant names on purpose of lookup: Path::IAP_CONFIG is
// "data/config/iap", Name::IAP_CONFIG is "iap". Qualify them, since swapping the two still
// compiles.
CONST_TEXT(PREFAB_COMMON, "prefab/common");
CONST_TEXT(SPRITE_COMMON, "sprite/ab_common");
CONST_TEXT(AUDIO_MUSIC, "audio/music");
CONST_TEXT(IAP_CONFIG, "data/config/iap");
CONST_TEXT(AUDIO_SOUND, "audio/sound");
CONST_TEXT(HONOR_CONFIG, "data/config/honor");
CONST_TEXT(HonorSprite, "sprite/honors");
}
namespace Name {
CONST_TEXT(IAP_CONFIG, "iap");
CONST_TEXT(HONOR_CONFIG, "honor");
// Not the last part of its path, which is "sprite/honors", so a name can't be derived from a path
// by cutting at the slash.
CONST_TEXT(HonorSprite, "spriteHonor");
}
}

namespace Value {
// An opaque mid grey: 0.7137 is about 182/255, or #B6B6B6.
inline constexpr engine::Color HintColor { 0.7137f, 0.7137f, 0.7137f, 1 };
inline constexpr float MAX_SCALE = 8;
inline constexpr float MIN_SCALE = 1;
// Changeable: pan and zoom owns them.
inline float MaxScale = MAX_SCALE;
// The scale variables start from the constants, and writing them leaves MAX_SCALE and MIN_SCALE
// intact, so the starting limits can be restored from those. No clamping happens here: they hold
// whatever was written last.
inline float MinScale = MIN_SCALE;
inline float CurrentScale = 1;
inline constexpr int ItemImageSize = 512;
inline constexpr int NOTIFICATION_TIME_11 = 11;
// Holds only the last number of its name: 40, not 11 or 1140. NOTIFICATION_TIME_19_0 likewise
// holds 0.
inline constexpr int NOTIFICATION_TIME_11_40 = 40;
inline constexpr int NOTIFICATION_TIME_19 = 19;
inline constexpr int NOTIFICATION_TIME_19_0 = 0;
inline constexpr int HINT_FREE_COUNT = 3;
inline constexpr int HINT_TIPS_TIME = 10;
CONST_TEXT(SOUND_FILLED_POP, "sound_filled_pop");
// The text begins with "color_", unlike the constant, as does SOUND_FINISH; SOUND_FILLED_POP
// matches its name.
CONST_TEXT(SOUND_FINISH_FIRE, "color_finish_fire");
CONST_TEXT(SOUND_FINISH, "color_finish");
// 10 in debug builds, else 20.
int PageSize();
// Returns a new string, so keep the string itself when a character pointer into it has to outlast
// the statement.
std::string PersistentDataPath();
}

// Ad unit ids of the game's placements: the debug ones when the settings say debug.
namespace AD {
// These are functions because the choice depends on settings read at run time; a constant could
// not follow the debug flag.
std::string AD_REWARD_UNIT_ID();
std::string AD_INTER_UNIT_ID();
std::string AD_BANNER_UNIT_ID();
}

namespace ABKey {
CONST_TEXT(SURVEY_CONFIG, "surveyConfig");
}

namespace Canvas::Layer {
CONST_TEXT(DEFAULT, "Default");
CONST_TEXT(GUIDE, "Guide");
CONST_TEXT(DIALOG, "Dialog");
CONST_TEXT(MESSAGE, "Message");
CONST_TEXT(Transition, "Transition");
}

namespace Dialog {
// The slash belongs to the prefix, so a name joined to it needs none: "dialog/" plus "X" gives
// "dialog/X".
CONST_TEXT(PATH_PREFIX, "dialog/");
CONST_TEXT(NAME_SUFFIX, "Dialog");
CONST_TEXT(EXTRA, "ExtraWord");
}

namespace Analytics {
namespace Login {
CONST_TEXT(ACT_LOGIN, "Login");
CONST_TEXT(KEY_FIRST_LOGIN, "firstLogin");
CONST_TEXT(KEY_FIRST_TODAY, "firstLoginToday");
// Begins with a capital, unlike the two keys above; the texts follow no common casing, so copy
// them exactly.
CONST_TEXT(KEY_LOGIN_TODAY, "LoginToday");
CONST_TEXT(KEY_INSTALL_DAY, "InstallDayCount");
}
namespace AD {
// Inside Const::Analytics a bare AD means this namespace; the unit id functions are reached there
// as Const::AD.
CONST_TEXT(ACT_AD, "AD");
CONST_TEXT(KEY_REQUEST, "request");
CONST_TEXT(KEY_TRY_SHOW, "tryToShow");
CONST_TEXT(KEY_SHOW, "show");
CONST_TEXT(VALUE_REWARD, "reward");
CONST_TEXT(VALUE_INTER, "interstitial");
CONST_TEXT(VALUE_BANNER, "banner");
CONST_TEXT(KEY_LOAD_FAILED, "loadFailed");
CONST_TEXT(KEY_SHOW_TIME, "rewardShowTime");
// A pattern, not a finished value: {0} is replaced by the first argument when formatted, so 30
// gives "show_30s". Sent unformatted, the braces would stay in the text.
CONST_TEXT(VALUE_SHOW_TIME, "show_{0}s");
}
namespace ColoringPage {
CONST_TEXT(ACT_COLOR_PAGE, "ColoringPage");
CONST_TEXT(KEY_SHARE, "sharePic");
CONST_TEXT(KEY_DOWNLOAD, "downloadPic");
CONST_TEXT(KEY_START_COLORING, "startColoring");
CONST_TEXT(VALUE_IMAGE_ID, "id_{0}");
// Takes two arguments in order: 12 and "ok" give "id_12_ok". VALUE_IMAGE_ID takes just the first.
CONST_TEXT(VALUE_ID_RESULT, "id_{0}_{1}");
}
namespace HINT {
CONST_TEXT(ACT_HINT, "Hint");
CONST_TEXT(KEY_USE_FREE_HINT, "useFreeHint");
CONST_TEXT(KEY_REWARD_HINT, "rewardHint");
CONST_TEXT(KEY_CLICK_HINT, "clickHint");
CONST_TEXT(VALUE_HINT_COUNT, "hint_{0}");
}
namespace Loading {
// The text itself carries the "act_" prefix here, while the other ACT_ constants leave it out of
// theirs.
CONST_TEXT(ACT_LOADING_FINISH, "act_loading_finish");
CONST_TEXT(KEY_SHOW_LEVEL_PROGRESS, "show_level_progress");
CONST_TEXT(KEY_SHOW_LOADING_TIME, "show_loading_time");
CONST_TEXT(KEY_SHOW_LOADING_TIME_FIRST, "show_loading_time_first");
// The word order differs between the constant and its text, which ends in "time_real".
CONST_TEXT(KEY_SHOW_LOADING_REAL_TIME, "show_loading_time_real");
CONST_TEXT(KEY_SHOW_LOADING_TIME_TOTAL, "show_loading_time_total");
}
namespace UserLife {
CONST_TEXT(ACT_PAINT_ITEM, "paint_item");
// The count is spelled as a word and "pics" stays plural even for one, so these four texts can't
// be built from a number.
CONST_TEXT(ACT_FINISH_PAINT_TO_1, "finish_one_pics");
CONST_TEXT(ACT_FINISH_PAINT_TO_2, "finish_two_pics");
CONST_TEXT(ACT_FINISH_PAINT_TO_3, "finish_three_pics");
CONST_TEXT(ACT_FINISH_PAINT_TO_4, "finish_four_pics");
// These six use digits, but only for 2, 3, 4, 5, 7 and 10; a count such as 6 has no constant, so
// code that picks one by count must handle the gaps.
CONST_TEXT(ACT_USER_TAGS_MARKETING_FINISH_2_PIC_1D, "user_tags_marketing_finish_2pic_1d");
CONST_TEXT(ACT_USER_TAGS_MARKETING_FINISH_3_PIC_1D, "user_tags_marketing_finish_3pic_1d");
CONST_TEXT(ACT_USER_TAGS_MARKETING_FINISH_4_PIC_1D, "user_tags_marketing_finish_4pic_1d");
CONST_TEXT(ACT_USER_TAGS_MARKETING_FINISH_5_PIC_1D, "user_tags_marketing_finish_5pic_1d");
CONST_TEXT(ACT_USER_TAGS_MARKETING_FINISH_7_PIC_1D, "user_tags_marketing_finish_7pic_1d");
CONST_TEXT(ACT_USER_TAGS_MARKETING_FINISH_10_PIC_1D, "user_tags_marketing_finish_10pic_1d");
CONST_TEXT(ACT_COUNT_FINISH_COLORING, "count_finish_coloring");
CONST_TEXT(ACT_USER_TAGS_FINISH_10_PICS, "user_tags_finish_10_pics");
CONST_TEXT(ACT_USER_TAGS_FINISH_20_PICS, "user_tags_finish_20_pics");
// Lowercasing the constant's name would give "grt_1_r_day1_active", which is a different text;
// ACT_GRT_7_R_4_ACTIVE_7D differs from its text in the same way.
CONST_TEXT(ACT_GRT_1_R_DAY1_ACTIVE, "grt_1r_day1_active");
CONST_TEXT(ACT_USER_TAGS_DAY7_ACTIVE, "user_tags_day7_active");
CONST_TEXT(ACT_USER_TAGS_DAY15_ACTIVE, "user_tags_day15_active");
CONST_TEXT(ACT_USER_TAGS_DAY28_ACTIVE, "user_tags_day28_active");
CONST_TEXT(ACT_USER_TAGS_ACTIVE_7_DAYS, "user_tags_active_7_days");
CONST_TEXT(ACT_GRT_7_R_4_ACTIVE_7D, "grt_7r_4active_7d");
// Not interchangeable with Userproerty::KEY_COUNTRY, whose text is "country".
CONST_TEXT(KEY_COUNTRY, "county");
CONST_TEXT(KEY_VERSION, "version");
CONST_TEXT(VALUE_COUNT, "count_{0}");
CONST_TEXT(VALUE_FIRST_VERSION, "{0}_{1}");
CONST_TEXT(KEY_DURATION, "duration");
CONST_TEXT(VALUE_FIRST_VERSION_DAY, "{0}_{1}_{2}");
}
namespace Userproerty {
CONST_TEXT(KEY_COUNTRY, "country");
CONST_TEXT(KEY_USER_PHONE_NAME, "userPhoneNameStr");
CONST_TEXT(KEY_SYSTEM_VERSION, "systemVersion");
CONST_TEXT(KEY_SYSTEM_MODEL, "systemModel");
// Differs from PrefsKey::APP_VERSION, "app_version", by one capital letter, so the two must not be
// swapped.
CONST_TEXT(KEY_APP_VERSION, "app_Version");
CONST_TEXT(KEY_USE_DAY, "use_day");
CONST_TEXT(KEY_DURATION_DAY, "duration_day");
CONST_TEXT(VALUE_DAY, "day_{0}");
CONST_TEXT(KEY_BUILD_NUM, "build_num");
}
namespace RateUs {
CONST_TEXT(ACT_RATE_US, "RateUs");
CONST_TEXT(KEY_SHOW, "show");
CONST_TEXT(KEY_VALUE, "rate");
}
namespace App {
CONST_TEXT(ActDurTime, "app_dur_time");
CONST_TEXT(ActFinishPics, "finish_pics");
CONST_TEXT(ActClickHints, "clk_hints");
CONST_TEXT(ActClickAds, "clk_ads");
CONST_TEXT(ActShowAds, "show_ads");
// KEY_ and KEY_VALUE carry the same texts as KEY_SHOW and KEY_VALUE in the RateUs group; the
// action sent with them tells the two groups apart.
CONST_TEXT(KEY_, "show");
CONST_TEXT(KEY_VALUE, "rate");
}
namespace Common {
CONST_TEXT(SPLASH, "splash");
CONST_TEXT(LEVEL, "level");
CONST_TEXT(GAME, "game");
CONST_TEXT(HOME, "home");
CONST_TEXT(FILLWORD, "fillword");
CONST_TEXT(CLICK_BTN_SETTING, "click_btn_setting");
CONST_TEXT(CLICK_BTN_SHOP, "click_btn_shop");
}
namespace CommonValue {
// The same pattern as Userproerty::VALUE_DAY, kept as a second constant; a change to one doesn't
// reach the other.
CONST_TEXT(VALUE_DAY, "day_{0}");
CONST_TEXT(VALUE_LEVEL, "lv_{0}");
}
}

#undef CONST_TEXT

}
