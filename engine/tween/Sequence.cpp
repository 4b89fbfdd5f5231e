/*
 * Arranges tweens and callbacks on a sorted timeline and plays the whole as one tween. The
 * building methods fill the item list and extend the duration until the sequence starts; after
 * that they log a warning and change nothing. Tween::GoTo calls Render, which finishes the loop
 * being left, rewinds where needed and passes Play the stretch of time the playhead covers. Play
 * then moves the children with their own GoTo, using time local to each.
 */
#include "engine/tween/Sequence.h"

#include "engine/core/Debug.h"
#include "engine/tween/TweenManager.h"

#include <algorithm>
#include <string>

namespace engine {

std::shared_ptr<Sequence> Sequence::Create()
{
    std::shared_ptr<Sequence> sequence(new Sequence());
    TweenManager::Register(sequence);
    return sequence;
}

std::shared_ptr<Sequence> Sequence::Append(const std::shared_ptr<Tween>& tween)
{
    if (CanEdit("Append")) {
        // Taken before Add extends the duration. Appending 1 s and then 0.5 s puts the second
        // tween at 1, and a Join after it also starts at 1, not at 1.5.
        _lastAppendStart = _duration;
        Add(_duration, tween);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Join(const std::shared_ptr<Tween>& tween)
{
    if (CanEdit("Join"))
        Add(_lastAppendStart, tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::Insert(float time, const std::shared_ptr<Tween>& tween)
{
    if (CanEdit("Insert"))
        Add(std::max(0.0f, time), tween);
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendInterval(float seconds)
{
    if (CanEdit("AppendInterval")) {
        // A Join after an interval therefore starts together with the interval, not after it.
        _lastAppendStart = _duration;
        _duration += std::max(0.0f, seconds);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

std::shared_ptr<Sequence> Sequence::AppendCallback(std::function<void()> callback)
{
    return InsertCallback(_duration, std::move(callback));
}

std::shared_ptr<Sequence> Sequence::InsertCallback(float time, std::function<void()> callback)
{
    if (CanEdit("InsertCallback") && callback) {
        time = std::max(0.0f, time);
        // upper_bound places the item behind those with the same start, so equal times play in the
        // order they were added.
        auto at = std::upper_bound(
            _items.begin(), _items.end(), time, [](float t, const Item& item) { return t < item.start; });
        _items.insert(at, Item { time, nullptr, std::move(callback) });
        _duration = std::max(_duration, time);
    }
    return std::static_pointer_cast<Sequence>(shared_from_this());
}

bool Sequence::CanEdit(const char* operation) const
{
    if (IsActive() && !_started)
        return true;
    Debug::LogWarning(std::string("[tween] Sequence::") + operation
        + " ignored: build a sequence completely before it starts playing");
    return false;
}

void Sequence::Add(float start, const std::shared_ptr<Tween>& tween)
{
    // A tween has one playhead; two drivers would move it against each other, and one already
    // started has taken its start values.
    if (!tween || tween.get() == this || tween->_nested || tween->_started) {
        Debug::LogWarning("[tween] a sequence takes only fresh tweens that no other sequence plays");
        return;
    }
    tween->_nested = true;
    auto at = std::upper_bound(
        _items.begin(), _items.end(), start, [](float t, const Item& item) { return t < item.start; });
    _items.insert(at, Item { start, tween, nullptr });
    // The span is read now, so a delay or loop count set on the child later does not extend the
    // sequence. An endless child counts as one loop.
    _duration = std::max(_duration, start + tween->GetSpan());
}

void Sequence::Render(float loopTime, int loopIndex)
{
    auto self = shared_from_this();
    if (loopIndex != _renderedLoop) {
        bool backwards = _loopType == LoopType::Yoyo && loopIndex % 2 == 1;
        bool wasBackwards = _loopType == LoopType::Yoyo && _renderedLoop % 2 == 1;
        // Plays the rest of the old loop before leaving it. With a duration of 2 and the playhead
        // at 1.8, this covers 1.8 to 2, so a callback at 1.9 is not lost when the frame crosses
        // the boundary.
        Play(_renderedTime < 0 && !wasBackwards ? -1 : _renderedTime, wasBackwards ? 0 : _duration);
        _renderedLoop = loopIndex;
        if (backwards) {
            _renderedTime = _duration;
        } else {
            // Back to the start: latest first, so the earliest tween's start values win.
            for (auto it = _items.rbegin(); it != _items.rend(); ++it)
                if (it->tween && it->tween->_started && it->tween->_active)
                    it->tween->GoTo(0);
            _renderedTime = -1;
        }
        // A callback in the finished loop may have killed the sequence.
        if (!IsActive())
            return;
    }
    bool rewound = loopTime <= 0 && _renderedTime > loopTime;
    Play(_renderedTime, loopTime);
    // Played back to its start (an outer sequence restarting): the next forward play fires the
    // callbacks at time 0 again.
    _renderedTime = rewound ? -1 : loopTime;
}

void Sequence::Play(float from, float to)
{
    auto playItem = [&](Item& item) {
        if (!IsActive())
            return;
        if (item.callback) {
            // The start is excluded and the end included, so a callback at 1.0 runs on the step
            // from 0.9 to 1.0 and not again from 1.0 to 1.1. Going backwards the condition cannot
            // hold, so callbacks run only forwards.
            if (from < item.start && item.start <= to)
                item.callback();
            return;
        }
        auto& child = *item.tween;
        // Only tweens whose window the playhead crossed or stands in; the others keep what they show.
        float span = child.GetSpan();
        if (!child._active || item.start > std::max(from, to) || item.start + span < std::min(from, to))
            return;
        // A child at 1 with span 0.5 gets local time 0.5 on a step from 1.4 to 1.7, so it lands
        // exactly on its end.
        float local = std::clamp(to - item.start, 0.0f, span);
        // False means the child's target is gone. Only that child ends; the sequence plays on.
        if (!child.GoTo(local))
            child.KillQuietly();
    };
    // A callback cannot edit a started sequence, so the items stay put while we walk them.
    if (to >= from) {
        for (auto& item : _items)
            playItem(item);
    } else {
        for (auto it = _items.rbegin(); it != _items.rend(); ++it)
            playItem(*it);
    }
}

// Runs when the sequence completes as well as when it is killed, so children stay active, and can
// be replayed by further loops, until then.
void Sequence::OnKilled()
{
    for (auto& item : _items)
        if (item.tween && item.tween->_active)
            item.tween->Finish();
}

}
