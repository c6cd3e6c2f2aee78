/*
 * Turns separate channels of float samples into a complete Ogg Vorbis stream held in a byte
 * vector. Samples pass through libvorbis analysis into blocks, blocks become packets, and the Ogg
 * stream gathers packets into pages that are appended to the output. The three header packets must
 * go in first; audio then follows until a page marked as end of stream comes out.
 */
#include "VorbisEncoder.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>

namespace synth {

std::vector<unsigned char> EncodeOggVorbis(const std::vector<std::vector<float>>& channels, int rate, float quality,
                                           const char* encoderTag, std::string& error, int serial) {
    std::vector<unsigned char> out;
    const int count = static_cast<int>(channels.size());
    vorbis_info vi;
    vorbis_info_init(&vi);
    // The count test runs first, so channels[0] exists further down.
    if (count < 1 || vorbis_encode_init_vbr(&vi, count, rate, quality) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the settings";
        return out;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", encoderTag);
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, serial);
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    ogg_page og;
    // A page points into memory owned by the stream, so its bytes are copied out before the next
    // page is requested. Flushing after the headers makes the audio start on a fresh page.
    auto page = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    while (ogg_stream_flush(&os, &og)) page();
    const size_t frames = channels[0].size();
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        // 10000 frames go in as 4096, 4096 and 1808; the next pass gets 0.
        const size_t n = std::min<size_t>(4096, frames - done);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (int c = 0; c < count; ++c)
                for (size_t i = 0; i < n; ++i)
                    buf[c][i] = std::clamp(channels[static_cast<size_t>(c)][done + i], -1.0f, 1.0f);
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
            // Zero frames marks the end of input. Without it no page would carry the end flag and
            // the loop would not finish.
            vorbis_analysis_wrote(&vd, 0);
        }
        while (vorbis_analysis_blockout(&vd, &vb) == 1) {
            vorbis_analysis(&vb, nullptr);
            vorbis_bitrate_addblock(&vb);
            ogg_packet op;
            while (vorbis_bitrate_flushpacket(&vd, &op)) {
                ogg_stream_packetin(&os, &op);
                while (ogg_stream_pageout(&os, &og)) {
                    page();
                    if (ogg_page_eos(&og)) eos = true;
                }
            }
        }
    }
    ogg_stream_clear(&os);
    vorbis_block_clear(&vb);
    vorbis_dsp_clear(&vd);
    vorbis_comment_clear(&vc);
    vorbis_info_clear(&vi);
    return out;
}

}  // namespace synth
