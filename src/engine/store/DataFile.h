#pragma once
// Whole files in the data folder for game code, which names them by the text of their path
// ("/JsonFile.json" appended to Platform::dataFolder()). Writes are atomic (see AtomicFile).
#include <optional>
#include <string>
#include <string_view>
#include <vector>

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
    // A folder may be set aside the same way.
    static bool setAside(const std::string& path, std::string_view reason);
    // Removes one file; false (quietly) when there was none.
    static bool remove(const std::string& path);

    // Folders, for data kept in a folder of its own (one per child).
    static bool isFolder(const std::string& path);
    // True when something that is not a folder stands at `path`.
    static bool isOther(const std::string& path);
    // Makes the folder and any missing parents; false, with a log line, when it cannot.
    static bool makeFolder(const std::string& path);
    // Removes the folder and everything in it; false, with a log line, when it cannot.
    static bool removeFolder(const std::string& path);
    // The names of the folders directly inside `path` (none when it cannot be read).
    static std::vector<std::string> folders(const std::string& path);
    // The names of the files directly inside `path`.
    static std::vector<std::string> files(const std::string& path);
};

}  // namespace wp
