#pragma once
// While alive, atomic writes get half their bytes onto the disk and then fail, as on a full
// disk.
#include <unistd.h>

#include <cerrno>
#include <utility>

#include "engine/store/AtomicFile.h"

namespace wp::test {

class FullDisk {
  public:
    FullDisk() {
        previous_ = AtomicFile::setWriteFunction(
            [written = false](int fd, const char* data, std::size_t size) mutable {
                if (!written && size > 1) {
                    written = true;
                    return static_cast<long>(::write(fd, data, size / 2));
                }
                errno = ENOSPC;
                return -1L;
            });
    }
    ~FullDisk() { AtomicFile::setWriteFunction(std::move(previous_)); }
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

  private:
    AtomicFile::WriteFunction previous_;
};

}  // namespace wp::test
