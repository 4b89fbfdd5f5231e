#pragma once
#include <atomic>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

namespace httplib {
class Server;
struct Request;
struct Response;
}

namespace content_server {

class PictureStore;

// The keys the replies are encrypted with; the same setting values the game reads.
struct ServerKeys {
    std::string contentAes; // content replies
    std::string zipPassword; // picture archives
    std::string adConfigAes; // ad configuration reply
    std::string abTestSecret; // A/B configuration reply
};

// Faults a test can switch on to see the client cope.
struct Faults {
    int delayMs = 0; // before every reply
    std::int64_t dropAfterBytes = -1; // cut archive and thumbnail bodies after this many bytes
    int blockDelayMs = 0; // between blocks of archive and thumbnail bodies
    bool ignoreRange = false; // answer range requests with the whole file and 200
    bool noLength = false; // send archive and thumbnail bodies chunked, without a length
    std::string failPrefix; // answer 500 to paths starting with this ("/" for all)
};

// One request as the server saw it.
struct RecordedRequest {
    std::string method;
    std::string path;
    std::string target; // path and query
    std::map<std::string, std::string> headers;
    std::map<std::string, std::string> form;
};

// The local content server: the catalogue, themes, daily list, paint info, picture archives, thumbnails,
// the A/B and ad configurations and the event tracker, served from a folder on 127.0.0.1.
class ContentServer {
public:
    ContentServer();
    ~ContentServer();

    // Where pictures drawn from maker options are kept between starts (before Load; unset: a
    // temporary folder removed with the server).
    void SetPictureStore(std::filesystem::path folder) { _storeFolder = std::move(folder); }
    // Reads the catalogue and, with `makePictures`, draws the pictures not stored yet; false with
    // `error` when the folder is unusable.
    bool Load(const std::filesystem::path& root, ServerKeys keys, std::string& error, bool makePictures = true);
    const PictureStore* Pictures() const { return _pictures.get(); }
    // Binds 127.0.0.1 on `port` (0: any free port); returns the port or -1.
    int Bind(int port);
    void Listen(); // blocks until Stop
    void Stop();
    void SetFaults(Faults faults);
    void SetLogging(bool enabled) { _logging = enabled; }

    void SetFixedPort(int port) { _port = port; } // for replies written without listening
    std::string BaseUrl() const;
    std::vector<RecordedRequest> Requests() const;
    nlohmann::json RequestsAsJson() const;

    // The home list reply exactly as served, for the packaged first-run copy.
    std::string HomeListReply() const;

private:
    void Route();
    void Record(const httplib::Request& request);
    Faults CurrentFaults() const;
    bool ApplyFaults(const httplib::Request& request, httplib::Response& response);

    nlohmann::json PictureRecord(const std::string& id) const;
    nlohmann::json PictureList(const nlohmann::json& ids) const;
    std::string Envelope(const nlohmann::json& data) const;
    std::string Encrypted(const nlohmann::json& data) const;
    std::string Expand(std::string text) const;

    void ServeBytes(const httplib::Request& request, httplib::Response& response,
        std::shared_ptr<const std::string> bytes, const char* contentType);

    std::unique_ptr<httplib::Server> _server;
    std::filesystem::path _root;
    std::filesystem::path _storeFolder;
    ServerKeys _keys;
    nlohmann::json _catalogue;
    std::map<std::string, nlohmann::json> _records; // the catalogue's pictures by id
    std::unique_ptr<PictureStore> _pictures;
    int _port = -1;
    std::atomic<bool> _logging { true };
    std::atomic<bool> _listening { false }; // bound, and listening or about to

    mutable std::mutex _lock;
    Faults _faults;
    std::vector<RecordedRequest> _requests;
};

}
