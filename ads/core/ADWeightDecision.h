#pragma once
#include "ads/core/Forward.h"
#include "ads/core/WeightInfo.h"

#include <map>
#include <string>
#include <vector>

namespace ADSDK {

// Orders weight records best first for a sort.
struct WeightInfoComparer {
    bool isUseWeight = true;
    bool operator()(const WeightInfo* w1, const WeightInfo* w2) const;
};

// The dynamic weights of one placement: the best unit is the one with the most weight left
// (then the higher priority), and each show takes one from the shown unit, so shows spread over
// the units in the ratio of their configured weights. One unit with weight 0 turns weights off
// for the whole placement: priority alone decides.
class ADWeightDecision {
public:
    // Once, with every unit of every parsed group.
    void InitWeightInfo(const std::vector<ADTask*>& tasks);
    // The task of the list that is the best unit of the whole placement; null when it is not there.
    ADTask* HasMaxWeightAD(const std::vector<ADTask*>& tasks) const;
    // Best first; units without a weight record are left out.
    std::vector<ADTask*> SortAD(const std::vector<ADTask*>& tasks) const { return SortAD(tasks, mIsUseWeight); }
    std::vector<ADTask*> SortAD(const std::vector<ADTask*>& tasks, bool isUseWeight) const;
    void OnUseDecisionAD(const std::string& adId);

    // Positive when w1 is better.
    static int compareWeight(const WeightInfo& w1, const WeightInfo& w2, bool isUseWeight);
    // The best of the list: among equals the first; null (index -1) for an empty list.
    const WeightInfo* getDicisionWeightInfo(const std::vector<const WeightInfo*>& list, int& index) const;
    const WeightInfo* getDicisionFromAll() const;
    ADTask* GetDecisionAD(const std::vector<ADTask*>& tasks) const;
    // Every unit of the list has overrun its weight.
    bool isAllReachMinus(const std::vector<ADTask*>& tasks) const;

    bool IsUseWeight() const { return mIsUseWeight; }
    const WeightInfo* GetWeightInfo(const std::string& adId) const;

    // Debug dumps, written only outside release mode.
    void DumpADTaskWeightInfo(const std::string& prefix, const std::vector<ADTask*>& tasks) const;
    void DumpWeightInfo(bool bDumpOriWeight) const;
    void DumpRatioInfo(bool bDumpID) const;
    // Logs the order of a hundred shows over every unit, then ends the log; changes the weights.
    void TestDicison();

private:
    std::vector<const WeightInfo*> RecordsOf(const std::vector<ADTask*>& tasks) const;

    bool mIsUseWeight = true;
    std::map<std::string, WeightInfo> mWeights;
    std::vector<std::string> mADIds; // in registration order
    int mMaxPriority = 0;
};

}
