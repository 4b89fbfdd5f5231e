#pragma once
#include "ads/core/ADContainer.h"
#include "ads/core/ADTask.h"

#include <any>
#include <memory>
#include <vector>

namespace ADSDK {

// The base of every network task: two view slots, so one ad can be on screen while the next
// loads in the other. A slot's bit is set while its view is requested or holds a loaded ad, and
// cleared when that request fails or times out, when the view closes or is replaced, and for
// every slot when the task returns to None. With both bits set a request fails at once.
class ADCacheTask : public ADTask {
public:
    using ADTask::ADTask;
    ~ADCacheTask() override;

    void OnMonitorTimeout() override;
    // On the last requested view; nothing without one.
    void SetLastError(ErrorCode error) override;
    // The last requested view's error; None without one.
    ErrorCode GetLastError() override;
    bool IsCanRetry(const RawError& rawError) override;
    void SetState(ADTask_State state) override;

    // Reports of the views, on the main thread.
    void HandleOnAdLoaded(ADContainer& view, const std::string& msg);
    void HandleOnAdLoadFailed(ADContainer& view, const std::string& msg, int rawErrorCode);
    void HandleOnAdClicked(ADContainer& view);
    void HandleOnAdShow(ADContainer& view);
    void HandleOnAdClosed(ADContainer& view, const std::string& msg);
    void HandleOnAdLeavingApplication(ADContainer& view, const std::string& msg);
    void HandleOnRewarded(ADContainer& view, const std::any& data, const std::string& dataClazz);
    void HandleOnNotRewarded(ADContainer& view, const std::any& data, const std::string& dataClazz);

    ADContainer* getLastRequestView();
    // The first free slot's view, made when the slot is empty (isNew); null when both are in use.
    ADContainer* GetAvailableView(bool& isNew);
    ADContainer* CreateAvailableAdView(int index);
    void setUseView(const ADContainer& view, bool used) { setUseView(view.GetTag(), used); }
    void setUseView(int index, bool used);
    bool isUseView(const ADContainer& view) const { return isUseView(view.GetTag()); }
    bool isUseView(int index) const;
    // The view's name and its slot: "Name[1]".
    std::string getADViewName(ADContainer& view);
    void doRequestWithAdView(ADContainer& view) { view.StartRequest(); }
    void setRetryCount(bool isRetry) { mRetryCount = isRetry ? mRetryCount + 1 : 0; }

protected:
    // A new view of this task's network and format for its unit id.
    virtual std::shared_ptr<ADContainer> createAdView() = 0;
    // The network cannot request twice on one view instance.
    virtual bool isAlwaysCreateIntance() { return false; }

    bool doRequest(bool isRetry) override;
    void doShow() override;
    void doClose() override;
    void doUnInit() override;

    static constexpr int BufferView_Count = 2;
    std::vector<std::shared_ptr<ADContainer>> mViews; // BufferView_Count slots once used
    int mUseVewFlag = 0; // bit i: slot i in use
    int mShowViewIndex = -1;
    int mRequestViewIndex = -1;
    int mRetryCount = 0; // retries made in the current request
    ErrorCode _lastError = ErrorCode::None; // of the previous failure, for the fill events

private:
    void EnsureViews();
    ADContainer* ViewAt(int index) const;
    // The fill events' "retry": how the request that this one retries had ended.
    std::string RetryField() const;
    std::string InvalidMark(const ADContainer& view) const { return isUseView(view) ? "" : "(无效的回调)"; }
    void LogView(ADContainer& view, const std::string& text);
    bool FailRequest(const std::string& msg);
};

}
