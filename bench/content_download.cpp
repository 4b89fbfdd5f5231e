// Downloading and unpacking one picture archive of about 2.5 MB (a special picture: its full-colour
// image dominates) from the local content server on loopback: our downloader plus our unpacker, beside
// `curl -o` plus `unzip -P` of the same URL in the same run. Target: within 1.5x of that pair.
#include "services/DownloadItem.h"
#include "services/HttpWebRequestDownload.h"
#include "services/ZipUtility.h"
#include "tests/support/ContentServerProcess.h"
#include "tests/support/EngineFixture.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <future>
#include <sstream>

namespace {

// The server's settings and the unpacking side share this one object: decryptZip goes to
// ZipUtility and to `unzip -P` as well, so changing it here keeps the three in step.
const nlohmann::json kKeys = { { "decryptAes", "0123456789abcdef" }, { "decryptZip", "bench-password" },
    { "decryptAesIdConfig", "0123456789abcdef" }, { "quellBiSecretAndroid", "0123456789abcdef" } };

// The folders are declared before the process, so destruction in reverse order ends the process
// before its files are removed.
struct Server {
    testing_support::TempFolder root;
    testing_support::TempFolder settings;
    std::unique_ptr<testing_support::ContentServerProcess> process;
    std::string url;

    Server()
    {
        // The stream is a temporary that closes at the end of this statement, so the catalogue is
        // complete on disk before the server starts.
        std::ofstream(root.Path() / "catalogue.json") << R"({"pictures": [{"id": "1",
            "make": {"regions": 300, "numbers": 10, "seed": 5, "special": true}}]})";
        process = std::make_unique<testing_support::ContentServerProcess>(
            root.Path(), testing_support::WriteServerSettings(settings.Path(), kKeys));
        url = process->BaseUrl() + "zip/pic1.zip";
    }
};

// Built on the first call and then shared. Both benchmarks call it ahead of their loops, which
// keeps the server's start out of the measured time.
Server& TheServer()
{
    static Server server;
    return server;
}

std::string ReadFile(const std::filesystem::path& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

void BM_DownloadAndUnpack(benchmark::State& state)
{
    Server& server = TheServer();
    BaseFramework::HttpWebRequestDownload downloader;
    testing_support::TempFolder work;
    auto archive = work.Path() / "pic1.zip";
    for (auto _ : state) {
        // Clearing both paths makes each pass a full download and a fresh unpack. It is timed, but
        // the curl benchmark does the same, so the comparison stays even.
        std::filesystem::remove_all(work.Path() / "out");
        std::filesystem::remove(archive);
        // A promise can be set only once, so each pass needs its own. The callback holds it by
        // reference, and the wait below keeps it in scope until the result arrives.
        std::promise<bool> done;
        downloader.Download(BaseFramework::DownloadItem::Create(server.url, archive.string(),
            BaseFramework::FileMode::Append, nullptr, [&done](bool success) { done.set_value(success); }));
        if (!done.get_future().get()) {
            state.SkipWithError("download failed");
            break;
        }
        Zip::UnzipCallback callback;
        if (!Zip::ZipUtility::UnzipFromBytes(
                ReadFile(archive), work.Path() / "out", kKeys["decryptZip"], callback, { "pic1" })) {
            state.SkipWithError("unpack failed");
            break;
        }
    }
    // Counts archive bytes, not unpacked ones. The file is still there because a pass deletes it
    // only at its start.
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(archive)));
}
BENCHMARK(BM_DownloadAndUnpack)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_CurlAndUnzip(benchmark::State& state)
{
    Server& server = TheServer();
    testing_support::TempFolder work;
    auto archive = work.Path() / "pic1.zip";
    // With `&&`, unzip runs only after curl succeeds, so one non-zero status covers either
    // failing.
    std::string command = "curl -s -o '" + archive.string() + "' '" + server.url + "' && unzip -q -o -P '"
        + kKeys["decryptZip"].get<std::string>() + "' '" + archive.string() + "' -d '" + (work.Path() / "out").string()
        + "'";
    for (auto _ : state) {
        std::filesystem::remove_all(work.Path() / "out");
        std::filesystem::remove(archive);
        if (std::system(command.c_str()) != 0) {
            state.SkipWithError("curl or unzip failed");
            break;
        }
    }
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(std::filesystem::file_size(archive)));
}
// Real time is needed because the work happens in child processes, whose CPU time is not charged
// to this thread.
BENCHMARK(BM_CurlAndUnzip)->Unit(benchmark::kMillisecond)->UseRealTime();

}
