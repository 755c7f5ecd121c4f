#pragma once
// Whole files in the data folder for game code, which names them by the text of their path
// ("/JsonFile.json" appended to Platform::dataFolder()). Writes are atomic (see AtomicFile).
#include <optional>
#include <string>
#include <string_view>

namespace wp {

class DataFile {
  public:
    static bool exists(const std::string& path);
    // The whole file, or nullopt when it is missing or unreadable (the latter logged), or
    // larger than `maxBytes` (logged; such a file is not ours).
    static std::optional<std::string> read(const std::string& path,
                                           std::size_t maxBytes = 8u << 20);
    static bool write(const std::string& path, std::string_view bytes);
    // Renames a file that cannot be understood to NAME.corrupt-N beside it (never deleted).
    static bool setAside(const std::string& path, std::string_view reason);
};

}  // namespace wp
