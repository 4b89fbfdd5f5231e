// The local content server: serves a catalogue folder on 127.0.0.1 and prints the address it listens on.
//
//   content-server --root content/server --settings <settings file> [--port N] [--picture-store DIR]
//                  [--delay-ms N] [--drop-after BYTES] [--ignore-range] [--no-length] [--fail-prefix /path]
//                  [--pause-before-listen-ms N]   (a slow start: the address is printed N ms before listening)
//   content-server ... --port N --write-home-reply FILE   (writes the encrypted home list reply and exits)
//
// Pictures the catalogue describes by maker options are drawn on the first start and kept in the
// picture store (by default "picture-store" beside this program), so later starts reuse them.
#include "tools/content-server/ContentServer.h"
#include "tools/content-server/ServerSettings.h"

#include <chrono>
#include <csignal>
#include <filesystem>
#include <cstdio>
#include <fstream>
#include <pthread.h>
#include <string>
#include <string_view>
#include <thread>
#include <unistd.h>

namespace {

int Usage(const char* message)
{
    std::fprintf(stderr, "content-server: %s\n", message);
    std::fprintf(stderr,
        "usage: content-server --root DIR --settings FILE [--port N] [--picture-store DIR] [--delay-ms N]\n"
        "                      [--drop-after BYTES] [--ignore-range] [--no-length] [--fail-prefix PATH] [--write-home-reply FILE]\n"
        "                      [--pause-before-listen-ms N]\n");
    return 2;
}

}

int main(int argc, char** argv)
{
    std::string root;
    std::string settings;
    std::string homeReplyFile;
    std::filesystem::path store;
    std::error_code noExe;
    auto exe = std::filesystem::read_symlink("/proc/self/exe", noExe);
    if (!noExe)
        store = exe.parent_path() / "picture-store";
    int port = 0;
    int pauseBeforeListenMs = 0;
    content_server::Faults faults;
    try {
        for (int i = 1; i < argc; ++i) {
            std::string_view arg = argv[i];
            auto next = [&]() -> std::string {
                if (i + 1 >= argc)
                    throw std::invalid_argument(std::string(arg) + " needs a value");
                return argv[++i];
            };
            if (arg == "--root")
                root = next();
            else if (arg == "--settings")
                settings = next();
            else if (arg == "--port")
                port = std::stoi(next());
            else if (arg == "--picture-store")
                store = next();
            else if (arg == "--delay-ms")
                faults.delayMs = std::stoi(next());
            else if (arg == "--drop-after")
                faults.dropAfterBytes = std::stoll(next());
            else if (arg == "--ignore-range")
                faults.ignoreRange = true;
            else if (arg == "--no-length")
                faults.noLength = true;
            else if (arg == "--fail-prefix")
                faults.failPrefix = next();
            else if (arg == "--pause-before-listen-ms")
                pauseBeforeListenMs = std::stoi(next());
            else if (arg == "--write-home-reply")
                homeReplyFile = next();
            else
                return Usage(("unknown argument " + std::string(arg)).c_str());
        }
    } catch (const std::exception& error) {
        return Usage(error.what());
    }
    if (root.empty() || settings.empty())
        return Usage("--root and --settings are required");

    std::string error;
    auto keys = content_server::ReadServerKeys(settings, error);
    if (!keys)
        return Usage(error.c_str());
    content_server::ContentServer server;
    server.SetPictureStore(store);
    // The home list reply names the pictures; it needs none of them drawn.
    if (!server.Load(root, std::move(*keys), error, homeReplyFile.empty()))
        return Usage(error.c_str());
    server.SetFaults(faults);

    if (!homeReplyFile.empty()) {
        if (port <= 0)
            return Usage("--write-home-reply needs the --port the game will use");
        server.SetFixedPort(port);
        std::ofstream out(homeReplyFile, std::ios::binary | std::ios::trunc);
        out << server.HomeListReply();
        return out ? 0 : Usage("cannot write the home list reply");
    }

    // SIGINT and SIGTERM are taken by one waiting thread, not a handler, so stopping runs as ordinary code.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);
    if (server.Bind(port) < 0)
        return Usage("cannot bind 127.0.0.1");
    std::thread waiter([&server, stopSignals] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        server.Stop();
    });
    std::printf("content-server listening on %s\n", server.BaseUrl().c_str());
    std::fflush(stdout);
    if (pauseBeforeListenMs > 0)
        std::this_thread::sleep_for(std::chrono::milliseconds(pauseBeforeListenMs));
    server.Listen();
    kill(getpid(), SIGTERM); // wakes the waiter when listening ended by itself; still blocked, so harmless
    waiter.join();
    return 0;
}
