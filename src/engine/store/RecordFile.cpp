/*
 * Puts a record's type name and encoded fields into a store document, and checks both again on the
 * way back. The templates in the header turn records into JSON and call these functions, which
 * keeps the file handling out of each instantiation.
 */
#include "engine/store/RecordFile.h"

#include "engine/core/Log.h"
#include "engine/store/AtomicFile.h"

namespace wp {
namespace {
// Writing and reading both pass this name; changing it makes existing record files foreign.
constexpr const char* format = "wordpets-record";
}

bool RecordFile::writeFields(const std::filesystem::path& path, std::string_view type,
                             const recordfile::Json& fields) {
    return StoreDocument::write(path, format, {{"type", type}, {"fields", fields}});
}

// The type is checked before the fields, so a file of another type is reported as that and not as
// a damaged one.
std::optional<recordfile::Json> RecordFile::readFields(const std::filesystem::path& path,
                                                       std::string_view type,
                                                       std::size_t maxBytes) {
    std::optional<recordfile::Json> doc = StoreDocument::read(path, format, maxBytes);
    if (!doc) return std::nullopt;
    auto typeIt = doc->find("type");
    if (typeIt == doc->end() || !typeIt->is_string()) {
        AtomicFile::setAside(path, "a record file without a record type");
        return std::nullopt;
    }
    // Another record type may be perfectly good for its own reader, but this file is about
    // to be written with a record of ours: it goes aside first, whole.
    if (*typeIt != type) {
        AtomicFile::setAside(
            path, "it holds a " + typeIt->get<std::string>() + ", not a " + std::string(type));
        return std::nullopt;
    }
    auto fieldsIt = doc->find("fields");
    if (fieldsIt == doc->end() || !fieldsIt->is_object()) {
        AtomicFile::setAside(path, "a " + std::string(type) + " file without fields");
        return std::nullopt;
    }
    // Moves the fields out of the local document instead of copying the whole tree.
    return std::move(*fieldsIt);
}

// Used by load() when the type matched but a field did not decode.
void RecordFile::setAsideInvalid(const std::filesystem::path& path, std::string_view type,
                                 const std::string& error) {
    AtomicFile::setAside(path, "not a valid " + std::string(type) + ": " + error);
}

// Used by save() when encoding fails, before anything is written, so the earlier file stays as it
// was.
void RecordFile::logSaveFailure(const std::filesystem::path& path, std::string_view type,
                                const std::string& error) {
    Log::write("Could not save " + std::string(type) + " to " + path.string() + ": " + error);
}

}  // namespace wp
