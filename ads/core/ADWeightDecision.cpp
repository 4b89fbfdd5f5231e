/*
 * Chooses which ad unit to show from weights that shrink as units are shown. InitWeightInfo must
 * run first to make a record per unit; the choosing and sorting methods then rank those records
 * through compareWeight, and OnUseDecisionAD takes one from the shown unit, which changes the next
 * ranking. Tasks are matched to records by id throughout, and the tasks themselves are not kept.
 */
#include "ads/core/ADWeightDecision.h"

#include "ads/core/ADSDKLog.h"
#include "ads/core/ADSDKSetting.h"
#include "ads/core/ADTask.h"

#include <algorithm>

namespace ADSDK {

namespace {

const char* const kRule = "=======================================";

}

bool WeightInfoComparer::operator()(const WeightInfo* w1, const WeightInfo* w2) const
{
    // Equal records give false both ways round, as a sort's comparator must.
    return ADWeightDecision::compareWeight(*w1, *w2, isUseWeight) > 0;
}

void ADWeightDecision::InitWeightInfo(const std::vector<ADTask*>& tasks)
{
    for (auto* task : tasks) {
        // The first unit with an id keeps its record. Skipping the repeat also keeps mADIds free
        // of duplicates, so it lists exactly the keys of mWeights.
        if (mWeights.contains(task->GetID())) {
            ADSDKLog::Log("id can not same, error");
            continue;
        }
        // Both weights start at the configured value; only the current one is spent later, and the
        // original stays for comparison.
        mWeights[task->GetID()]
            = WeightInfo { task->GetID(), task->GetWeight(), task->GetWeight(), task->GetPriority() };
        mADIds.push_back(task->GetID());
        if (task->GetWeight() == 0)
            mIsUseWeight = false;
        mMaxPriority = std::max(mMaxPriority, task->GetPriority());
    }
}

const WeightInfo* ADWeightDecision::GetWeightInfo(const std::string& adId) const
{
    auto it = mWeights.find(adId);
    return it == mWeights.end() ? nullptr : &it->second;
}

int ADWeightDecision::compareWeight(const WeightInfo& w1, const WeightInfo& w2, bool isUseWeight)
{
    // With 3 and 1 left, c is 2 and w1 wins. With -1 and -5 left and ratios of 50 and 20, c is -30
    // and w2 wins, although it is further below zero. A unit at zero or above beats any negative
    // one.
    if (isUseWeight) {
        // Among units that overran their weight, the one that overran by the smaller share.
        int c = w1.curWeight < 0 && w2.curWeight < 0 ? w2.getRatio() - w1.getRatio() : w1.curWeight - w2.curWeight;
        if (c > 0)
            return 1;
        if (c < 0)
            return -1;
    }
    if (w1.priority > w2.priority)
        return 1;
    if (w1.priority < w2.priority)
        return -1;
    return 0;
}

const WeightInfo* ADWeightDecision::getDicisionWeightInfo(const std::vector<const WeightInfo*>& list, int& index) const
{
    index = -1;
    const WeightInfo* best = nullptr;
    for (int i = 0; i < static_cast<int>(list.size()); ++i) {
        // Only a strictly better record replaces the best, so the earlier one wins a tie.
        if (!best || compareWeight(*list[i], *best, mIsUseWeight) > 0) {
            best = list[i];
            index = i;
        }
    }
    return best;
}

const WeightInfo* ADWeightDecision::getDicisionFromAll() const
{
    std::vector<const WeightInfo*> all;
    // The lookup cannot throw, because InitWeightInfo adds an id to both containers together.
    for (const auto& id : mADIds)
        all.push_back(&mWeights.at(id));
    int index = -1;
    return getDicisionWeightInfo(all, index);
}

std::vector<const WeightInfo*> ADWeightDecision::RecordsOf(const std::vector<ADTask*>& tasks) const
{
    std::vector<const WeightInfo*> records;
    for (auto* task : tasks)
        if (auto* record = GetWeightInfo(task->GetID()))
            records.push_back(record);
    return records;
}

ADTask* ADWeightDecision::HasMaxWeightAD(const std::vector<ADTask*>& tasks) const
{
    auto* best = getDicisionFromAll();
    if (!best)
        return nullptr;
    // The best unit is picked from the whole placement, so a list of usable tasks still gives null
    // when that unit is not among them. GetDecisionAD instead picks the best within the list.
    auto it = std::find_if(tasks.begin(), tasks.end(), [&](ADTask* task) { return task->GetID() == best->adId; });
    return it == tasks.end() ? nullptr : *it;
}

std::vector<ADTask*> ADWeightDecision::SortAD(const std::vector<ADTask*>& tasks, bool isUseWeight) const
{
    auto records = RecordsOf(tasks);
    // Stable, so units that compare equal keep the caller's order.
    std::stable_sort(records.begin(), records.end(),
        [isUseWeight](const WeightInfo* a, const WeightInfo* b) { return compareWeight(*a, *b, isUseWeight) > 0; });
    std::vector<ADTask*> sorted;
    for (auto* record : records) {
        // The search always finds a task, since the records were made from the ids in this same
        // list.
        auto it = std::find_if(tasks.begin(), tasks.end(), [&](ADTask* task) { return task->GetID() == record->adId; });
        sorted.push_back(*it);
    }
    return sorted;
}

void ADWeightDecision::OnUseDecisionAD(const std::string& adId)
{
    if (!mIsUseWeight)
        return;
    // With A at 2, B at 1 and equal priorities, A registered first, the shows go A (1, 1), A (0,
    // 1), B (0, 0). Counting then continues below zero, where the ratios decide. An unknown id
    // changes nothing.
    auto it = mWeights.find(adId);
    if (it != mWeights.end())
        it->second.curWeight -= 1;
}

ADTask* ADWeightDecision::GetDecisionAD(const std::vector<ADTask*>& tasks) const
{
    auto sorted = SortAD(tasks);
    return sorted.empty() ? nullptr : sorted.front();
}

bool ADWeightDecision::isAllReachMinus(const std::vector<ADTask*>& tasks) const
{
    auto records = RecordsOf(tasks);
    // Zero left does not count as overrun. The answer is also true for an empty list or one where
    // no task has a record.
    return std::all_of(records.begin(), records.end(), [](const WeightInfo* w) { return w->curWeight < 0; });
}

void ADWeightDecision::DumpADTaskWeightInfo(const std::string& prefix, const std::vector<ADTask*>& tasks) const
{
    if (ADSDKSetting::IsReleaseMode())
        return;
    ADSDKLog::Log(kRule);
    std::string ids = prefix;
    for (auto* task : tasks)
        ids += task->GetID() + " ";
    ADSDKLog::Log(ids);
    if (tasks.size() >= 2) {
        std::string weights = "动态权重: ";
        for (auto* record : RecordsOf(tasks)) {
            weights += std::to_string(record->curWeight);
            if (record->curWeight < 0)
                weights += "(" + std::to_string(record->getRatio()) + "%)";
            weights += " ";
        }
        ADSDKLog::Log(weights);
    }
    ADSDKLog::Log(kRule);
}

void ADWeightDecision::DumpWeightInfo(bool bDumpOriWeight) const
{
    if (ADSDKSetting::IsReleaseMode())
        return;
    std::string line;
    for (const auto& id : mADIds) {
        const auto& w = mWeights.at(id);
        line += id + ":" + std::to_string(w.curWeight);
        if (bDumpOriWeight)
            line += "/" + std::to_string(w.oriWeight);
        line += " ";
    }
    ADSDKLog::Log(line);
}

void ADWeightDecision::DumpRatioInfo(bool bDumpID) const
{
    if (ADSDKSetting::IsReleaseMode())
        return;
    std::string line;
    for (const auto& id : mADIds) {
        if (bDumpID)
            line += id + ":";
        line += std::to_string(mWeights.at(id).getRatio()) + "% ";
    }
    ADSDKLog::Log(line);
}

void ADWeightDecision::TestDicison()
{
    std::string order;
    // Each pass spends weight just as a real show does. With weights off nothing is spent, so the
    // same unit comes out every time.
    for (int i = 0; i < 100; ++i) {
        auto* best = getDicisionFromAll();
        if (!best)
            break;
        order += best->adId + " ";
        OnUseDecisionAD(best->adId);
    }
    ADSDKLog::Log(order);
    DumpWeightInfo(true);
    ADSDKLog::LogEnd();
}

}
