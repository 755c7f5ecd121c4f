#pragma once
// Whole-file reads and atomic whole-file writes for the stores.
//
// A write goes to a fresh temporary file beside the target, is flushed to the disk and then
// renamed over the target, so a reader sees either the old content or the new one, never a
// torn mix, even after a crash or a full disk. A file that cannot be understood is set aside
// under a new name beside it (NAME.corrupt-1, -2, ...) and never deleted, so a parent or a
// developer can still recover it.
#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace wp {

class AtomicFile {
  public:
    // Replaces the file at `path` with `bytes`; creates missing parent folders. On failure
    // the old file (if any) is untouched, the temporary file is removed, one line is logged
    // and false is returned.
    static bool write(const std::filesystem::path& path, std::string_view bytes);

    // The whole content of the file, or nullopt when it does not exist (quietly) or cannot
    // be read (with one log line).
    static std::optional<std::string> read(const std::filesystem::path& path);

    // Renames `path` to the first free NAME.corrupt-N beside it and logs one line naming
    // `reason` and the new name. Never overwrites an earlier set-aside file. Returns the new
    // path, or nullopt (with the log line) when the rename failed.
    static std::optional<std::filesystem::path> setAside(const std::filesystem::path& path,
                                                         std::string_view reason);

    // Removes the temporary files that interrupted writes left in `folder` (NAME.tmp-XXXXXX,
    // as write() names them), with one log line each; other files stay. Meant for the start
    // of the program, before anything writes there. Returns how many went.
    static int removeStaleTemporaries(const std::filesystem::path& folder);

    // Test seam: the low-level write, with the contract of POSIX write(2) (bytes written,
    // or -1 with errno set). Returns the previous one; an empty function restores the real
    // one. Lets a test fail a write half-way, as a full disk would.
    using WriteFunction = std::function<long(int fd, const char* data, std::size_t size)>;
    static WriteFunction setWriteFunction(WriteFunction fn);

    // Where the platform keeps files in memory until they are copied to lasting storage (a
    // browser's), this makes the file just written at `path` lasting and returns true once it
    // is; write() reports success only after it, so a closed page loses nothing promised.
    // Empty (the default) where the file system itself lasts. Returns the previous one.
    using PersistFunction = std::function<bool(const std::filesystem::path& path)>;
    static PersistFunction setPersistFunction(PersistFunction fn);
};

}  // namespace wp
