#pragma once

#include <fcntl.h>
#include <filesystem>
#include <linux/fs.h>
#include <sys/ioctl.h>
#include <unistd.h>

namespace ondravell::testing {

// Marks a file immutable, so that not even root can remove it, for as long as it lives.
class ImmutableFile {
public:
    explicit ImmutableFile(const std::filesystem::path& file)
        : fd_(::open(file.c_str(), O_RDONLY | O_CLOEXEC)) {
        int flags = 0;
        applied_ =
            fd_ >= 0 && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0 && setFlags(flags | FS_IMMUTABLE_FL);
    }
    ~ImmutableFile() {
        int flags = 0;
        if (applied_ && ::ioctl(fd_, FS_IOC_GETFLAGS, &flags) == 0)
            setFlags(flags & ~FS_IMMUTABLE_FL);
        if (fd_ >= 0)
            ::close(fd_);
    }
    ImmutableFile(const ImmutableFile&) = delete;
    ImmutableFile& operator=(const ImmutableFile&) = delete;
    bool applied() const { return applied_; }

private:
    bool setFlags(int flags) { return ::ioctl(fd_, FS_IOC_SETFLAGS, &flags) == 0; }
    int fd_;
    bool applied_ = false;
};

} // namespace ondravell::testing
