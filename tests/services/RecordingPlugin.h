/*
 * Stands in for the native plugin helper and turns analytics events into text lines in a log the
 * test owns. Both event methods format their line and pass it to Record, which stores it and then
 * calls an optional callback. The other helper calls do nothing and answer with an empty or false
 * result. Install places a recorder in the process-wide PluginHelper, where it can go on receiving
 * events after the installing function returns.
 */
#pragma once
#include "picturefiles/IPluginHelper.h"
#include "picturefiles/PluginHelper.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace services_test {

// Records the UMeng calls of the native helper as "name|key" (label events) and
// "name|key=value,..." (attribute events); every analytics event passes through them.
class RecordingPlugin : public Logic::ColorLib::Plugins::IPluginHelper {
public:
    explicit RecordingPlugin(std::vector<std::string>& log, std::function<void(const std::string&)> onEvent = {})
        : _log(log)
        , _onEvent(std::move(onEvent))
    { }

    // Installs a recorder on the process's helper; the log must outlive the test's events.
    static void Install(std::vector<std::string>& log, std::function<void(const std::string&)> onEvent = {})
    {
        Logic::ColorLib::Plugins::PluginHelper::Instance().SetHelper(std::make_unique<RecordingPlugin>(log, onEvent));
    }

    // Code that asks for pixels or saves an image through this helper gets the failure answer, so
    // it takes its failure path.
    std::vector<std::int32_t> GetBitmapPixels(bool, const std::string&, int, int) override { return {}; }
    bool SaveImageToGallery(const std::string&, const std::string&) override { return false; }
    bool SavePdfToPng(const std::string&, const std::string&, int, int) override { return false; }
    bool SaveThumbImage(const std::string&, const std::string&, const std::string&, int, int) override { return false; }
    void FreePixels() override { }
    void Vibration() override { }
    void EventWithLabel(const std::string& key, const std::string& label) override { Record(key + "|" + label); }
    void EventWithAttributes(const std::string& key, const Logic::ColorLib::Plugins::StringDictionary& map) override
    {
        // Pairs keep the order of the dictionary: key "k" with a=1 and b=2 gives "k|a=1,b=2", and
        // an empty dictionary gives "k|".
        std::string line = key + "|";
        for (size_t i = 0; i < map.size(); ++i)
            line += (i ? "," : "") + map[i].first + "=" + map[i].second;
        Record(line);
    }

private:
    void Record(const std::string& line)
    {
        // The line is stored before the callback runs, so a callback that looks at the log already
        // finds its own event there.
        _log.push_back(line);
        if (_onEvent)
            _onEvent(line);
    }

    std::vector<std::string>& _log;
    std::function<void(const std::string&)> _onEvent;
};

}
