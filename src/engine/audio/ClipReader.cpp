/*
 * Measures a sound file by loading it whole and choosing a reader by its first four bytes, not by
 * its extension. WAV data is decoded by SDL and its bytes divided into frames, while Ogg pages are
 * walked header by header without decoding the audio. A failure gives nullopt, with the reason
 * left in error.
 */
#include "engine/audio/ClipReader.h"

#include <SDL.h>

#include <cstring>
#include <fstream>
#include <iterator>

namespace wp {

namespace {

std::uint32_t le32(const unsigned char* p) {
    return std::uint32_t(p[0]) | std::uint32_t(p[1]) << 8 | std::uint32_t(p[2]) << 16 |
           std::uint32_t(p[3]) << 24;
}
std::uint16_t le16(const unsigned char* p) {
    return static_cast<std::uint16_t>(p[0] | p[1] << 8);
}
// Built up unsigned so that the shifts are well defined. Eight 0xFF bytes come out as -1, the
// granule position of a page on which no packet ends.
std::int64_t le64(const unsigned char* p) {
    std::uint64_t v = 0;
    for (int i = 7; i >= 0; --i) v = (v << 8) | p[i];
    return static_cast<std::int64_t>(v);
}

}  // namespace

std::optional<ClipReader::Info> ClipReader::read(const std::filesystem::path& file,
                                                 std::string& error) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        error = "cannot open " + file.string();
        return std::nullopt;
    }
    std::vector<unsigned char> bytes((std::istreambuf_iterator<char>(in)),
                                     std::istreambuf_iterator<char>());
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "OggS", 4) == 0)
        return readOgg(bytes, error);
    if (bytes.size() >= 4 && std::memcmp(bytes.data(), "RIFF", 4) == 0)
        return readWav(bytes, error);
    error = "not a WAV or Ogg file";
    return std::nullopt;
}

std::optional<ClipReader::Info> ClipReader::readWav(const std::vector<unsigned char>& bytes,
                                                    std::string& error) {
    // SDL reads straight from this memory without copying it, so bytes must outlive rw. The 1
    // passed to the loader makes SDL close rw, on failure too.
    SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
    SDL_AudioSpec format{};
    Uint8* buf = nullptr;
    Uint32 len = 0;
    if (!rw || !SDL_LoadWAV_RW(rw, 1, &format, &buf, &len)) {
        error = SDL_GetError();
        return std::nullopt;
    }
    SDL_FreeWAV(buf);
    // One frame holds a sample for each channel: 16-bit stereo takes 4 bytes, so 176400 bytes are
    // 44100 frames, one second at 44100 Hz.
    const int frameBytes = SDL_AUDIO_BITSIZE(format.format) / 8 * format.channels;
    if (frameBytes <= 0 || format.freq <= 0) {
        error = "WAV without a usable format";
        return std::nullopt;
    }
    Info info;
    info.frames = len / static_cast<Uint32>(frameBytes);
    info.rate = format.freq;
    info.channels = format.channels;
    return info;
}

// An Ogg stream is a run of pages ("OggS", version, flags, granule position, serial, page
// number, checksum, segment table, data). The first packet names the codec and its rate; the
// last page's granule position is the number of samples at the end of the stream.
std::optional<ClipReader::Info> ClipReader::readOgg(const std::vector<unsigned char>& bytes,
                                                    std::string& error) {
    const size_t n = bytes.size();
    const unsigned char* d = bytes.data();
    size_t pos = 0;
    bool first = true;
    std::uint32_t serial = 0;
    std::int64_t lastGranule = -1;
    int rate = 0, channels = 0, preSkip = 0;
    // A page header has 27 fixed bytes, the last of which counts the entries of the segment table
    // that follows.
    while (pos + 27 <= n) {
        if (std::memcmp(d + pos, "OggS", 4) != 0) {
            error = "broken Ogg page";
            return std::nullopt;
        }
        const std::int64_t granule = le64(d + pos + 6);
        const std::uint32_t pageSerial = le32(d + pos + 14);
        const size_t segments = d[pos + 26];
        if (pos + 27 + segments > n) break;
        size_t body = 0;
        // The body size is the sum of the table's entries: 255, 255 and 10 make 520 bytes.
        for (size_t i = 0; i < segments; ++i) body += d[pos + 27 + i];
        const size_t data = pos + 27 + segments;
        if (data + body > n) break;  // a torn last page: count what was whole
        if (first) {
            first = false;
            // The first page decides which stream is measured; pages with another serial are
            // stepped over.
            serial = pageSerial;
            // The size is tested first, which keeps the reads up to byte 15 of the packet inside
            // the page.
            if (body >= 16 && d[data] == 1 && std::memcmp(d + data + 1, "vorbis", 6) == 0) {
                channels = d[data + 11];
                rate = static_cast<int>(le32(d + data + 12));
            } else if (body >= 19 && std::memcmp(d + data, "OpusHead", 8) == 0) {
                channels = d[data + 9];
                preSkip = le16(d + data + 10);
                rate = 48000;  // Opus granule positions always count 48 kHz samples
            } else {
                error = "Ogg stream is neither Vorbis nor Opus";
                return std::nullopt;
            }
        } else if (pageSerial == serial && granule >= 0) {
            // Each later page overwrites this, so the last one counts. A page at -1 is passed over
            // and cannot wipe out a good position.
            lastGranule = granule;
        }
        pos = data + body;
    }
    // Also reached when the file holds no whole page, or when a huge rate turned negative in the
    // cast.
    if (rate <= 0) {
        error = "Ogg stream without a sample rate";
        return std::nullopt;
    }
    Info info;
    info.rate = rate;
    info.channels = channels;
    // Opus counts lead-in samples that are not part of the sound: 96312 less a skip of 312 is
    // 96000 frames, 2 seconds. Vorbis subtracts 0. If no position was found, -1 gives 0 frames.
    info.frames = lastGranule > preSkip ? lastGranule - preSkip : 0;
    return info;
}

}  // namespace wp
