#include "AudioFile.h"

#include <vorbis/vorbisenc.h>

#include <algorithm>
#include <cstdio>
#include <ctime>

namespace synth {

namespace {
void Put16(std::vector<unsigned char>& b, int v) {
    b.push_back(static_cast<unsigned char>(v & 0xff));
    b.push_back(static_cast<unsigned char>((v >> 8) & 0xff));
}
void Put32(std::vector<unsigned char>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<unsigned char>(v >> (8 * i)));
}
bool Save(const std::string& path, const std::vector<unsigned char>& bytes, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "wb");
    if (!f) {
        error = "cannot write " + path;
        return false;
    }
    bool ok = std::fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
    ok = std::fclose(f) == 0 && ok;
    if (!ok) error = "cannot write " + path;
    return ok;
}
int16_t ToPcm(double v) { return static_cast<int16_t>(std::lround(std::clamp(v, -1.0, 1.0) * 32767.0)); }
}  // namespace

bool WriteWav(const std::string& path, const Stereo& s, bool mono, std::string& error) {
    const int channels = mono ? 1 : 2;
    std::vector<unsigned char> data;
    data.reserve(s.Size() * 2 * static_cast<size_t>(channels));
    for (size_t i = 0; i < s.Size(); ++i) {
        if (mono) {
            Put16(data, ToPcm(0.5 * (s.l[i] + s.r[i])));
        } else {
            Put16(data, ToPcm(s.l[i]));
            Put16(data, ToPcm(s.r[i]));
        }
    }
    std::vector<unsigned char> b{'R', 'I', 'F', 'F'};
    Put32(b, static_cast<uint32_t>(36 + data.size()));
    for (char c : std::string("WAVEfmt ")) b.push_back(static_cast<unsigned char>(c));
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, channels);
    Put32(b, static_cast<uint32_t>(s.rate));
    Put32(b, static_cast<uint32_t>(s.rate * channels * 2));
    Put16(b, channels * 2);
    Put16(b, 16);
    for (char c : std::string("data")) b.push_back(static_cast<unsigned char>(c));
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return Save(path, b, error);
}

bool WriteOgg(const std::string& path, const Stereo& s, double quality, std::string& error) {
    vorbis_info vi;
    vorbis_info_init(&vi);
    if (vorbis_encode_init_vbr(&vi, 2, s.rate, static_cast<float>(quality)) != 0) {
        vorbis_info_clear(&vi);
        error = "the Vorbis encoder refused the settings";
        return false;
    }
    vorbis_comment vc;
    vorbis_comment_init(&vc);
    vorbis_comment_add_tag(&vc, "ENCODER", "soundsynth");
    vorbis_dsp_state vd;
    vorbis_block vb;
    vorbis_analysis_init(&vd, &vi);
    vorbis_block_init(&vd, &vb);
    ogg_stream_state os;
    ogg_stream_init(&os, 20240611);  // fixed serial: the same input gives the same file
    ogg_packet h, hc, hcode;
    vorbis_analysis_headerout(&vd, &vc, &h, &hc, &hcode);
    ogg_stream_packetin(&os, &h);
    ogg_stream_packetin(&os, &hc);
    ogg_stream_packetin(&os, &hcode);
    std::vector<unsigned char> out;
    ogg_page og;
    auto page = [&] {
        out.insert(out.end(), og.header, og.header + og.header_len);
        out.insert(out.end(), og.body, og.body + og.body_len);
    };
    while (ogg_stream_flush(&os, &og)) page();
    size_t done = 0;
    bool eos = false;
    while (!eos) {
        size_t n = std::min<size_t>(4096, s.Size() - done);
        if (n > 0) {
            float** buf = vorbis_analysis_buffer(&vd, static_cast<int>(n));
            for (size_t i = 0; i < n; ++i) {
                buf[0][i] = static_cast<float>(std::clamp(s.l[done + i], -1.0, 1.0));
                buf[1][i] = static_cast<float>(std::clamp(s.r[done + i], -1.0, 1.0));
            }
            vorbis_analysis_wrote(&vd, static_cast<int>(n));
            done += n;
        } else {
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
    return Save(path, out, error);
}

}  // namespace synth
