/*
 * Replaces, reads, sets aside and tidies up whole files through POSIX calls, reporting trouble
 * with a log line and a false or empty result. Writing passes through two replaceable hooks, one
 * for the low-level write and one run after the rename; both are process-wide state shared by
 * every caller. The temporary names that writing makes are the ones the stale-file sweep looks
 * for, so the pattern and the sweep's name test must change together.
 */
#include "engine/store/AtomicFile.h"

#include <fcntl.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

#include "engine/core/Log.h"

namespace wp {
namespace fs = std::filesystem;

namespace {

// A static inside the function is built on first use, so a hook can be set or read during start-up
// whatever the order of static initialisation.
AtomicFile::WriteFunction& writeFunction() {
    static AtomicFile::WriteFunction fn;
    return fn;
}

AtomicFile::PersistFunction& persistFunction() {
    static AtomicFile::PersistFunction fn;
    return fn;
}

// Like write(2), this may take fewer bytes than it is given, so the caller has to loop.
long writeSome(int fd, const char* data, std::size_t size) {
    if (writeFunction()) return writeFunction()(fd, data, size);
    return static_cast<long>(::write(fd, data, size));
}

std::string errnoText(int err) {
    return std::strerror(err);
}

void logWriteFailure(const fs::path& path, std::string_view what, int err) {
    Log::write("Could not write " + path.string() + ": " + std::string(what) + ": " +
               errnoText(err));
}

// Makes the rename itself durable; a failure here is harmless (the data is already safe in
// the renamed file on most file systems), so it is not reported.
void syncFolder(const fs::path& folder) {
    // O_DIRECTORY makes the open fail if the path is not a folder.
    int fd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) return;
    ::fsync(fd);
    ::close(fd);
}

}  // namespace

bool AtomicFile::write(const fs::path& path, std::string_view bytes) {
    // A bare file name has an empty parent path. The temporary file must share the target's
    // folder, because rename() cannot move a file between file systems.
    const fs::path folder = path.parent_path().empty() ? fs::path(".") : path.parent_path();
    std::error_code ec;
    // The returned bool is false for a folder that already exists, so only ec tells a failure.
    fs::create_directories(folder, ec);
    if (ec) {
        logWriteFailure(path, "cannot create its folder", ec.value());
        return false;
    }

    // A unique temporary name, so two writers of the same file never share a temp file.
    std::string pattern = (folder / (path.filename().string() + ".tmp-XXXXXX")).string();
    // mkstemp writes the chosen name over the X's, so it needs a writable, null-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    int fd = ::mkstemp(name.data());
    if (fd < 0) {
        logWriteFailure(path, "cannot create a temporary file", errno);
        return false;
    }
    const std::string temp(name.data());

    // The error number comes in as an argument, so it is read from errno before close and unlink
    // can change it.
    auto fail = [&](std::string_view what, int err) {
        if (fd >= 0) ::close(fd);
        ::unlink(temp.c_str());
        logWriteFailure(path, what, err);
        return false;
    };

    const char* data = bytes.data();
    std::size_t left = bytes.size();
    // Each pass moves past what was taken: of 10 bytes, a write of 4 leaves data 4 further on and
    // left at 6. Empty content skips the loop and still replaces the target, with an empty file.
    while (left > 0) {
        long n = writeSome(fd, data, left);
        if (n < 0) {
            // A signal interrupted the call before any byte was written, so the same piece is
            // tried again.
            if (errno == EINTR) continue;
            return fail("write failed", errno);
        }
        // Zero sets no errno and would repeat this loop forever, so it ends as an I/O error.
        if (n == 0) return fail("write made no progress", EIO);
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    // The flush comes before the rename; otherwise a crash could leave the final name on content
    // that never reached the disk.
    if (::fsync(fd) != 0) return fail("flush to disk failed", errno);
    int closed = ::close(fd);
    // Cleared before the result is checked, so fail() does not close the descriptor again; its
    // number may already belong to another open file.
    fd = -1;
    if (closed != 0) return fail("close failed", errno);
    if (std::rename(temp.c_str(), path.c_str()) != 0) return fail("rename failed", errno);
    syncFolder(folder);
    if (persistFunction() && !persistFunction()(path)) {
        // The new content is in place for this run but not stored for the next one.
        Log::write("Could not write " + path.string() + ": not kept in lasting storage");
        return false;
    }
    return true;
}

std::optional<std::string> AtomicFile::read(const fs::path& path) {
    std::error_code ec;
    fs::file_status status = fs::status(path, ec);
    // Tested before ec, which may also be set for a missing file; the other order would log an
    // error for a file that simply is not there yet.
    if (status.type() == fs::file_type::not_found) return std::nullopt;
    if (ec) {
        Log::write("Could not read " + path.string() + ": " + ec.message());
        return std::nullopt;
    }
    if (status.type() != fs::file_type::regular) {
        Log::write("Could not read " + path.string() + ": not a regular file");
        return std::nullopt;
    }
    std::FILE* file = std::fopen(path.c_str(), "rb");
    if (!file) {
        Log::write("Could not read " + path.string() + ": " + errnoText(errno));
        return std::nullopt;
    }
    std::string content;
    char buffer[8192];
    std::size_t n;
    while ((n = std::fread(buffer, 1, sizeof buffer, file)) > 0) content.append(buffer, n);
    bool failed = std::ferror(file) != 0;
    // Kept now because fclose may change errno.
    int err = errno;
    std::fclose(file);
    if (failed) {
        Log::write("Could not read " + path.string() + ": " + errnoText(err));
        return std::nullopt;
    }
    return content;
}

// Tries the numbers from 1 up: with -1 and -2 taken, the file becomes NAME.corrupt-3. Linking
// first and unlinking after means the content has a name at every moment.
std::optional<fs::path> AtomicFile::setAside(const fs::path& path, std::string_view reason) {
    const std::string head = path.string() + " (" + std::string(reason) + ")";
    // Hard-linking fails if the new name is taken, so an earlier set-aside file is never
    // replaced even if another process races us; rename is the fallback for file systems
    // without hard links.
    constexpr int maxAttempts = 10000;
    for (int n = 1; n <= maxAttempts; ++n) {
        const fs::path candidate = path.string() + ".corrupt-" + std::to_string(n);
        if (::link(path.c_str(), candidate.c_str()) == 0) {
            if (::unlink(path.c_str()) != 0) {
                Log::write("Could not set aside " + head + ": copied to " + candidate.string() +
                           " but the original stays: " + errnoText(errno));
                return std::nullopt;
            }
            Log::write("Set aside " + head + " as " + candidate.string());
            return candidate;
        }
        int err = errno;
        if (err == EEXIST) continue;
        // The file itself is gone, so no other number would help.
        if (err == ENOENT) {
            Log::write("Could not set aside " + head + ": " + errnoText(err));
            return std::nullopt;
        }
        std::error_code ec;
        // Rename silently replaces an existing file, so a taken name has to be skipped here.
        // Folders come this way too, since they cannot normally be hard-linked.
        if (fs::exists(candidate, ec)) continue;
        if (std::rename(path.c_str(), candidate.c_str()) == 0) {
            Log::write("Set aside " + head + " as " + candidate.string());
            return candidate;
        }
        Log::write("Could not set aside " + head + ": " + errnoText(errno));
        return std::nullopt;
    }
    Log::write("Could not set aside " + head + ": too many set-aside files beside it");
    return std::nullopt;
}

int AtomicFile::removeStaleTemporaries(const fs::path& folder) {
    // The six characters mkstemp puts in place of XXXXXX.
    auto isTemporaryName = [](const std::string& name) {
        constexpr std::string_view mark = ".tmp-";
        constexpr std::size_t unique = 6;
        // The mark and the unique part make 11 characters, so a name needs at least 12: something
        // must stand before ".tmp-".
        if (name.size() <= mark.size() + unique) return false;
        // For "a.json.tmp-Ab12Cd", 17 characters long, this is 6, where ".tmp-" has to begin.
        const std::size_t at = name.size() - mark.size() - unique;
        if (name.compare(at, mark.size(), mark) != 0) return false;
        for (std::size_t i = at + mark.size(); i < name.size(); ++i)
            if (!std::isalnum(static_cast<unsigned char>(name[i]))) return false;
        return true;
    };
    int removed = 0;
    std::error_code ec;
    // A folder that cannot be opened sets ec and ends the loop at once with 0 removed. Type errors
    // go to their own variable, so one unreadable entry does not stop the sweep.
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        std::error_code typeError;
        if (!it->is_regular_file(typeError) || !isTemporaryName(it->path().filename().string()))
            continue;
        if (::unlink(it->path().c_str()) == 0) {
            ++removed;
            Log::write("Removed " + it->path().string() + ", left by an interrupted write");
        } else {
            Log::write("Could not remove " + it->path().string() + ": " + errnoText(errno));
        }
    }
    return removed;
}

// Hands back the earlier hook, so a test can put it in place again when it ends.
AtomicFile::WriteFunction AtomicFile::setWriteFunction(WriteFunction fn) {
    WriteFunction previous = std::move(writeFunction());
    writeFunction() = std::move(fn);
    return previous;
}

AtomicFile::PersistFunction AtomicFile::setPersistFunction(PersistFunction fn) {
    PersistFunction previous = std::move(persistFunction());
    persistFunction() = std::move(fn);
    return previous;
}

}  // namespace wp
