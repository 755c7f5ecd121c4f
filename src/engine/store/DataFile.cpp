/*
 * Forwards whole-file reads, writes and renames to AtomicFile, adding a size limit on reads and
 * reducing the result of setAside to a bool.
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

std::optional<std::string> DataFile::read(const std::string& path, std::size_t maxBytes) {
    std::error_code ec;
    // When the size cannot be had, as for a missing file, ec is set and the limit is skipped, so
    // AtomicFile::read decides the outcome.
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

}  // namespace wp
