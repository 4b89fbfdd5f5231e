#pragma once
#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace testing_support {

// While it lives, no file of this process may grow past `bytes`: a write beyond fails with
// EFBIG, as writes on a full disk fail, for root as well. SIGXFSZ is ignored meanwhile, so the
// failing write returns instead of ending the process. Only regular files are limited; the
// console and pipes are not.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t bytes)
    {
        _previousHandler = std::signal(SIGXFSZ, SIG_IGN);
        EXPECT_EQ(getrlimit(RLIMIT_FSIZE, &_previous), 0);
        rlimit limit = _previous;
        limit.rlim_cur = bytes;
        EXPECT_EQ(setrlimit(RLIMIT_FSIZE, &limit), 0);
    }
    ~FileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &_previous);
        std::signal(SIGXFSZ, _previousHandler);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit _previous {};
    void (*_previousHandler)(int) = nullptr;
};

}
