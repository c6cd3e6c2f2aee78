// The game's committed sounds: every name the sound table plays is there, decodes, and
// the loops join without a jump.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioClipStream.h"

using engine::AudioClip;

namespace {

const std::filesystem::path kAssets = std::filesystem::path(SNOUT_SOURCE_DIR) / "assets";

// The jump from the last frame back to the first, against the clip's typical step.
double SeamRatio(const std::shared_ptr<AudioClip>& clip) {
    // Samples are interleaved, so the whole clip holds frames times channels of them.
    const std::vector<int16_t> s = engine::AudioClipStream::ReadAll(clip);
    EXPECT_EQ(s.size(), static_cast<size_t>(clip->Frames() * clip->Channels()));
    // An empty clip has no first or last frame to index below.
    if (s.empty()) return 0;
    const int ch = clip->Channels();
    double worst = 0, sum = 0;
    size_t steps = 0;
    for (int c = 0; c < ch; ++c) {
        // Starts at the second frame and strides by the channel count, so each sample is compared
        // with the one before it in its own channel. For the right channel of a stereo clip that
        // is s[3] - s[1], then s[5] - s[3].
        for (size_t i = static_cast<size_t>(c) + static_cast<size_t>(ch); i < s.size(); i += static_cast<size_t>(ch)) {
            sum += std::abs(s[i] - s[i - static_cast<size_t>(ch)]);
            ++steps;
        }
        // The last frame begins ch samples before the end: with 8 stereo samples, channel 0
        // compares s[0] with s[6] and channel 1 compares s[1] with s[7].
        worst = std::max(worst, static_cast<double>(
                                    std::abs(s[static_cast<size_t>(c)] - s[s.size() - static_cast<size_t>(ch - c)])));
    }
    // The worst seam over the mean step: a seam of 150 against a mean of 50 gives 3, which passes
    // the limit of 4 used below.
    return worst / (sum / static_cast<double>(steps));
}

TEST(GameSounds, EveryNamedSoundDecodes) {
    for (const char* name :
         {"Button",    "Coin",     "Win",           "Lose",      "Complete",     "CantComplete", "GetReward",
          "DecorItem", "RateStar", "StartDraw",     "Drawing",   "GetItem",      "Lick",         "Switch",
          "BoxBreak",  "PinRoll",  "BombExplosion", "OpenChest", "CharacterDie", "EnemyDie",     "MonsterRoar"}) {
        SCOPED_TRACE(name);
        std::string error;
        auto clip = AudioClip::Load((kAssets / "Sounds" / (std::string(name) + ".wav")).string(), &error);
        // A sound that fails to load ends the test here, so the names after it are not tried.
        ASSERT_NE(clip, nullptr) << error;
        EXPECT_EQ(clip->Name(), name);
        EXPECT_GT(clip->Length(), 0.1);
        EXPECT_LT(clip->Length(), 3.0);
    }
}

TEST(GameSounds, LoopsJoinWithoutAJumpAndMusicRunsAMinute) {
    std::string error;
    auto drawing = AudioClip::Load((kAssets / "Sounds" / "Drawing.wav").string(), &error);
    ASSERT_NE(drawing, nullptr) << error;
    EXPECT_LT(SeamRatio(drawing), 4.0);

    auto music = AudioClip::Load((kAssets / "Musics" / "Music.ogg").string(), &error);
    ASSERT_NE(music, nullptr) << error;
    EXPECT_GE(music->Length(), 60.0);
    EXPECT_EQ(music->Channels(), 2);
    EXPECT_TRUE(music->Streamed());  // a minute decoded would be 11 MB
    EXPECT_LT(SeamRatio(music), 4.0);
}

TEST(GameSounds, AllAudioStaysUnderFiveMegabytes) {
    uintmax_t total = 0;
    for (const char* folder : {"Sounds", "Musics"})
        for (const auto& e : std::filesystem::directory_iterator(kAssets / folder)) total += e.file_size();
    // The sum takes in whatever lies directly in the two folders, whether or not a sound uses it.
    EXPECT_LT(total, 5u * 1024 * 1024);
}

}  // namespace
