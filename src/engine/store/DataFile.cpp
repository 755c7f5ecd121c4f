/*
 * Gives game code file and folder operations on plain string paths. Content and set-aside calls go
 * on to AtomicFile, while the rest ask std::filesystem directly, mostly with an error_code, so
 * that a failure becomes a false or empty result.
 */
#include "engine/store/DataFile.h"

#include <filesystem>

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace wp {

bool DataFile::exists(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_regular_file(path, ec);
}

// The size is checked first, so an oversized file is never loaded; one of exactly maxBytes passes.
// When the size cannot be had, AtomicFile::read decides whether that is a quiet miss or a logged
// error.
std::optional<std::string> DataFile::read(const std::string& path, std::size_t maxBytes) {
    std::error_code ec;
    const auto size = std::filesystem::file_size(path, ec);
    if (!ec && size > maxBytes) {
        Log::write("DataFile: " + path + " holds " + std::to_string(size) +
                   " bytes, more than the " + std::to_string(maxBytes) + " it may; not read");
        return std::nullopt;
    }
    return AtomicFile::read(path);
}

bool DataFile::write(const std::string& path, std::string_view bytes) {
    return AtomicFile::write(path, bytes);
}

bool DataFile::setAside(const std::string& path, std::string_view reason) {
    return AtomicFile::setAside(path, reason).has_value();
}

// An empty folder at the path is removed too; one with content stays and gives false.
bool DataFile::remove(const std::string& path) {
    std::error_code ec;
    return std::filesystem::remove(path, ec);
}

bool DataFile::isFolder(const std::string& path) {
    std::error_code ec;
    return std::filesystem::is_directory(path, ec);
}

// Looks at a link itself rather than its target, so a link to a folder is true both here and in
// isFolder(), and a dangling link is true here.
bool DataFile::isOther(const std::string& path) {
    std::error_code ec;
    const auto st = std::filesystem::symlink_status(path, ec);
    return std::filesystem::exists(st) && !std::filesystem::is_directory(st);
}

bool DataFile::makeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::create_directories(path, ec);
    if (ec) Log::write("DataFile: could not make the folder " + path + ": " + ec.message());
    return !ec && isFolder(path);
}

// A folder that is already missing counts as success.
bool DataFile::removeFolder(const std::string& path) {
    std::error_code ec;
    std::filesystem::remove_all(path, ec);
    if (ec) Log::write("DataFile: could not remove the folder " + path + ": " + ec.message());
    return !ec;
}

// The order is whatever the file system gives, so sort the names if order matters.
std::vector<std::string> DataFile::folders(const std::string& path) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path, ec))
        if (e.is_directory(ec)) out.push_back(e.path().filename().string());
    return out;
}

std::vector<std::string> DataFile::files(const std::string& path) {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(path, ec))
        if (e.is_regular_file(ec)) out.push_back(e.path().filename().string());
    return out;
}

}  // namespace wp
