#pragma once
// What the fuzz targets share: a quiet log (the parsers log every bad input, which would
// drown the fuzzer's own output) and a scratch folder for the readers that take a file.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>
#include <string_view>

#include "engine/core/Log.h"

namespace wp::fuzz {

inline void quietLog() {
    static const bool once = [] {
        Log::setSink([](std::string_view) {});
        return true;
    }();
    (void)once;
}

inline std::string_view bytes(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process's own, emptied for every input.
inline const std::filesystem::path& scratch() {
    static const std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("wordpets-fuzz-" + std::to_string(::getpid()));
    return dir;
}

inline std::filesystem::path freshFile(const std::string& name, std::string_view content) {
    std::error_code ec;
    std::filesystem::remove_all(scratch(), ec);
    std::filesystem::create_directories(scratch());
    const auto path = scratch() / name;
    std::ofstream(path, std::ios::binary)
        .write(content.data(), static_cast<std::streamsize>(content.size()));
    return path;
}

}  // namespace wp::fuzz
