#pragma once
#include "engine/core/Forward.h"
#include "services/BannerBean.h"
#include "services/ImageItemBean.h"

#include <memory>
#include <string>

// The small long-lived facts about the player. Every setter writes its preference at once.
class UserData {
public:
    explicit UserData(engine::Engine& engine);
    static UserData& Instance();

    int HintCount() const { return _hintCount; }
    void SetHintCount(int value);
    bool RateUs() const { return _rateUs; }
    void SetRateUs(bool value);
    int RateStar() const { return _rateStar; }
    void SetRateStar(int value);
    int RateUsDay() const { return _rateUsDay; }
    void SetRateUsDay(int value);
    // The last picture started and not finished; null for none.
    const Logic::Scripts::Home::Base::ImageItemBeanPtr& LastColorImagBean() const { return _lastColorImage; }
    void SetLastColorImagBean(Logic::Scripts::Home::Base::ImageItemBeanPtr bean);
    const std::string& HonorProgress() const { return _honorProgress; }
    void SetHonorProgress(const std::string& value); // writes only a changed text
    int PicCount() const { return _picCount; }
    void SetPicCount(int value);
    // The daily picture banner, built from BannerRecId; null for none.
    const std::shared_ptr<Logic::Scripts::V2::Banner::BannerBean>& BannerPaintBean() const { return _bannerPaintBean; }
    void SetBannerPaintBean(std::shared_ptr<Logic::Scripts::V2::Banner::BannerBean> bean);
    // "id,url" of the daily picture.
    const std::string& BannerRecId() const { return _bannerRecId; }
    void SetBannerRecId(const std::string& value); // writes only a changed text
    int PaintBackCount() const { return _paintBackCount; }
    void SetPaintBackCount(int value);

private:
    void LoadLastColorImage();
    void BuildBannerBean();

    int _hintCount;
    bool _rateUs = false;
    int _rateStar;
    int _rateUsDay;
    Logic::Scripts::Home::Base::ImageItemBeanPtr _lastColorImage;
    std::string _honorProgress;
    int _picCount;
    std::shared_ptr<Logic::Scripts::V2::Banner::BannerBean> _bannerPaintBean;
    std::string _bannerRecId;
    int _paintBackCount;
};
