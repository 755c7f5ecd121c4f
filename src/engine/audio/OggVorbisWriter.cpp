/*
 * Encodes mono float samples into a complete Ogg Vorbis stream held in memory. Samples pass
 * through the Vorbis analysis state into blocks, then packets, and the Ogg stream gathers packets
 * into pages that append() copies to the result. The three header packets have to go in before any
 * audio, and the encoder has to be told of the end, or its last blocks would not come out.
 */
#include "engine/audio/OggVorbisWriter.h"

#include <vorbis/vorbisenc.h>

#include <cstdlib>
#include <cstring>
#include <ctime>

namespace wp {

namespace {

// Copies at once, because a page only points into buffers the Ogg stream owns and reuses.
void append(std::string& out, const ogg_page& page) {
    out.append(reinterpret_cast<const char*>(page.header), size_t(page.header_len));
    out.append(reinterpret_cast<const char*>(page.body), size_t(page.body_len));
}

}  // namespace

std::optional<std::string> OggVorbisWriter::encode(const std::vector<float>& mono, int rate,
                                                   std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    // One channel at variable bit rate, quality 0.4. On failure only `vi` has been set up, so it
    // alone is cleared.
    if (vorbis_encode_init_vbr(&vi, 1, rate, 0.4f) != 0) {
        vorbis_info_clear(&vi);
        error = "the encoder does not take " + std::to_string(rate) + " Hz";
        return std::nullopt;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "wordpets");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 1);

    std::string out;
    ogg_page og;
    ogg_packet header, comments, codebooks;
    vorbis_analysis_headerout(&vd, &vc, &header, &comments, &codebooks);
    ogg_stream_packetin(&os, &header);
    ogg_stream_packetin(&os, &comments);
    ogg_stream_packetin(&os, &codebooks);
    while (ogg_stream_flush(&os, &og) != 0) append(out, og);

    // Fed in blocks, then the end of the stream; each round drains what the encoder made.
    constexpr size_t kBlock = 1024;
    // 2500 samples go in as 1024, 1024 and 452; a fourth round finds n at 0 and ends the stream.
    // Empty input goes straight to that last round.
    size_t at = 0;
    bool ended = false;
    while (!ended) {
        const size_t n = std::min(kBlock, mono.size() - at);
        if (n == 0) {
            // A count of 0 tells the encoder that no more samples follow, so it can release what
            // it held back and mark the last packet as the end.
            vorbis_analysis_wrote(&vd, 0);
        } else {
            float** buffer = vorbis_analysis_buffer(&vd, int(n));
            std::memcpy(buffer[0], mono.data() + at, n * sizeof(float));
            vorbis_analysis_wrote(&vd, int(n));
            at += n;
        }
        // Drained every round, since one block of input may complete no analysis block or several.
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                // Gives out a page only once enough data has gathered, so a packet may wait here
                // through several rounds.
                while (ogg_stream_pageout(&os, &og) != 0) {
                    append(out, og);
                    if (ogg_page_eos(&og)) ended = true;
                }
            }
        }
        if (n == 0) {
            while (ogg_stream_flush(&os, &og) != 0) append(out, og);
            // Ends the loop even if no page carried the end mark.
            ended = true;
        }
    }

    // The analysis state refers to `vi`, so the block and the state are cleared first and `vi`
    // last.
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace wp
