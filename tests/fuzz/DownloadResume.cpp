// A picture archive download resuming from a temp file, against a server whose whole reply (status
// line, headers such as Content-Range and Content-Length, and body) is the input. The first byte
// sets the temp file's length; the downloader must end with a finish report and must only report
// success with a target file in place and no temp file left.
#include "services/HttpWebRequestDownload.h"
#include "tests/fuzz/FuzzSupport.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <chrono>
#include <fstream>
#include <future>
#include <mutex>
#include <thread>

namespace {

std::filesystem::path folder;
int listener = -1;
int port = 0;
std::mutex replyMutex;
std::string reply;

// Answers every connection with the current reply, read after the request's head.
void Serve()
{
    while (true) {
        int client = accept(listener, nullptr, nullptr);
        if (client < 0)
            continue;
        std::string request;
        char buffer[4096];
        while (request.find("\r\n\r\n") == std::string::npos) {
            ssize_t got = recv(client, buffer, sizeof buffer, 0);
            if (got <= 0)
                break;
            request.append(buffer, static_cast<size_t>(got));
        }
        std::string answer;
        {
            std::lock_guard lock(replyMutex);
            answer = reply;
        }
        send(client, answer.data(), answer.size(), MSG_NOSIGNAL);
        shutdown(client, SHUT_RDWR);
        close(client);
    }
}

}

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    fuzz::SilenceConsole();
    folder = fuzz::FreshScratchFolder("fuzz-download-resume");
    listener = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address {};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (bind(listener, reinterpret_cast<sockaddr*>(&address), length) != 0 || listen(listener, 16) != 0
        || getsockname(listener, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        __builtin_trap();
    port = ntohs(address.sin_port);
    std::thread(Serve).detach();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 1)
        return 0;
    {
        std::lock_guard lock(replyMutex);
        reply.assign(reinterpret_cast<const char*>(data + 1), size - 1);
    }
    auto target = folder / "pic.zip";
    std::error_code error;
    std::filesystem::remove(target, error);
    {
        std::ofstream temp(folder / "pic.zip.temp", std::ios::binary | std::ios::trunc);
        temp << std::string(data[0] % 32, 'z');
    }
    auto done = std::make_shared<std::promise<bool>>();
    auto item = BaseFramework::DownloadItem::Create("http://127.0.0.1:" + std::to_string(port) + "/zip/pic.zip",
        target.string(), BaseFramework::FileMode::Append, nullptr, [done](bool success) { done->set_value(success); });
    BaseFramework::HttpWebRequestDownload::Instance()->Download(item);
    auto finished = done->get_future();
    if (finished.wait_for(std::chrono::seconds(60)) != std::future_status::ready)
        __builtin_trap(); // a download that never reports would hang the picture's loading bar
    bool success = finished.get();
    if (success && (!std::filesystem::exists(target) || std::filesystem::exists(folder / "pic.zip.temp")))
        __builtin_trap();
    return 0;
}
