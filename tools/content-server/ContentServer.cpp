#include "tools/content-server/ContentServer.h"

#include "engine/core/FileIo.h"
#include "tools/content-server/PictureStore.h"
#include "tools/content-server/ReplyCipher.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <httplib.h>
#include <thread>
#include <unistd.h>

namespace content_server {

using nlohmann::json;

namespace {

// Page size of the category listing: page 1 holds ids 0 to 19, page 2 starts at index 20.
constexpr int kPageSize = 20;

// A missing file and malformed JSON both come back as nullopt, so callers have one failure to
// handle.
std::optional<json> ReadJson(const std::filesystem::path& path)
{
    auto text = engine::ReadFileText(path);
    if (!text)
        return std::nullopt;
    // With the last argument false the parser does not throw; bad text yields a discarded value,
    // tested next.
    json value = json::parse(*text, nullptr, false);
    if (value.is_discarded())
        return std::nullopt;
    return value;
}

std::string HttpDate()
{
    std::time_t now = std::time(nullptr);
    std::tm utc {};
    // The reentrant form, because handlers on several threads may format a date at the same moment
    // and plain gmtime shares one buffer.
    gmtime_r(&now, &utc);
    char text[64];
    std::strftime(text, sizeof text, "%a, %d %b %Y %H:%M:%S GMT", &utc);
    return text;
}

// "bytes=N-" or "bytes=N-M"; false for anything else.
bool ParseSingleRange(const std::string& header, std::int64_t size, std::int64_t& first, std::int64_t& last)
{
    const std::string prefix = "bytes=";
    if (header.rfind(prefix, 0) != 0)
        return false;
    std::string spec = header.substr(prefix.size());
    auto dash = spec.find('-');
    // A dash at position 0 is the suffix form ("bytes=-500") and a comma means several ranges;
    // both are refused. On false, `first` and `last` may already be changed, so the caller must
    // not use them.
    if (dash == std::string::npos || dash == 0 || spec.find(',') != std::string::npos)
        return false;
    try {
        first = std::stoll(spec.substr(0, dash));
        // An open end runs to the last byte: "bytes=100-" of 1000 bytes gives 100 to 999. stoll
        // throws on text that is no number or too large, which ends in false.
        last = dash + 1 < spec.size() ? std::stoll(spec.substr(dash + 1)) : size - 1;
    } catch (...) {
        return false;
    }
    // An end past the data is cut, so "bytes=900-5000" of 1000 bytes gives 900 to 999. A start
    // past the end is left for ServeBytes to refuse.
    if (last >= size)
        last = size - 1;
    return true;
}

}

ContentServer::ContentServer()
    : _server(std::make_unique<httplib::Server>())
{ }

ContentServer::~ContentServer() { Stop(); }

// Returns false with `error` set at the first failure, before any route is registered. Route adds
// handlers to `_server`, so an object takes one successful Load.
bool ContentServer::Load(const std::filesystem::path& root, ServerKeys keys, std::string& error, bool makePictures)
{
    _root = root;
    _keys = std::move(keys);
    // Checked up front because a failed EncryptReply later shows only as an empty `data` string in
    // a reply. The zip password is not part of the check.
    for (const std::string* key : { &_keys.contentAes, &_keys.adConfigAes, &_keys.abTestSecret }) {
        if (key->size() != 16) {
            error = "every reply key must be 16 bytes long";
            return false;
        }
    }
    // The top level must be an object, since the `value()` lookups used on `_catalogue` throw on
    // any other kind of JSON.
    auto catalogue = ReadJson(root / "catalogue.json");
    if (!catalogue || !catalogue->is_object()) {
        error = "cannot read " + (root / "catalogue.json").string();
        return false;
    }
    _catalogue = std::move(*catalogue);
    _pictures = std::make_unique<PictureStore>(root, _storeFolder, _keys.zipPassword);
    auto started = std::chrono::steady_clock::now();
    json pictures = _catalogue.value("pictures", json::array());
    if (!_pictures->Add(pictures, makePictures, error))
        return false;
    // Indexed by id for the routes. When two pictures share an id the later one replaces the
    // earlier.
    for (const auto& picture : pictures)
        _records[picture.value("id", std::string())] = picture;
    if (makePictures && _logging) {
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        std::fprintf(stderr, "content-server: %zu pictures, %d drawn now and %d found stored, in %.2f s\n",
            _records.size(), _pictures->MadeCount(), _pictures->StoredCount(), seconds);
    }
    Route();
    return true;
}

// Port 0 lets the system choose a free port. Returns the port in use, or -1 on failure. Binding
// apart from Listen lets the caller learn the port, and so BaseUrl, before any request is served.
int ContentServer::Bind(int port)
{
    if (port == 0)
        _port = _server->bind_to_any_port("127.0.0.1");
    else
        _port = _server->bind_to_port("127.0.0.1", port) ? port : -1;
    // From here a Listen is on its way, and Stop must wait for it (see Stop).
    _listening = _port > 0;
    return _port;
}

// Blocks the calling thread until the server stops. `_listening` is written after the loop ends,
// so the thread running this must be joined before the object is destroyed.
void ContentServer::Listen()
{
    _server->listen_after_bind();
    _listening = false;
}

// The wait gives up after 5000 sleeps of 1 ms, so a Bind that no Listen follows delays the
// destructor by some seconds but does not hang it.
void ContentServer::Stop()
{
    if (!_server)
        return;
    // The server's stop does nothing before its accept loop runs, which would then listen for good:
    // a stop between the bind and the start of listening (a test that ends at once) waits for it.
    for (int waited = 0; _listening && !_server->is_running() && waited < 5000; ++waited)
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    _server->stop();
}

// Replaces the whole set. A request reads the faults in ApplyFaults and again in ServeBytes, so a
// change between the two reaches only its body.
void ContentServer::SetFaults(Faults faults)
{
    std::lock_guard guard(_lock);
    _faults = std::move(faults);
}

// Returns a copy so that the lock is not held while a request sleeps through its delay.
Faults ContentServer::CurrentFaults() const
{
    std::lock_guard guard(_lock);
    return _faults;
}

std::string ContentServer::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

std::vector<RecordedRequest> ContentServer::Requests() const
{
    std::lock_guard guard(_lock);
    return _requests;
}

json ContentServer::RequestsAsJson() const
{
    json list = json::array();
    // Works on the copy Requests() returns, so the JSON is built without holding the lock.
    for (const auto& request : Requests()) {
        list.push_back({ { "method", request.method }, { "path", request.path }, { "target", request.target },
            { "headers", request.headers }, { "form", request.form } });
    }
    return list;
}

void ContentServer::Record(const httplib::Request& request)
{
    RecordedRequest recorded { request.method, request.path, request.target, {}, {} };
    // A header sent more than once keeps only one value here, the last one visited.
    for (const auto& [name, value] : request.headers)
        recorded.headers[name] = value;
    // httplib gathers query and form parameters in one map. A name that appears as "name=" in the
    // target counts as query and is left out: POST /api/daily?v=1 with the body "page=2" records
    // only `page`.
    for (const auto& [name, value] : request.params) {
        if (request.method == "POST" && request.target.find(name + "=") == std::string::npos)
            recorded.form[name] = value;
    }
    if (_logging) {
        std::printf("%s %s\n", request.method.c_str(), request.target.c_str());
        // Flushed per line so that the log can be followed while stdout is a pipe or a file.
        std::fflush(stdout);
    }
    std::lock_guard guard(_lock);
    _requests.push_back(std::move(recorded));
}

// True means the response is complete and the route must be skipped. The delay comes first, so a
// request that is going to fail is slowed as well.
bool ContentServer::ApplyFaults(const httplib::Request& request, httplib::Response& response)
{
    Faults faults = CurrentFaults();
    if (faults.delayMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(faults.delayMs));
    // The empty test is needed because every path starts with the empty string; without it, having
    // no prefix set would fail all requests.
    if (!faults.failPrefix.empty() && request.path.rfind(faults.failPrefix, 0) == 0) {
        response.status = 500;
        response.set_content("injected failure", "text/plain");
        return true;
    }
    return false;
}

std::string ContentServer::Expand(std::string text) const
{
    const std::string marker = "{base}";
    for (auto at = text.find(marker); at != std::string::npos; at = text.find(marker, at))
        text.replace(at, marker.size(), BaseUrl());
    return text;
}

// Gives JSON null for an unknown id, which PictureList drops. Defaults stand in for absent keys
// only; a key present with an unconvertible type makes `value()` throw.
json ContentServer::PictureRecord(const std::string& id) const
{
    auto found = _records.find(id);
    if (found == _records.end())
        return nullptr;
    const json& source = found->second;
    return json { { "id", id }, { "new", source.value("new", 0) },
        { "png", Expand(source.value("png", std::string("{base}thumb/") + id + ".png")) },
        { "reward", source.value("reward", std::string("0")) }, { "worth", source.value("worth", std::string("0")) },
        { "finished", false }, { "wallpaper", source.value("wallpaper", 0) }, { "special", source.value("special", 0) },
        { "category_id", source.value("category_id", json::array()) } };
}

// Keeps the order of `ids`. Entries that are not strings or name no record are skipped, so the
// result can be shorter than the input.
json ContentServer::PictureList(const json& ids) const
{
    json list = json::array();
    for (const auto& id : ids) {
        json record = id.is_string() ? PictureRecord(id.get<std::string>()) : json(nullptr);
        if (!record.is_null())
            list.push_back(std::move(record));
    }
    return list;
}

std::string ContentServer::Envelope(const json& data) const
{
    return json { { "status", 1 }, { "msg", "success" }, { "data", data } }.dump();
}

// Two layers: the status envelope is serialised and encrypted as a whole, then the cipher text
// becomes the single `data` field of a plain JSON object. If encryption fails, that field is an
// empty string.
std::string ContentServer::Encrypted(const json& data) const
{
    auto cipher = EncryptReply(Envelope(data), _keys.contentAes);
    return json { { "data", cipher.value_or("") } }.dump();
}

std::string ContentServer::HomeListReply() const
{
    json sections = json::array();
    for (const auto& section : _catalogue.value("home", json::array())) {
        // Stays null when no category has the section's id; the section is still sent.
        json category = nullptr;
        for (const auto& candidate : _catalogue.value("categories", json::array())) {
            if (candidate.value("id", std::string()) == section.value("category", std::string()))
                category = candidate;
        }
        // The spelling `categroy` is part of the reply's format; changing it changes the field the
        // client receives.
        sections.push_back(
            { { "categroy", category }, { "paintList", PictureList(section.value("pictures", json::array())) } });
    }
    return Encrypted(sections);
}

// Answers with all of `bytes` or one range of it. The body is sent after this function returns, so
// the provider lambdas hold the shared pointer to keep the data alive, along with copies of the
// fault values.
void ContentServer::ServeBytes(const httplib::Request& request, httplib::Response& response,
    std::shared_ptr<const std::string> bytes, const char* contentType)
{
    Faults faults = CurrentFaults();
    auto size = static_cast<std::int64_t>(bytes->size());
    std::int64_t first = 0;
    std::int64_t last = size - 1;
    std::string range = request.get_header_value("Range");
    if (!range.empty() && !faults.ignoreRange) {
        // An unreadable range gets 416, just like one that starts past the end or runs backwards.
        // With `ignoreRange` set the header is passed over and the whole body goes out with 200.
        if (!ParseSingleRange(range, size, first, last) || first >= size || first > last) {
            response.status = 416;
            response.set_header("Content-Range", "bytes */" + std::to_string(size));
            return;
        }
        response.status = 206;
        response.set_header("Content-Range",
            "bytes " + std::to_string(first) + "-" + std::to_string(last) + "/" + std::to_string(size));
    } else {
        response.status = 200;
    }
    response.set_header("Accept-Ranges", "bytes");
    // Both ends are inclusive, hence the + 1: "bytes=100-199" has length 100.
    auto length = static_cast<size_t>(last - first + 1);
    std::int64_t dropAfter = faults.dropAfterBytes;
    int blockDelay = faults.blockDelayMs;
    // Chunked sending carries no Content-Length, so the client cannot know the size beforehand.
    if (faults.noLength) {
        response.set_chunked_content_provider(
            contentType, [bytes, first, last, dropAfter, blockDelay](size_t offset, httplib::DataSink& sink) {
                if (blockDelay > 0)
                    std::this_thread::sleep_for(std::chrono::milliseconds(blockDelay));
                auto end = static_cast<size_t>(last + 1 - first);
                // Tested once per block, before the end test, and the block is not shortened. With
                // a limit of 20000 and a longer body, blocks start at 0 and 16384 and the cut
                // comes after 32768 bytes.
                if (dropAfter >= 0 && static_cast<std::int64_t>(offset) >= dropAfter)
                    return false;
                if (offset >= end) {
                    sink.done();
                    return true;
                }
                size_t count = std::min<size_t>(end - offset, 16384);
                // `offset` counts from the start of the body, not of the data, so `first` is added
                // to reach the requested range.
                return sink.write(bytes->data() + first + offset, count);
            });
        return;
    }
    response.set_content_provider(length, contentType,
        [bytes, first, dropAfter, blockDelay](size_t offset, size_t count, httplib::DataSink& sink) {
            if (blockDelay > 0)
                std::this_thread::sleep_for(std::chrono::milliseconds(blockDelay));
            if (dropAfter >= 0 && static_cast<std::int64_t>(offset) >= dropAfter)
                return false; // closes the connection mid-body
            // Here the cut is exact: with a limit of 20000 the second block shrinks from 16384 to
            // 3616 bytes, and the next call returns false.
            if (dropAfter >= 0)
                count = std::min(count, static_cast<size_t>(dropAfter - static_cast<std::int64_t>(offset)));
            // Writing less than asked is allowed, as httplib calls again with a higher offset.
            // Small blocks give `blockDelayMs` its effect: 100 ms per block holds a transfer to
            // about 160 KB a second.
            count = std::min<size_t>(count, 16384);
            return sink.write(bytes->data() + first + offset, count);
        });
}

void ContentServer::Route()
{
    auto& server = *_server;
    // Ranges are ours to answer: the fault switches need a range ignored or refused on purpose.
    server.set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // httplib has parsed the Range header by now and would slice the body itself; ServeBytes
        // reads the raw header instead.
        const_cast<httplib::Request&>(request).ranges.clear();
        // Control paths skip the faults, so /__faults can still lift a `failPrefix` of "/".
        if (request.path.rfind("/__", 0) == 0)
            return httplib::Server::HandlerResponse::Unhandled;
        return ApplyFaults(request, response) ? httplib::Server::HandlerResponse::Handled
                                              : httplib::Server::HandlerResponse::Unhandled;
    });
    // Recorded after routing, when a form body has been read.
    server.set_post_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
        // Control requests stay out of the log, so reading it does not add to it.
        if (request.path.rfind("/__", 0) != 0)
            Record(request);
        response.set_header("Date", HttpDate());
    });

    auto reply
        = [](httplib::Response& response, const std::string& body) { response.set_content(body, "application/json"); };
    server.Get("/api/category/list", [this, reply](const httplib::Request&, httplib::Response& response) {
        // Escaped to ASCII on purpose: the client unescapes this reply before reading it.
        reply(response,
            json { { "status", 1 }, { "msg", "success" }, { "data", _catalogue.value("categories", json::array()) } }
                .dump(-1, ' ', true));
    });
    server.Get("/api/home/list",
        [this, reply](const httplib::Request&, httplib::Response& response) { reply(response, HomeListReply()); });
    server.Get(
        R"(/api/category/([^/]+)/paints)", [this, reply](const httplib::Request& request, httplib::Response& response) {
            std::string categoryId = request.matches[1];
            // A missing or unreadable `page` makes stoi throw and leaves 1. Raising zero and
            // negatives to 1 keeps `page - 1` from wrapping when cast to size_t below.
            int page = 1;
            try {
                page = std::max(1, std::stoi(request.get_param_value("page")));
            } catch (...) { }
            json ids = json::array();
            for (const auto& [id, picture] : _records) {
                for (const auto& category : picture.value("category_id", json::array())) {
                    if (category == categoryId)
                        ids.push_back(id);
                }
            }
            // With 45 matches page 3 starts at index 40 and holds 5; a page past the end is an
            // empty list, not an error.
            json pageIds = json::array();
            for (size_t i = static_cast<size_t>(page - 1) * kPageSize; i < ids.size() && pageIds.size() < kPageSize;
                 ++i)
                pageIds.push_back(ids[i]);
            reply(response, Encrypted(PictureList(pageIds)));
        });
    server.Get("/api/theme/list", [this, reply](const httplib::Request&, httplib::Response& response) {
        json themes = json::array();
        // `theme` is a copy, so erasing its picture ids leaves the catalogue whole for the
        // single-theme route.
        for (auto theme : _catalogue.value("themes", json::array())) {
            theme.erase("pictures");
            theme["cover"] = Expand(theme.value("cover", std::string()));
            themes.push_back(std::move(theme));
        }
        reply(response, Encrypted(themes));
    });
    server.Get(R"(/api/theme/([^/]+))", [this, reply](const httplib::Request& request, httplib::Response& response) {
        for (auto theme : _catalogue.value("themes", json::array())) {
            if (theme.value("id", std::string()) != request.matches[1])
                continue;
            // Must run before the erase, which removes the ids it reads.
            theme["paintList"] = PictureList(theme.value("pictures", json::array()));
            theme.erase("pictures");
            theme["cover"] = Expand(theme.value("cover", std::string()));
            reply(response, Encrypted(theme));
            return;
        }
        // Sent unencrypted, unlike a found theme, with status 0 in the body rather than an HTTP
        // error.
        reply(response, json { { "status", 0 }, { "msg", "no such theme" }, { "data", nullptr } }.dump());
    });
    server.Post("/api/daily", [this, reply](const httplib::Request&, httplib::Response& response) {
        reply(response, Encrypted(PictureList(_catalogue.value("daily", json::array()))));
    });
    server.Get(R"(/api/paint/([^/]+))", [this, reply](const httplib::Request& request, httplib::Response& response) {
        auto found = _records.find(request.matches[1]);
        if (found == _records.end()) {
            reply(response, Encrypted(json::array()));
            return;
        }
        json packages = json::array();
        // A picture without a `packages` list gets one package, named by ArchiveNameOf.
        json names = found->second.value("packages", json::array({ ArchiveNameOf(found->second) }));
        for (const auto& name : names)
            packages.push_back(
                { { "id", found->first }, { "zip_file", Expand("{base}zip/" + name.get<std::string>()) } });
        reply(response, Encrypted(packages));
    });
    server.Get(R"(/zip/([^/]+))", [this](const httplib::Request& request, httplib::Response& response) {
        auto bytes = _pictures->Archive(request.matches[1]);
        if (!bytes) {
            response.status = 404;
            return;
        }
        ServeBytes(request, response, std::move(bytes), "application/zip");
    });
    // Thumbnails show a picture as it is before colouring, at the size asked for in the image
    // host's resize form ("x-oss-process=image/resize,l_512": 512 on the long side).
    server.Get(R"(/thumb/([^/]+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
        // 0 stands for no size asked for, or one that cannot be read.
        int longSide = 0;
        std::string process = request.get_param_value("x-oss-process");
        const std::string resize = "image/resize,l_";
        if (process.rfind(resize, 0) == 0) {
            try {
                longSide = std::stoi(process.substr(resize.size()));
            } catch (...) { }
        }
        auto bytes = _pictures->Thumbnail(request.matches[1], longSide);
        if (!bytes) {
            response.status = 404;
            return;
        }
        ServeBytes(request, response, std::move(bytes), "image/png");
    });
    server.Get(R"(/cover/([^/]+)\.png)", [this](const httplib::Request& request, httplib::Response& response) {
        auto bytes = _pictures->Cover(request.matches[1]);
        if (!bytes) {
            response.status = 404;
            return;
        }
        ServeBytes(request, response, std::move(bytes), "image/png");
    });
    server.Get("/abtest", [this, reply](const httplib::Request&, httplib::Response& response) {
        // Read on each request, so an edited file takes effect without a restart.
        auto config = ReadJson(_root / "abtest.json");
        if (!config) {
            response.status = 404;
            return;
        }
        // The configuration goes in as JSON text inside a string, so the reader parses twice after
        // decrypting; /adconfig nests it as an object.
        json inner = { { "data", config->dump() } };
        reply(response, json { { "data", EncryptReply(inner.dump(), _keys.abTestSecret).value_or("") } }.dump());
    });
    server.Get("/adconfig", [this, reply](const httplib::Request&, httplib::Response& response) {
        auto config = ReadJson(_root / "adconfig.json");
        if (!config) {
            response.status = 404;
            return;
        }
        json envelope = { { "status", 1 }, { "msg", "success" }, { "data", *config } };
        reply(response, json { { "data", EncryptReply(envelope.dump(), _keys.adConfigAes).value_or("") } }.dump());
    });
    server.Post("/track", [reply](const httplib::Request&, httplib::Response& response) {
        reply(response, R"({"status":1,"msg":"success"})");
    });

    server.Get("/__requests", [this, reply](const httplib::Request&, httplib::Response& response) {
        reply(response, RequestsAsJson().dump());
    });
    server.Delete("/__requests", [this](const httplib::Request&, httplib::Response& response) {
        std::lock_guard guard(_lock);
        _requests.clear();
        response.status = 204;
    });
    server.Post("/__faults", [this](const httplib::Request& request, httplib::Response& response) {
        json body = json::parse(request.body, nullptr, false);
        if (!body.is_object()) {
            response.status = 400;
            return;
        }
        // Starts from a fresh set and fills in defaults for absent keys, so posting {} switches
        // the faults off.
        Faults faults;
        faults.delayMs = body.value("delayMs", 0);
        // -1 means no cut, while 0 drops the body before its first byte.
        faults.dropAfterBytes = body.value("dropAfterBytes", std::int64_t { -1 });
        faults.ignoreRange = body.value("ignoreRange", false);
        faults.noLength = body.value("noLength", false);
        faults.blockDelayMs = body.value("blockDelayMs", 0);
        faults.failPrefix = body.value("failPrefix", std::string());
        SetFaults(std::move(faults));
        response.status = 204;
    });
}

}
