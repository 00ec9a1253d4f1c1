/*
 * Encodes a mono buffer as an Ogg Vorbis stream that plays only the chosen span: the lead before
 * it is dropped on decoding, and anything after it is cut off. Samples go in by chunks, finished
 * blocks come out as packets, and packets are gathered into pages appended to the output.
 * Positions are shifted back by the lead, so the first audio page and the last packet carry the
 * trimming.
 */
#include "tools/soundgen/VorbisEncoder.h"

#include <ogg/ogg.h>
#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace soundgen {
namespace {

// The library's state, torn down in reverse order whatever way encoding ends.
struct Encoder {
    vorbis_info info;
    vorbis_comment comment;
    vorbis_dsp_state dsp;
    vorbis_block block;
    ogg_stream_state stream;
    // Tell the destructor which parts were initialised, since an early return can leave dsp, block
    // and stream untouched.
    bool analysing = false, streaming = false;

    Encoder() {
        vorbis_info_init(&info);
        vorbis_comment_init(&comment);
    }
    ~Encoder() {
        if (streaming) ogg_stream_clear(&stream);
        if (analysing) {
            vorbis_block_clear(&block);
            vorbis_dsp_clear(&dsp);
        }
        vorbis_comment_clear(&comment);
        vorbis_info_clear(&info);
    }
};

void Append(std::vector<uint8_t>& out, const ogg_page& page) {
    out.insert(out.end(), page.header, page.header + page.header_len);
    out.insert(out.end(), page.body, page.body + page.body_len);
}

}  // namespace

bool EncodeVorbis(const Buffer& samples, VorbisSpan span, const VorbisSettings& settings,
                  std::vector<uint8_t>* out, std::string* error) {
    // The span must be non-empty and lie inside the buffer: a lead of 1000 with a length of 5000
    // needs at least 6000 samples.
    if (span.length == 0 || span.lead + span.length > samples.size()) {
        *error = "nothing to encode";
        return false;
    }
    Encoder e;
    if (vorbis_encode_init_vbr(&e.info, 1, kRate, settings.quality) != 0) {
        *error = "the Vorbis encoder refuses quality " + std::to_string(settings.quality);
        return false;
    }
    vorbis_comment_add_tag(&e.comment, "TITLE", "Ringmerge");
    vorbis_analysis_init(&e.dsp, &e.info);
    vorbis_block_init(&e.dsp, &e.block);
    e.analysing = true;
    ogg_stream_init(&e.stream, int(settings.serial));
    e.streaming = true;

    out->clear();
    ogg_packet id, comments, codebooks;
    vorbis_analysis_headerout(&e.dsp, &e.comment, &id, &comments, &codebooks);
    ogg_stream_packetin(&e.stream, &id);
    ogg_stream_packetin(&e.stream, &comments);
    ogg_stream_packetin(&e.stream, &codebooks);
    ogg_page page;
    while (ogg_stream_flush(&e.stream, &page)) Append(*out, page);  // audio starts a fresh page

    // Positions count from the sound's first frame; packets before it are in the lead-in.
    const ogg_int64_t lead = ogg_int64_t(span.lead), end = ogg_int64_t(span.length);
    bool started = false, ended = false, negativePage = false;
    auto emit = [&](bool flush) {
        while (flush ? ogg_stream_flush(&e.stream, &page) : ogg_stream_pageout(&e.stream, &page)) {
            // Position -1 is Ogg's mark for a page on which no packet ends, so only other negative
            // values show a lead-in that spilled over.
            if (ogg_page_granulepos(&page) < 0 && ogg_page_granulepos(&page) != -1)
                negativePage = true;
            Append(*out, page);
        }
    };
    auto drain = [&] {
        ogg_packet packet;
        while (vorbis_analysis_blockout(&e.dsp, &e.block) == 1) {
            vorbis_analysis(&e.block, nullptr);
            vorbis_bitrate_addblock(&e.block);
            while (vorbis_bitrate_flushpacket(&e.dsp, &packet)) {
                // Packets after the end are still drawn from the encoder but dropped, so that both
                // loops run dry.
                if (ended) continue;
                packet.granulepos -= lead;
                // The first packet that completes sample `length` ends the stream there.
                if (packet.granulepos >= end) {
                    // With lead 1000 and length 5000, a packet ending at 6100 becomes 5100 and is
                    // cut to 5000, which tells the decoder to drop the last 100 frames.
                    packet.granulepos = end;
                    packet.e_o_s = 1;
                    ended = true;
                }
                ogg_stream_packetin(&e.stream, &packet);
                // The lead-in must end on the first audio page: a decoder drops the difference
                // between what that page decodes to and its position, and only there.
                const bool firstAudioPage = !started && packet.granulepos >= 0;
                started = started || firstAudioPage;
                emit(firstAudioPage);
            }
        }
    };
    constexpr size_t kChunk = 4096;
    for (size_t at = 0; at < samples.size(); at += kChunk) {
        const size_t n = std::min(kChunk, samples.size() - at);
        float** buffer = vorbis_analysis_buffer(&e.dsp, int(n));
        std::copy(samples.begin() + long(at), samples.begin() + long(at + n), buffer[0]);
        vorbis_analysis_wrote(&e.dsp, int(n));
        drain();
    }
    // Writing zero samples marks the end of the input, which lets the encoder release the blocks
    // it still holds back.
    vorbis_analysis_wrote(&e.dsp, 0);
    drain();
    emit(true);
    // By now out holds the pages written so far, so its content counts only when the function
    // returns true.
    if (!ended) {
        *error = "the encoder ended before frame " + std::to_string(span.length);
        return false;
    }
    if (negativePage) {
        *error = "a lead-in of " + std::to_string(span.lead) + " frames does not fit on one page";
        return false;
    }
    return true;
}

}  // namespace soundgen
