/*
 * Tests video playback at two levels: the FFmpeg backend is asked directly for pictures, and a
 * VideoPlayer is stepped by the engine while its prepare, end and error callbacks are counted.
 * Real decoding runs on a worker in wall-clock time while playback follows game time, so the tests
 * poll with short sleeps and allow tolerances. The null backend tests replace the decoder to check
 * timing and looping without pictures.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/video/FfmpegVideoBackend.h"
#include "engine/video/VideoPlayer.h"

using namespace engine;

namespace {

// One second of a 64x48 test pattern at 10 frames a second (2.4 KB, MPEG-4 part 2).
const std::string kClip = std::string(SNOUT_SOURCE_DIR) + "/tests/engine/video/tiny.mp4";

// Steps the engine until `done` or the game time runs out; decoding happens on a
// worker, so each step also gives it a moment.
template <class F>
double RunUntil(Engine& e, F done, double seconds) {
    // Counts game time only, not the sleeps, so callers can compare the result with the clip's
    // length. Running out of time is not reported; the caller must check its own condition
    // afterwards.
    double t = 0;
    while (!done() && t < seconds) {
        e.Step(1.0f / 60.0f);
        t += 1.0 / 60.0;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return t;
}

// Members are built in the order written: the engine first, then the object, then the components
// added to it.
struct VideoFixture : ::testing::Test {
    Engine engine;
    GameObject* go = GameObject::Create("Screen");
    RawImage* image = go->AddComponent<RawImage>();
    VideoPlayer* player = go->AddComponent<VideoPlayer>();
    int prepared = 0, ended = 0, errors = 0;

    void SetUp() override {
        // The backend choice is shared by the whole process, so it is reset before and after each
        // test to keep a null backend from leaking into the next.
        Video::Use(nullptr);
        player->AddPrepareCompleted([this](VideoPlayer&) { ++prepared; });
        player->AddLoopPointReached([this](VideoPlayer&) { ++ended; });
        player->AddErrorReceived([this](VideoPlayer&) { ++errors; });
    }
    void TearDown() override { Video::Use(nullptr); }
};

TEST(VideoDecode, FfmpegDecodesEveryFrameOfTheClipInOrder) {
    FfmpegVideoBackend backend;
    std::string error;
    auto clip = backend.Open(kClip, &error);
    ASSERT_TRUE(clip) << error;
    EXPECT_EQ(clip->Info().width, 64);
    EXPECT_EQ(clip->Info().height, 48);
    EXPECT_NEAR(clip->Info().duration, 1.0, 0.05);
    EXPECT_NEAR(clip->Info().frameRate, 10.0, 0.01);

    // Ask for each frame at its own time; the worker stays a few frames ahead.
    std::set<std::vector<uint8_t>> distinct;
    std::vector<uint8_t> rgba;
    int frames = 0;
    for (int i = 0; i < 10; ++i) {
        bool got = false;
        // FrameAt returns false while a picture is not ready; 500 tries of 2 ms give the worker at
        // least a second per frame.
        for (int tries = 0; tries < 500 && !got; ++tries) {
            got = clip->FrameAt(i * 0.1, rgba);
            if (!got) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_TRUE(got) << "frame " << i;
        ASSERT_EQ(rgba.size(), 64u * 48u * 4u);
        distinct.insert(rgba);
        ++frames;
    }
    EXPECT_EQ(frames, 10);
    // Whole pictures are compared, and one repeat among the ten is tolerated.
    EXPECT_GE(distinct.size(), 9u) << "the test pattern moves every frame";
    for (int tries = 0; tries < 500 && !clip->Finished(); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    EXPECT_TRUE(clip->Finished());
}

TEST_F(VideoFixture, PreparesOnTheNextFramePlaysIntoTheImageAndReportsTheEndOnce) {
    player->url = kClip;
    player->Prepare();
    EXPECT_EQ(prepared, 0) << "never inside Prepare";
    engine.Step(1.0f / 60.0f);
    EXPECT_EQ(prepared, 1);
    EXPECT_TRUE(player->IsPrepared());
    EXPECT_FALSE(player->IsPlaying());

    player->Play();
    double t = RunUntil(
        engine, [&] { return ended > 0; }, 3.0);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(t, 1.0, 0.1) << "ends after the clip's length";
    EXPECT_FALSE(player->IsPlaying());
    // The clip has ten frames, but a late worker may cause some to be skipped.
    EXPECT_GE(player->FramesShown(), 5);
    ASSERT_TRUE(image->texture);
    EXPECT_EQ(image->texture, player->TargetTexture());
    EXPECT_EQ(image->texture->Width(), 64);
    EXPECT_TRUE(image->texture->Streaming());
    // Runs half a second past the end with a condition that never holds, to catch a repeated end
    // report.
    RunUntil(
        engine, [] { return false; }, 0.5);
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(errors, 0);
}

TEST_F(VideoFixture, NullBackendKeepsTheTimingWithoutPictures) {
    Video::Use(std::make_shared<NullVideoBackend>());
    player->url = kClip;
    // Starts playback from inside the callback, alongside the fixture's own counting handler.
    player->AddPrepareCompleted([](VideoPlayer& p) { p.Play(); });
    player->Prepare();
    double t = RunUntil(
        engine, [&] { return ended > 0; }, 3.0);
    EXPECT_EQ(prepared, 1);
    EXPECT_EQ(ended, 1);
    EXPECT_NEAR(t, 1.0, 0.05);
    EXPECT_EQ(player->FramesShown(), 0);
    EXPECT_FALSE(player->TargetTexture());
}

TEST_F(VideoFixture, LoopingStartsOverAndReportsEachEnd) {
    Video::Use(std::make_shared<NullVideoBackend>());
    player->url = kClip;
    player->isLooping = true;
    player->Play();
    RunUntil(
        engine, [&] { return ended >= 2; }, 4.0);
    // The run stops at the step that makes the count 2, so exactly two is expected, and a looping
    // player is still playing then.
    EXPECT_EQ(ended, 2);
    EXPECT_TRUE(player->IsPlaying());
}

TEST_F(VideoFixture, UnplayableFilesReportAnErrorNamingTheFile) {
    auto junk = std::filesystem::temp_directory_path() / "snout-not-a-video.mp4";
    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // player opens it.
    std::ofstream(junk) << "this is not a video";
    for (const std::string& path : {junk.string(), std::string("/nonexistent/clip.mp4")}) {
        // Reset for each path, so one error means one per file and not a running total.
        errors = prepared = 0;
        player->url = path;
        player->Play();
        engine.Step(1.0f / 60.0f);
        EXPECT_EQ(errors, 1) << path;
        EXPECT_EQ(prepared, 0) << path;
        EXPECT_FALSE(player->IsPlaying());
        EXPECT_NE(player->LastError().find(path), std::string::npos) << player->LastError();
    }
    // EXPECT checks do not leave the test, so this is reached even when one fails.
    std::filesystem::remove(junk);
}

}  // namespace
