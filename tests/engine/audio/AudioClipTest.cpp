#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <random>

#include "engine/audio/AudioClip.h"
#include "tools/soundsynth/VorbisEncoder.h"

using engine::AudioClip;

namespace {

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
            double s = 0.5 * std::sin(2 * M_PI * 440.0 * f / rate + c);
            if (bits == 8)
                data.push_back(static_cast<uint8_t>(128 + std::lround(s * 127)));
            else
                Put16(data, static_cast<uint16_t>(static_cast<int16_t>(std::lround(s * 32767))));
        }
    std::vector<uint8_t> b{'R', 'I', 'F', 'F'};
    Put32(b, static_cast<uint32_t>(36 + data.size()));
    b.insert(b.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    Put32(b, 16);
    Put16(b, 1);
    Put16(b, static_cast<uint16_t>(channels));
    Put32(b, static_cast<uint32_t>(rate));
    Put32(b, static_cast<uint32_t>(rate * channels * bits / 8));
    Put16(b, static_cast<uint16_t>(channels * bits / 8));
    Put16(b, static_cast<uint16_t>(bits));
    b.insert(b.end(), {'d', 'a', 't', 'a'});
    Put32(b, static_cast<uint32_t>(data.size()));
    b.insert(b.end(), data.begin(), data.end());
    return b;
}

// An Ogg Vorbis stream of a tone, encoded in memory.
std::vector<uint8_t> Ogg(int rate, int channels, int frames) {
    std::vector<std::vector<float>> tone(static_cast<size_t>(channels),
                                         std::vector<float>(static_cast<size_t>(frames)));
    for (auto& channel : tone)
        for (int i = 0; i < frames; ++i)
            channel[static_cast<size_t>(i)] = 0.4f * static_cast<float>(std::sin(2 * M_PI * 330.0 * i / rate));
    std::string error;
    const std::vector<unsigned char> out = synth::EncodeOggVorbis(tone, rate, 0.4f, "test", error, 7);
    EXPECT_FALSE(out.empty()) << error;
    return {out.begin(), out.end()};
}

TEST(AudioClip, DecodesWavOfEveryCommonLayout) {
    struct Case {
        int rate, channels, bits, frames;
    };
    for (Case c : {Case{22050, 1, 16, 5512}, Case{44100, 2, 16, 4410}, Case{8000, 1, 8, 8000}, Case{11025, 2, 8, 11}}) {
        SCOPED_TRACE(testing::Message() << c.rate << " Hz " << c.channels << " ch " << c.bits << " bit");
        std::string error;
        auto clip = AudioClip::Decode(Wav(c.rate, c.channels, c.bits, c.frames), "Tone", &error);
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->SampleRate(), c.rate);
        EXPECT_EQ(clip->Channels(), c.channels);
        EXPECT_EQ(clip->Frames(), c.frames);
        EXPECT_NEAR(clip->Length(), static_cast<double>(c.frames) / c.rate, 1e-9);
        // The first sample of channel 0 is sin(0) = 0; a quarter period later it peaks near half scale.
        int quarter = c.rate / 440 / 4;
        if (c.frames > quarter) {
            EXPECT_NEAR(clip->Samples()[static_cast<size_t>(quarter * c.channels)], 16000, 2500);
        }
    }
}

TEST(AudioClip, LoadsFromFileAndTakesTheStemAsName) {
    std::string path = ::testing::TempDir() + "Coin.wav";
    auto bytes = Wav(22050, 1, 16, 2205);
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    std::string error;
    auto clip = AudioClip::Load(path, &error);
    std::remove(path.c_str());
    ASSERT_NE(clip, nullptr) << error;
    EXPECT_EQ(clip->Name(), "Coin");
    EXPECT_NEAR(clip->Length(), 0.1, 1e-9);
    auto other = AudioClip::FromSamples("Coin", 1000, 1, {0, 0});
    EXPECT_NE(clip->Id(), other->Id());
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
        EXPECT_NEAR(peak, 0.4 * 32767, 2000);
    }
}

TEST(AudioClip, BadInputIsRefusedWithTheReason) {
    auto wav = Wav(8000, 1, 16, 800);
    auto ogg = Ogg(8000, 1, 4000);
    std::vector<uint8_t> wrongFormat = wav;
    wrongFormat[20] = 0x55;  // an unknown WAV encoding
    std::vector<uint8_t> brokenOgg(ogg.begin(), ogg.begin() + 40);
    std::vector<uint8_t> noise(4096);
    std::mt19937 rng(3);
    for (auto& b : noise) b = static_cast<uint8_t>(rng());
    std::vector<uint8_t> riffNoise = noise;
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
        EXPECT_NE(error.find("Bad"), std::string::npos) << error;
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
    std::string error;
    EXPECT_EQ(AudioClip::Load("/nonexistent/Sounds/Missing.wav", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/Sounds/Missing.wav"), std::string::npos) << error;
}

}  // namespace
