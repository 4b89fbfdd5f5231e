/*
 * Starts real content server processes on temporary folders and checks over HTTP what they answer,
 * what they record and how they start and stop. The fixture writes a small catalogue and its
 * picture files first and launches the server last, so the server finds a finished folder, and
 * each fixture test gets its own. Encrypted replies are unwrapped in a fixed order: base64 text,
 * AES decryption, removal of the NUL padding, then JSON. The tests outside the fixture build their
 * own setup because they need extra arguments, a restart, a missing catalogue or the sample
 * content of the source tree.
 */
#include "tests/support/ContentServerProcess.h"
#include "engine/gfx/Image.h"
#include "tests/support/EngineFixture.h"

#include <algorithm>
#include <fstream>
#include <map>
#include <optional>
#include <span>
#include <gtest/gtest.h>
#include <httplib.h>
#include <memory>
#include <openssl/evp.h>
#include <random>
#include <zip.h>

using nlohmann::json;
using testing_support::ContentServerProcess;
using testing_support::TempFolder;

namespace {

// The same values go into the server's settings file and into the decryption here, so both sides
// agree. The three AES keys must be exactly 16 characters, because Decrypt hands their bytes to
// AES-128 as key and IV without a length check. The archive test repeats the `decryptZip` value as
// a literal, so change both together.
const json kKeys = { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "pass-word" },
    { "decryptAesIdConfig", "fedcba9876543210" }, { "quellBiSecretAndroid", "abcdefghijklmnop" } };

// AES-128-CBC with key = IV and no padding removal, as the game decrypts.
std::string Decrypt(const std::string& base64, const std::string& key)
{
    // Base64 decodes to three bytes for every four characters, so a buffer as long as the text is
    // more than large enough.
    std::string cipher(base64.size(), '\0');
    int length = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(cipher.data()),
        reinterpret_cast<const unsigned char*>(base64.data()), static_cast<int>(base64.size()));
    // EVP_DecodeBlock counts the bytes that stand for '=' as well, so its length can be up to two
    // too high. Rounding down to whole AES blocks drops them: 32 cipher bytes travel as 44
    // characters, decode to 33 bytes and are cut back to 32.
    cipher.resize(static_cast<size_t>(length) / 16 * 16);
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(), EVP_CIPHER_CTX_free);
    const auto* keyBytes = reinterpret_cast<const unsigned char*>(key.data());
    EVP_DecryptInit_ex(context.get(), EVP_aes_128_cbc(), nullptr, keyBytes, keyBytes);
    // With padding on, OpenSSL would hold the last block back for a final call and check it as
    // PKCS padding. Off, the single update below yields every block, and the NUL bytes at the end
    // are left for the caller to strip.
    EVP_CIPHER_CTX_set_padding(context.get(), 0);
    std::string plain(cipher.size(), '\0');
    int written = 0;
    EVP_DecryptUpdate(context.get(), reinterpret_cast<unsigned char*>(plain.data()), &written,
        reinterpret_cast<const unsigned char*>(cipher.data()), static_cast<int>(cipher.size()));
    plain.resize(static_cast<size_t>(written));
    return plain;
}

// Creates the parent folders first, since opening a stream does not; this lets the fixture write
// `pictures/1001/...` into an empty folder.
void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

class ContentServerTest : public ::testing::Test {
protected:
    ContentServerTest()
    {
        WriteText(_root.Path() / "catalogue.json", R"({
            "categories": [{"id": "7", "name": "Bäume", "language": {"en": "Trees"}}],
            "pictures": [{"id": "1001", "reward": "0", "category_id": ["7"]},
                         {"id": "1002", "reward": "1", "category_id": ["7"], "special": 1}],
            "home": [{"category": "7", "pictures": ["1001", "1002"]}],
            "themes": [{"id": "t1", "name": "Forest", "desc": "d", "cover": "{base}thumb/1001.png",
                        "product_id": "", "worth": "0", "pictures": ["1002"]}],
            "daily": ["1002"]
        })");
        // The plan is highly repetitive and shrinks to little in an archive, while its known
        // length and content let the archive test compare the whole text.
        WriteText(_root.Path() / "pictures/1001/plan.txt", std::string(40000, 'p'));
        std::string noise(30000, '\0');
        // Random bytes hardly compress, which keeps the archive above the 20000 bytes that the
        // range and fault test requires. The fixed seed gives the same bytes on every run. Neither
        // this file nor the thumbnail is a real PNG, so tests on this fixture can't decode them.
        std::mt19937 random(7);
        for (char& byte : noise)
            byte = static_cast<char>(random());
        WriteText(_root.Path() / "pictures/1001/region.png", noise);
        WriteText(_root.Path() / "pictures/1001/center.txt", "1,2,3");
        WriteText(_root.Path() / "pictures/1001/thumb.png", "not really a png");
        WriteText(_root.Path() / "abtest.json", R"({"md5":"m1","ab_test":{"interstitial_duration":150}})");
        WriteText(_root.Path() / "adconfig.json", R"({"md5":"a1","json":{"configVersion":3}})");
        _server = std::make_unique<ContentServerProcess>(
            _root.Path(), testing_support::WriteServerSettings(_settings.Path(), kKeys));
    }

    // Each call makes a new client, so no connection or setting carries over between requests. The
    // reply owns its body and stays valid after the temporary client is gone.
    httplib::Client Client() const { return httplib::Client("127.0.0.1", _server->Port()); }

    // Fetches `path` and returns the decrypted JSON, which has its own `status` and `data` inside
    // the outer reply's `data` text. A request without any reply fails the test and returns null
    // instead of dereferencing it. Pass `key` for paths that are not encrypted with the default
    // one.
    json EncryptedData(const std::string& path, const std::string& key = kKeys["decryptAes"]) const
    {
        auto reply = Client().Get(path);
        EXPECT_TRUE(reply && reply->status == 200) << path;
        if (!reply)
            return nullptr;
        auto outer = json::parse(reply->body, nullptr, false);
        std::string plain = Decrypt(outer.value("data", std::string()), key);
        EXPECT_EQ(plain.size() % 16, 0u) << "NUL padding fills whole blocks";
        // Cuts after the last byte that is not NUL: 20 bytes of JSON padded to 32 are cut at index
        // 20. For text of NULs only, the search gives npos, and npos + 1 wraps to 0, which erases
        // everything. JSON text holds no raw NUL, so nothing real is lost.
        plain.erase(plain.find_last_not_of('\0') + 1);
        return json::parse(plain, nullptr, false);
    }

    // Members are destroyed in reverse order, so the server object goes before the folders it was
    // given. Keep `_server` last.
    TempFolder _root;
    TempFolder _settings;
    std::unique_ptr<ContentServerProcess> _server;
};

TEST_F(ContentServerTest, ServesTheCatalogueInTheReplyFormats)
{
    ASSERT_TRUE(_server->IsRunning());
    auto categories = Client().Get("/api/category/list");
    ASSERT_TRUE(categories);
    // Searches the raw body, because parsing would already turn the escape back into the letter.
    // The raw string literal keeps the backslash as a character.
    EXPECT_NE(categories->body.find(R"(B\u00e4ume)"), std::string::npos) << "escaped for the client to unescape";
    EXPECT_EQ(json::parse(categories->body)["data"][0]["id"], "7");
    EXPECT_FALSE(categories->get_header_value("Date").empty());

    json home = EncryptedData("/api/home/list?v=1");
    ASSERT_EQ(home["status"], 1);
    // The reply's key is spelled `categroy`. With the spelling corrected only here, the lookup
    // would give null and the check would fail.
    EXPECT_EQ(home["data"][0]["categroy"]["id"], "7");
    EXPECT_EQ(home["data"][0]["paintList"][1]["special"], 1);
    EXPECT_EQ(home["data"][0]["paintList"][0]["png"], _server->BaseUrl() + "thumb/1001.png");

    // Both pictures of the category fit on page 1, so page 2 is a successful reply with no
    // pictures rather than an error.
    EXPECT_EQ(EncryptedData("/api/category/7/paints?page=1")["data"].size(), 2u);
    EXPECT_EQ(EncryptedData("/api/category/7/paints?page=2")["data"].size(), 0u);
    // The list leaves out which pictures a theme holds, though the catalogue names them; the
    // theme's own path, checked next, delivers them as `paintList`.
    EXPECT_EQ(EncryptedData("/api/theme/list")["data"][0].count("pictures"), 0u);
    EXPECT_EQ(EncryptedData("/api/theme/t1")["data"]["paintList"][0]["id"], "1002");
    EXPECT_EQ(EncryptedData("/api/paint/1001")["data"][0]["zip_file"], _server->BaseUrl() + "zip/pic1001.zip");
    EXPECT_EQ(EncryptedData("/adconfig", kKeys["decryptAesIdConfig"])["data"]["md5"], "a1");

    // This reply is nested one level deeper: the decrypted `data` is itself a string of JSON and
    // has to be parsed again, unlike the `/adconfig` reply above, whose `data` is an object.
    json abOuter = EncryptedData("/abtest?appid=x", kKeys["quellBiSecretAndroid"]);
    EXPECT_EQ(json::parse(abOuter["data"].get<std::string>())["md5"], "m1");

    auto daily = Client().Post("/api/daily", "use.paint=&fav.paint=", "application/x-www-form-urlencoded");
    ASSERT_TRUE(daily);
    EXPECT_EQ(daily->status, 200);
}

TEST_F(ContentServerTest, PacksPicturesAsPasswordProtectedArchives)
{
    auto reply = Client().Get("/zip/pic1001.zip");
    ASSERT_TRUE(reply && reply->status == 200);
    zip_error_t error;
    zip_error_init(&error);
    // The 0 tells libzip not to take ownership of the buffer. It reads from the reply's body in
    // place, so `reply` must stay alive and unchanged until the archive is closed. The opened
    // archive takes over the source, which is why it isn't freed separately.
    zip_source_t* source = zip_source_buffer_create(reply->body.data(), reply->body.size(), 0, &error);
    zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
    ASSERT_NE(archive, nullptr);
    // Entry indexes start at 0 and a missing name gives -1, so 0 is a hit.
    EXPECT_GE(zip_name_locate(archive, "pic1001/plan.txt", 0), 0);

    auto readPlan = [&](const char* password) {
        zip_file_t* file = zip_fopen_encrypted(archive, "pic1001/plan.txt", 0, password);
        if (!file)
            return std::string("<no open>");
        // Larger than the 40000 bytes expected, so a plan that came out too long would show in the
        // comparison instead of being cut to fit.
        std::string text(50000, '\0');
        zip_int64_t read = zip_fread(file, text.data(), text.size());
        int closed = zip_fclose(file);
        return read < 0 || closed != 0 ? std::string("<bad>") : text.substr(0, static_cast<size_t>(read));
    };
    EXPECT_EQ(readPlan("pass-word"), std::string(40000, 'p'));
    // A wrong password may be noticed on opening, reading or closing, or may just yield other
    // bytes. Each outcome gives a text different from the plan, so the check doesn't depend on
    // which one occurs.
    EXPECT_NE(readPlan("wrong"), std::string(40000, 'p'));
    zip_close(archive);
    zip_error_fini(&error);
}

TEST_F(ContentServerTest, AnswersRangesAndInjectsFaults)
{
    auto full = Client().Get("/zip/pic1001.zip");
    ASSERT_TRUE(full);
    const std::string& bytes = full->body;

    auto ranged = Client().Get("/zip/pic1001.zip", { { "Range", "bytes=100-" } });
    ASSERT_TRUE(ranged);
    EXPECT_EQ(ranged->status, 206);
    EXPECT_EQ(ranged->body, bytes.substr(100));
    // The end position is inclusive, hence the size minus one: a 30500-byte archive gives `bytes
    // 100-30499/30500`.
    EXPECT_EQ(ranged->get_header_value("Content-Range"),
        "bytes 100-" + std::to_string(bytes.size() - 1) + "/" + std::to_string(bytes.size()));

    // Positions start at 0, so a start equal to the size is the first one that lies past the end.
    auto beyond = Client().Get("/zip/pic1001.zip", { { "Range", "bytes=" + std::to_string(bytes.size()) + "-" } });
    ASSERT_TRUE(beyond);
    EXPECT_EQ(beyond->status, 416);

    _server->SetFaults({ { "ignoreRange", true } });
    auto ignored = Client().Get("/zip/pic1001.zip", { { "Range", "bytes=100-" } });
    ASSERT_TRUE(ignored);
    EXPECT_EQ(ignored->status, 200);
    EXPECT_EQ(ignored->body, bytes);

    ASSERT_GT(bytes.size(), 20000u);
    _server->SetFaults({ { "dropAfterBytes", 10000 } });
    auto cut = Client().Get("/zip/pic1001.zip");
    // The client may report the broken transfer as a failed request or hand over what arrived;
    // either shows the cut. The size check above makes sure that 10000 bytes really is only part
    // of the archive.
    EXPECT_TRUE(!cut || cut->body.size() < bytes.size()) << "the body is cut short";

    _server->SetFaults({ { "failPrefix", "/api/" } });
    auto failed = Client().Get("/api/home/list");
    ASSERT_TRUE(failed);
    EXPECT_EQ(failed->status, 500);
}

TEST_F(ContentServerTest, RecordsEachRequestWithHeadersAndForm)
{
    Client().Post("/track", { { "appid", "app-1" } }, "ap=c2VjcmV0", "application/x-www-form-urlencoded");
    Client().Get("/abtest?appid=a%20b", { { "x-tag", "42" } });
    json requests = _server->Requests();
    // Each call waits for its answer before the next is sent, so the order is fixed. Values are
    // compared as sent: the form's base64 is not decoded and the target keeps its `%20`.
    ASSERT_EQ(requests.size(), 2u);
    EXPECT_EQ(requests[0]["method"], "POST");
    EXPECT_EQ(requests[0]["form"]["ap"], "c2VjcmV0");
    EXPECT_EQ(requests[0]["headers"]["appid"], "app-1");
    EXPECT_EQ(requests[1]["target"], "/abtest?appid=a%20b");
    EXPECT_EQ(requests[1]["headers"]["x-tag"], "42");
}

// Pictures drawn from maker options are kept in the store and found there by the next start;
// their thumbnails are their line art at the size asked for, never the region map's colours.
TEST(ContentServerStoreTest, KeepsMadePicturesAndServesTheirLineArtAsThumbnails)
{
    TempFolder root;
    TempFolder settings;
    TempFolder store;
    WriteText(root.Path() / "catalogue.json", R"({"pictures": [
        {"id": "1", "make": {"subject": "flowers", "seed": 3}},
        {"id": "2", "wallpaper": 1, "make": {"subject": "landscape", "kind": "wallpaper", "seed": 4}}]})");
    auto settingsFile = testing_support::WriteServerSettings(settings.Path(), kKeys);
    // Used for both starts with the same settings and store folder, so the second process differs
    // from the first only in what the store already holds.
    auto start = [&] {
        return std::make_unique<ContentServerProcess>(
            root.Path(), settingsFile, std::vector<std::string> { "--picture-store", store.Path().string() });
    };
    auto server = start();
    ASSERT_TRUE(server->IsRunning());
    httplib::Client client("127.0.0.1", server->Port());
    // The return type is spelled out because the two return statements have different types. Both
    // a failed request and an undecodable body end as an empty optional.
    auto image = [&](const std::string& path) -> std::optional<engine::Image> {
        auto reply = client.Get(path);
        if (!reply || reply->status != 200)
            return std::nullopt;
        return engine::DecodePng(std::span(reinterpret_cast<const uint8_t*>(reply->body.data()), reply->body.size()));
    };
    // Counts pixels whose strongest and weakest channels differ by more than 24. Greys have a
    // spread near 0, so smoothed line edges don't count: (200, 190, 180) has 20 and is skipped,
    // (200, 120, 60) has 140 and counts.
    auto coloured = [](const engine::Image& picture) {
        int count = 0;
        for (const auto& p : picture.pixels)
            count += std::max({ p.r, p.g, p.b }) - std::min({ p.r, p.g, p.b }) > 24;
        return count;
    };
    struct Case {
        std::string path;
        int width, height;
    };
    // The resize option bounds the longer side. For a 750 x 1334 wallpaper, a height of 256 gives
    // a width of 256 * 750 / 1334 = 143.9, cut to 143.
    const Case cases[] = {
        { "/thumb/1.png?x-oss-process=image/resize,l_512", 512, 512 },
        { "/thumb/1.png", 1024, 1024 },
        { "/thumb/2.png?x-oss-process=image/resize,l_256", 143, 256 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        auto thumb = image(c.path);
        ASSERT_TRUE(thumb);
        EXPECT_EQ(thumb->width, c.width);
        EXPECT_EQ(thumb->height, c.height);
        EXPECT_EQ(coloured(*thumb), 0) << "lines on white only";
        // Looking at red alone is enough once no pixel is coloured. At 512 x 512, more than 2621
        // pixels must be dark and more than 131072 white; the greys between count as neither. An
        // empty or mostly filled image therefore fails.
        int dark = 0, white = 0;
        for (const auto& p : thumb->pixels) {
            dark += p.r < 64;
            white += p.r > 250;
        }
        EXPECT_GT(dark, c.width * c.height / 100);
        EXPECT_GT(white, c.width * c.height / 2);
    }
    auto cover = image("/cover/1.png");
    ASSERT_TRUE(cover);
    EXPECT_GT(coloured(*cover), cover->width * cover->height / 2) << "a cover shows the finished picture";

    std::map<std::filesystem::path, std::filesystem::file_time_type> kept;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(store.Path())) {
        if (entry.is_regular_file())
            kept[entry.path()] = entry.last_write_time();
    }
    ASSERT_GE(kept.size(), 8u) << "both pictures' files are in the store";
    auto archive = client.Get("/zip/pic1.zip");
    ASSERT_TRUE(archive && archive->status == 200);

    // Ends the first process before the second starts. Assigning directly would run `start` first
    // and leave two servers on one store for a while.
    server.reset();
    server = start();
    ASSERT_TRUE(server->IsRunning());
    httplib::Client again("127.0.0.1", server->Port());
    auto second = again.Get("/zip/pic1.zip");
    ASSERT_TRUE(second && second->status == 200);
    EXPECT_EQ(second->body.size(), archive->body.size());
    // Runs after the archive was fetched again, so a redraw caused by that request would show as
    // well as one at startup.
    for (const auto& [path, time] : kept) {
        ASSERT_TRUE(std::filesystem::exists(path)) << path;
        EXPECT_EQ(std::filesystem::last_write_time(path), time) << path << " was drawn again";
    }
}

// A stop that arrives between the bind and the start of listening (a test that ends at once) was
// lost, and the server listened for good; the pause makes every start meet that moment.
TEST(ContentServerStartTest, AServerStoppedBeforeItListensEnds)
{
    TempFolder root;
    TempFolder settings;
    WriteText(root.Path() / "catalogue.json", R"({"categories": [], "pictures": []})");
    ContentServerProcess server(root.Path(), testing_support::WriteServerSettings(settings.Path(), kKeys),
        { "--pause-before-listen-ms", "300" });
    ASSERT_TRUE(server.IsRunning());
    // No request is sent before the stop: its answer would come only once the server listens, and
    // the moment under test would have passed.
    EXPECT_TRUE(server.Stop()) << "the server did not end when asked";
}

TEST(ContentServerStartTest, RefusesAFolderWithoutCatalogue)
{
    TempFolder root;
    TempFolder settings;
    // The settings file is complete, so the missing catalogue is the only reason left to refuse.
    ContentServerProcess server(root.Path(), testing_support::WriteServerSettings(settings.Path(), kKeys));
    EXPECT_FALSE(server.IsRunning());
}

}

TEST(ContentServerSampleTest, TheSampleCatalogueServesCompletePictures)
{
    TempFolder settings;
    ContentServerProcess server(
        testing_support::SourceDir() / "content/server", testing_support::WriteServerSettings(settings.Path(), kKeys));
    ASSERT_TRUE(server.IsRunning());
    httplib::Client client("127.0.0.1", server.Port());
    auto categories = client.Get("/api/category/list");
    ASSERT_TRUE(categories);
    json catalogue = json::parse(categories->body)["data"];
    EXPECT_FALSE(catalogue.empty());

    // Returns the inner `data` of an encrypted reply. The daily list is asked for by POST, the
    // rest by GET. Parsing throws here on text that is not JSON, which fails the test at once.
    auto encrypted = [&](const std::string& path) {
        auto reply = path == "/api/daily" ? client.Post(path, "", "application/x-www-form-urlencoded") : client.Get(path);
        EXPECT_TRUE(reply) << path;
        if (!reply)
            return json();
        std::string plain = Decrypt(json::parse(reply->body)["data"], kKeys["decryptAes"]);
        plain.erase(plain.find_last_not_of('\0') + 1);
        return json::parse(plain)["data"];
    };
    // Enough to browse: every category pages at the release page size of 20, and the first page
    // of the first tab opens with a free plain picture and holds a locked one.
    ASSERT_GE(catalogue.size(), 6u);
    // Counts appearances over both pages of every category, so a picture listed in two categories
    // counts twice, and one that is both locked and special counts under both kinds. `reward` is
    // text while the other marks are numbers; JSON text never equals a number, so compare it with
    // "0", not 0.
    std::map<std::string, int> kinds;
    for (const auto& category : catalogue) {
        std::string id = category["id"];
        json first = encrypted("/api/category/" + id + "/paints?page=1");
        json second = encrypted("/api/category/" + id + "/paints?page=2");
        EXPECT_EQ(first.size(), 20u) << id;
        EXPECT_GE(first.size() + second.size(), 16u) << id;
        EXPECT_GE(second.size(), 1u) << id;
        for (const json* page : { &first, &second }) {
            for (const auto& picture : *page) {
                kinds["new"] += picture["new"] == 1;
                kinds["locked"] += picture["reward"] != "0";
                kinds["special"] += picture["special"] == 1;
                kinds["wallpaper"] += picture["wallpaper"] == 1;
            }
        }
        if (id == catalogue[0]["id"]) {
            EXPECT_EQ(first[0]["reward"], "0");
            EXPECT_EQ(first[0]["special"], 0);
            EXPECT_EQ(first[0]["wallpaper"], 0);
            EXPECT_TRUE(std::any_of(first.begin(), first.end(), [](const json& p) { return p["reward"] != "0"; }));
        }
    }
    for (const char* kind : { "new", "locked", "special", "wallpaper" })
        EXPECT_GE(kinds[kind], 6) << kind;
    EXPECT_GE(encrypted("/api/theme/list").size(), 4u);
    EXPECT_EQ(encrypted("/api/daily").size(), 7u);

    json sections = encrypted("/api/home/list?v=b54pbc1");
    ASSERT_FALSE(sections.empty());
    for (const auto& section : sections) {
        for (const auto& picture : section["paintList"]) {
            std::string id = picture["id"];
            SCOPED_TRACE(id);
            auto archive = client.Get("/zip/pic" + id + ".zip");
            ASSERT_TRUE(archive && archive->status == 200);
            zip_error_t error;
            zip_error_init(&error);
            // Libzip again reads from the reply's body without owning it, so the archive is closed
            // before `archive` ends with this pass of the loop.
            zip_source_t* source = zip_source_buffer_create(archive->body.data(), archive->body.size(), 0, &error);
            zip_t* zip = zip_open_from_source(source, ZIP_RDONLY, &error);
            ASSERT_NE(zip, nullptr);
            for (const char* name : { "plan.txt", "center.txt", "region.png", "origin.pdf" })
                EXPECT_GE(zip_name_locate(zip, ("pic" + id + "/" + name).c_str(), 0), 0) << name;
            // Only special pictures are required to carry a coloured image; for the rest its
            // presence is not checked.
            if (picture["special"] == 1) {
                EXPECT_GE(zip_name_locate(zip, ("pic" + id + "/colored.png").c_str(), 0), 0);
            }
            zip_close(zip);
            zip_error_fini(&error);
            auto thumb = client.Get("/thumb/" + id + ".png");
            ASSERT_TRUE(thumb);
            EXPECT_EQ(thumb->status, 200);
        }
    }
}
