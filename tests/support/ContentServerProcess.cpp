#include "tests/support/ContentServerProcess.h"

#include <csignal>
#include <cstdio>
#include <fstream>
#include <httplib.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <chrono>
#include <thread>
#include <unistd.h>

namespace testing_support {

ContentServerProcess::ContentServerProcess(const std::filesystem::path& root, const std::filesystem::path& settingsFile,
    std::vector<std::string> extraArguments)
{
    // Port 0 lets the system pick a free port, which is why the real one has to be read back from
    // the output.
    std::vector<std::string> arguments { std::string(COLOUR_BINARY_DIR) + "/content-server", "--root", root.string(),
        "--settings", settingsFile.string(), "--port", "0" };
    arguments.insert(arguments.end(), extraArguments.begin(), extraArguments.end());
    std::vector<char*> argv; // built before the fork: the child may only exec
    for (auto& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    int output[2];
    if (pipe(output) != 0)
        return;
    _pid = fork();
    if (_pid == 0) {
        prctl(PR_SET_PDEATHSIG, SIGTERM); // never outlives a test that was killed
        dup2(output[1], STDOUT_FILENO);
        close(output[0]);
        close(output[1]);
        execv(argv[0], argv.data());
        // Reached only when execv fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process; the parent then reads end of file and _port stays -1.
        _exit(127);
    }
    // The parent's copy of the write end must go, or a child that dies without printing would
    // never produce end of file and fgets would wait forever.
    close(output[1]);
    // The first line names the address; the rest of the output (one line per request) is left unread
    // in a pipe the server may fill, so it is drained by a reader that lives as long as the file.
    FILE* lines = fdopen(output[0], "r");
    char line[256];
    const std::string prefix = "content-server listening on http://127.0.0.1:";
    if (lines && std::fgets(line, sizeof line, lines)) {
        std::string text = line;
        if (text.rfind(prefix, 0) == 0)
            _port = std::stoi(text.substr(prefix.size()));
    }
    if (lines) {
        // The thread captures only the FILE pointer, so it may outlive this object; it ends when
        // the child's output closes.
        std::thread([lines] {
            char rest[512];
            while (std::fgets(rest, sizeof rest, lines)) { }
            std::fclose(lines);
        }).detach();
    }
}

ContentServerProcess::~ContentServerProcess() { Stop(); }

bool ContentServerProcess::Stop()
{
    if (_pid <= 0)
        return true;
    kill(_pid, SIGTERM);
    // Bounded, so a server that ignores the request fails its test instead of hanging the run.
    int status = 0;
    bool ended = false;
    for (int waited = 0; waited < 10000 && !ended; waited += 5) {
        ended = waitpid(_pid, &status, WNOHANG) == _pid;
        if (!ended)
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    if (!ended) {
        kill(_pid, SIGKILL);
        waitpid(_pid, &status, 0);
    }
    _pid = -1;
    _port = -1;
    return ended;
}

std::string ContentServerProcess::BaseUrl() const { return "http://127.0.0.1:" + std::to_string(_port) + "/"; }

nlohmann::json ContentServerProcess::Requests() const
{
    httplib::Client client("127.0.0.1", _port);
    auto reply = client.Get("/__requests");
    if (!reply || reply->status != 200)
        return nlohmann::json::array();
    // With exceptions off, a malformed body gives a discarded value instead of a throw.
    return nlohmann::json::parse(reply->body, nullptr, false);
}

void ContentServerProcess::ClearRequests() const
{
    httplib::Client client("127.0.0.1", _port);
    client.Delete("/__requests");
}

void ContentServerProcess::SetFaults(const nlohmann::json& faults) const
{
    httplib::Client client("127.0.0.1", _port);
    client.Post("/__faults", faults.dump(), "application/json");
}

std::filesystem::path WriteServerSettings(const std::filesystem::path& folder, const nlohmann::json& keys)
{
    auto path = folder / "server-settings.json";
    // The temporary stream closes at the end of this statement, so the file is complete before a
    // server is started on it.
    std::ofstream(path) << keys.dump();
    return path;
}

}
