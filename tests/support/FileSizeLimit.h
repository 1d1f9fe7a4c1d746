#pragma once

#include <sys/resource.h>

#include <csignal>
#include <cstddef>

namespace dravik::test {

// Makes every write of this process that would take a file past `bytes` fail, as a full disk
// would, for as long as this lives. Unlike a read-only file or folder this holds for the
// administrator too, so the failure paths run wherever the tests run. The signal that the
// limit raises is ignored, so the write returns an error instead of ending the process.
class FileSizeLimit {
  public:
    explicit FileSizeLimit(std::size_t bytes) {
        ::getrlimit(RLIMIT_FSIZE, &old_);
        oldHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit limit = old_;
        limit.rlim_cur = static_cast<rlim_t>(bytes);
        active_ = ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
    }
    ~FileSizeLimit() {
        ::setrlimit(RLIMIT_FSIZE, &old_);
        std::signal(SIGXFSZ, oldHandler_);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

    // False when the limit could not be set (then the test cannot show the failure).
    bool Active() const { return active_; }

  private:
    rlimit old_{};
    void (*oldHandler_)(int) = SIG_DFL;
    bool active_ = false;
};

}  // namespace dravik::test
