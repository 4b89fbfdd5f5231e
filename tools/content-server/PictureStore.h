#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>

namespace content_server {

// A picture record's archive file name: its "zip", else "pic<id>.zip".
std::string ArchiveNameOf(const nlohmann::json& picture);

// The server's pictures: the folders it serves them from, their archives, line-art thumbnails and
// covers. Pictures described by picture-maker options ("make") are drawn once into a store folder
// named by the maker's version and the options, so a later start finds them there; archives,
// thumbnails and covers are made on their first request and then kept. Safe to use from the
// server's request threads.
class PictureStore {
public:
    // `store`: where made pictures are kept; empty: a temporary folder, removed with the store.
    PictureStore(std::filesystem::path root, std::filesystem::path store, std::string zipPassword);
    ~PictureStore();
    PictureStore(const PictureStore&) = delete;
    PictureStore& operator=(const PictureStore&) = delete;

    // Registers the catalogue's pictures; with `make`, draws those not stored yet, several at once.
    // False with `error` for a picture without a plain id or archive name, or one that cannot be drawn.
    bool Add(const nlohmann::json& pictures, bool make, std::string& error);

    // The archive of this file name: packed from the picture's folder, else read from archives/.
    std::shared_ptr<const std::string> Archive(const std::string& name);
    // The picture as a player sees it before colouring: its line art on white, `longSide` pixels
    // on its long side (0: the region map's size); PNG.
    std::shared_ptr<const std::string> Thumbnail(const std::string& id, int longSide);
    // The finished picture with its lines (a made picture), else its thumbnail; PNG.
    std::shared_ptr<const std::string> Cover(const std::string& id);

    int MadeCount() const { return _made; }
    int StoredCount() const { return _stored; }

private:
    std::filesystem::path Folder(const std::string& id) const;
    std::filesystem::path MadeFolder(const nlohmann::json& make) const;

    std::filesystem::path _root;
    std::filesystem::path _store;
    bool _temporary = false;
    std::string _zipPassword;
    std::map<std::string, nlohmann::json> _pictures; // by id
    std::map<std::string, std::string> _archiveIds; // archive file name -> picture id
    int _made = 0, _stored = 0;

    std::mutex _lock;
    std::map<std::string, std::shared_ptr<const std::string>> _archives, _thumbnails, _covers;
};

}
