/*
 * Decodes generated audio in memory and checks format, length and loudness, for short clips held
 * as samples and for long ones that stay encoded. The WAV bytes are assembled here, while Ogg data
 * comes from a shared tone helper. Refused input is made by damaging such files or by putting a
 * real signature in front of noise, and must give a null clip and a reason.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "AudioTestUtil.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipStream.h"

using engine::AudioClip;

namespace {

// WAV numbers are little-endian, lowest byte first: 0x12345678 is written as 78 56 34 12.
void Put32(std::vector<uint8_t>& b, uint32_t v) {
    for (int i = 0; i < 4; ++i) b.push_back(static_cast<uint8_t>(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& b, uint16_t v) {
    b.push_back(static_cast<uint8_t>(v));
    b.push_back(static_cast<uint8_t>(v >> 8));
}

// A PCM WAV file of `frames` frames; 8-bit samples are unsigned, 16-bit signed.
std::vector<uint8_t> Wav(int rate, int channels, int bits, int frames) {
    std::vector<uint8_t> data;
    for (int f = 0; f < frames; ++f)
        for (int c = 0; c < channels; ++c) {
            // Half of full scale, with each channel shifted by one radian so that swapped channels
            // would differ.
            double s = 0.5 * std::sin(2 * M_PI * 440.0 * f / rate + c);
            // Unsigned samples are centred on 128, so this tone runs from 64 to 192.
            if (bits == 8)
                data.push_back(static_cast<uint8_t>(128 + std::lround(s * 127)));
            else
                Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
        }
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    // The size counts what follows this field: 4 bytes for WAVE, 24 for the format chunk and 8 for
    // the data header make 36, plus the samples.
    Put32(b, static_cast<uint32_t>(36 + data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    // Format tag 1 means uncompressed PCM.
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    // Bytes per second, then bytes per frame: 8000 Hz mono at 16 bits gives 16000 and 2.
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

std::vector<uint8_t> Ogg(int rate, int channels, int frames) {
    auto bytes = audiotest::OggTone(rate, channels, frames);
    // A fatal assertion needs a void function, so this one only records the failure.
    EXPECT_FALSE(bytes.empty());
    return bytes;
}

TEST(AudioClip, DecodesOggVorbis) {
    for (int channels : {1, 2}) {
        std::string error;
        auto clip = AudioClip::Decode(Ogg(22050, channels, 11025), "Music", &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Channels(), channels);
        EXPECT_EQ(clip->SampleRate(), 22050);
        EXPECT_EQ(clip->Frames(), 11025);
        int16_t peak = 0;
        for (int16_t s : clip->Samples()) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
        // Vorbis is lossy, so the peak is only expected near 13107, with a margin of 2000.
        EXPECT_NEAR(peak, 0.4 * 32767, 2000);
    }
}

// Long Vorbis clips stay encoded; reading them gives what decoding them whole would.
TEST(AudioClip, LongVorbisIsStreamedAndReadsLikeADecodedClip) {
    const int rate = 8000;
    // Half a second more than the streaming threshold; the low rate keeps the encoding small.
    const int frames = static_cast<int>(AudioClip::kStreamSeconds * rate) + 4000;
    std::string error;
    auto clip = AudioClip::Decode(Ogg(rate, 2, frames), "Music", &error);
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_TRUE(clip->Streamed());
    EXPECT_TRUE(clip->Samples().empty());
    EXPECT_EQ(clip->Frames(), frames);
    EXPECT_EQ(clip->Channels(), 2);

    std::vector<int16_t> all = engine::AudioClipStream::ReadAll(clip, &error);
    // Samples of both channels are interleaved, so there are two per frame.
    ASSERT_EQ(all.size(), static_cast<size_t>(frames) * 2) << error;
    int16_t peak = 0;
    for (int16_t s : all) peak = std::max<int16_t>(peak, static_cast<int16_t>(std::abs(s)));
    EXPECT_NEAR(peak, 0.4 * 32767, 2000);

    // Seeking lands on the same samples; reading stops at the end.
    auto stream = engine::AudioClipStream::Open(clip, &error);
    ASSERT_NE(stream, nullptr) << error;
    const int64_t at = frames - 1000;
    ASSERT_TRUE(stream->Seek(at));
    // Larger than the 2000 samples that remain, so reading must stop because the clip ends, not
    // because the buffer is full.
    std::vector<int16_t> piece(4096);
    size_t got = 0;
    // A read may return less than was asked for, so each one continues behind the last until
    // nothing more comes.
    for (size_t n; (n = stream->Read(std::span<int16_t>(piece).subspan(got))) > 0;) got += n;
    ASSERT_EQ(got, 2000u);
    // Seeking counts frames but the vector holds samples, hence the factor of two.
    EXPECT_TRUE(std::equal(piece.begin(), piece.begin() + 2000, all.begin() + at * 2));
    EXPECT_EQ(stream->Position(), frames);

    // A short clip reads from memory through the same reader.
    auto shortClip = AudioClip::Decode(Ogg(rate, 1, 2000), "Coin", &error);
    ASSERT_NE(shortClip, nullptr) << error;
    EXPECT_FALSE(shortClip->Streamed());
    EXPECT_EQ(engine::AudioClipStream::ReadAll(shortClip), shortClip->Samples());
}

TEST(AudioClip, BadInputIsRefusedWithTheReason) {
    auto wav = Wav(8000, 1, 16, 800);
    auto ogg = Ogg(8000, 1, 4000);
    std::vector<uint8_t> wrongFormat = wav;
    // The format tag starts at byte 20, after the 12-byte file header and the 8-byte chunk header.
    wrongFormat[20] = 0x55;  // an unknown WAV encoding
    // The signature survives, so the data is still taken for Ogg, but it ends too early.
    std::vector<uint8_t> brokenOgg(ogg.begin(), ogg.begin() + 40);
    std::vector<uint8_t> noise(4096);
    // The fixed seed gives the same noise on each run.
    std::mt19937 rng(3);
    for (auto& b : noise) b = static_cast<uint8_t>(rng());
    std::vector<uint8_t> riffNoise = noise;
    // A valid signature around a claimed size of 0x7fffffff, far beyond the 4096 bytes present.
    std::memcpy(riffNoise.data(), "RIFF\xff\xff\xff\x7fWAVE", 12);
    std::vector<uint8_t> oggNoise = noise;
    std::memcpy(oggNoise.data(), "OggS", 4);

    struct Case {
        const char* what;
        std::vector<uint8_t> bytes;
        const char* says;
    };
    for (const Case& c : {Case{"empty", {}, "too short"}, Case{"noise", noise, "neither a WAV nor an OGG"},
                          Case{"unknown encoding", wrongFormat, "WAV"}, Case{"RIFF noise", riffNoise, "WAV"},
                          Case{"cut OGG", brokenOgg, "Ogg Vorbis"}, Case{"OGG noise", oggNoise, "Ogg Vorbis"}}) {
        SCOPED_TRACE(c.what);
        std::string error;
        EXPECT_EQ(AudioClip::Decode(c.bytes, "Bad", &error), nullptr);
        // The message has to name the clip as well as the reason.
        EXPECT_NE(error.find("Bad"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(AudioClip::Load("/nonexistent/Sounds/Missing.wav", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Sounds/Missing.wav"), std::string::npos) << error;
}

}  // namespace
