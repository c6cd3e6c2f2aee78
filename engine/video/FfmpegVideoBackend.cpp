/*
 * Decodes video files through FFmpeg into RGBA pictures that a caller fetches by playback time.
 * Opening a clip reads its stream details and starts a worker thread, which decodes, scales and
 * stamps frames into a short queue; FrameAt takes out the ones that are due. One mutex and one
 * condition variable serve both directions: frames arriving and room becoming free. Video holds
 * the replaceable backend, and the null backend reads a file's details without decoding it.
 */
#include "engine/video/FfmpegVideoBackend.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "engine/core/ProcessState.h"
#include "engine/video/internal/FfmpegApi.h"

namespace engine {
namespace {

// Larger pictures are scaled down: a promotion slot never needs more, and a hostile
// file cannot ask for gigabytes of frame memory.
constexpr int kMaxSide = 1280;
// The worker waits once this many pictures are queued. At the largest size, 1280 by 1280 with 4
// bytes a pixel, that is 26,214,400 bytes per clip.
constexpr size_t kQueuedFrames = 4;

// Only called once OpenInput has found the libraries loaded.
const FfmpegApi& Av() { return *FfmpegApi::Get(); }

std::string AvError(int code) {
    char buf[AV_ERROR_MAX_STRING_SIZE] = {};
    Av().av_strerror(code, buf, sizeof buf);
    return buf;
}

// Owns the open container and closes it on every path out, including a failure halfway through
// OpenInput.
struct Input {
    AVFormatContext* format = nullptr;
    int stream = -1;
    ~Input() {
        if (format) Av().avformat_close_input(&format);
    }
};

// Fills `info` only after the last check that can fail, so a false return leaves it untouched.
// `error` may be null.
bool OpenInput(const std::string& path, Input& in, VideoInfo& info, std::string* error) {
    auto fail = [&](const std::string& what) {
        if (error) *error = path + ": " + what;
        return false;
    };
    std::string missing;
    if (!FfmpegApi::Get(&missing)) return fail(missing);
    // Problems come back to the caller as text; FFmpeg's own log would only repeat them.
    static const bool quiet = (Av().av_log_set_level(AV_LOG_QUIET), true);
    (void)quiet;
    int rc = Av().avformat_open_input(&in.format, path.c_str(), nullptr, nullptr);
    if (rc < 0) return fail(AvError(rc));
    rc = Av().avformat_find_stream_info(in.format, nullptr);
    if (rc < 0) return fail(AvError(rc));
    in.stream = Av().av_find_best_stream(in.format, AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
    if (in.stream < 0) return fail("no video stream");
    const AVStream* s = in.format->streams[in.stream];
    if (s->codecpar->width <= 0 || s->codecpar->height <= 0) return fail("video has no picture size");
    info.width = s->codecpar->width;
    info.height = s->codecpar->height;
    // The longer side becomes 1280 and both are rounded down to even: 2560x1438 gives 1280x719,
    // then 1280x718. The floor of 2 keeps a very thin picture from vanishing, as 5120x4 would
    // otherwise scale to a height of 1 and round to 0.
    if (info.width > kMaxSide || info.height > kMaxSide) {
        double k = double(kMaxSide) / std::max(info.width, info.height);
        info.width = std::max(2, int(info.width * k)) & ~1;
        info.height = std::max(2, int(info.height * k)) & ~1;
    }
    // The stream's duration counts in its own time base, so 90000 ticks of 1/9000 are 10 seconds.
    // The container's, used as a fallback, counts in AV_TIME_BASE units.
    if (s->duration > 0 && s->time_base.den > 0)
        info.duration = double(s->duration) * av_q2d(s->time_base);
    else if (in.format->duration > 0)
        info.duration = double(in.format->duration) / AV_TIME_BASE;
    // A rate of 0 means unknown, and FrameStep then assumes 30 frames a second.
    AVRational fr = s->avg_frame_rate.num > 0 ? s->avg_frame_rate : s->r_frame_rate;
    info.frameRate = fr.num > 0 && fr.den > 0 ? av_q2d(fr) : 0;
    return true;
}

struct Frame {
    double pts = 0;
    std::vector<uint8_t> rgba;
};

// After Open, the container, codec, scaler and timestamp fields belong to the worker and are used
// without a lock. The mutex guards the queue and the stop and end flags. info_ is complete before
// the thread starts, so both sides read it freely.
class FfmpegDecoder : public VideoDecoder {
public:
    // The flag is set under the lock so that a worker about to wait in Push cannot miss it. The
    // join must come before the frees, since the worker uses both contexts until it returns; in_
    // closes afterwards as a member.
    ~FfmpegDecoder() override {
        {
            std::lock_guard<std::mutex> lock(mutex_);
            stop_ = true;
        }
        wake_.notify_all();
        if (worker_.joinable()) worker_.join();
        if (sws_) Av().sws_freeContext(sws_);
        if (codec_) Av().avcodec_free_context(&codec_);
    }

    bool Open(const std::string& path, std::string* error) {
        if (!OpenInput(path, in_, info_, error)) return false;
        const AVCodecParameters* par = in_.format->streams[in_.stream]->codecpar;
        const AVCodec* dec = Av().avcodec_find_decoder(par->codec_id);
        if (!dec) {
            if (error) *error = path + ": no decoder for this video format";
            return false;
        }
        codec_ = Av().avcodec_alloc_context3(dec);
        if (!codec_ || Av().avcodec_parameters_to_context(codec_, par) < 0) {
            if (error) *error = path + ": cannot set up the decoder";
            return false;
        }
        codec_->thread_count = 1;
        int rc = Av().avcodec_open2(codec_, dec, nullptr);
        if (rc < 0) {
            if (error) *error = path + ": " + AvError(rc);
            return false;
        }
        timeBase_ = av_q2d(in_.format->streams[in_.stream]->time_base);
        // Started last, once everything Decode reads is in place. A failed Open therefore leaves
        // no thread to join.
        worker_ = std::thread([this] { Decode(); });
        return true;
    }

    const VideoInfo& Info() const override { return info_; }

    // With frames at 0, 0.04 and 0.08 queued, asking for 0.05 skips the first, returns the second
    // and leaves the third. When nothing is due it returns false and `rgba` keeps its contents.
    bool FrameAt(double seconds, std::vector<uint8_t>& rgba) override {
        std::unique_lock<std::mutex> lock(mutex_);
        // The first picture is worth a short wait (a clip never starts on a blank frame);
        // later ones never hold the frame: a late frame is skipped instead.
        if (!shownAny_)
            wake_.wait_for(lock, std::chrono::milliseconds(50), [this] { return stop_ || eof_ || !queue_.empty(); });
        bool got = false;
        // Hand out the newest frame that is due; skip older ones when we fall behind.
        while (!queue_.empty() && queue_.front().pts <= seconds + 1e-6) {
            rgba.swap(queue_.front().rgba);
            queue_.pop_front();
            got = true;
        }
        if (got) {
            shownAny_ = true;
            lock.unlock();
            // Removing frames made room, which a worker blocked in Push may be waiting for.
            wake_.notify_all();
        }
        return got;
    }

    bool Finished() const override {
        std::lock_guard<std::mutex> lock(mutex_);
        // The end of decoding alone is not enough, as the last pictures may still be queued.
        return eof_ && queue_.empty();
    }

private:
    // Scaling happens before the lock is taken, so FrameAt is not held up by it. The call then
    // blocks while the queue is full, which paces decoding to playback.
    void Push(const AVFrame* f) {
        int w = info_.width, h = info_.height;
        // The scaler is reused while the frame's size and format stay the same and replaced when
        // they change, so the output size holds throughout a clip.
        sws_ = Av().sws_getCachedContext(sws_, f->width, f->height, AVPixelFormat(f->format), w, h, AV_PIX_FMT_RGBA,
                                         SWS_BILINEAR, nullptr, nullptr, nullptr);
        if (!sws_) return;
        Frame out;
        out.rgba.resize(size_t(w) * size_t(h) * 4);
        uint8_t* dst[4] = {out.rgba.data(), nullptr, nullptr, nullptr};
        int stride[4] = {w * 4, 0, 0, 0};
        Av().sws_scale(sws_, f->data, f->linesize, 0, f->height, dst, stride);
        int64_t ts = f->best_effort_timestamp != AV_NOPTS_VALUE ? f->best_effort_timestamp : f->pts;
        // The first stamped frame is time 0; the start is set before any difference is
        // taken (the unset start is the lowest 64-bit value).
        if (ts != AV_NOPTS_VALUE && startTs_ == AV_NOPTS_VALUE) startTs_ = ts;
        // With a time base of 1/1000 and a start of 500, a stamp of 540 becomes 0.04 seconds. An
        // unstamped frame is placed one step after the previous one.
        const double pts = ts != AV_NOPTS_VALUE ? double(ts - startTs_) * timeBase_ : lastPts_ + FrameStep();
        lastPts_ = pts;
        out.pts = pts;
        std::unique_lock<std::mutex> lock(mutex_);
        wake_.wait(lock, [this] { return stop_ || queue_.size() < kQueuedFrames; });
        if (stop_) return;
        queue_.push_back(std::move(out));
        lock.unlock();
        wake_.notify_all();
    }

    double FrameStep() const { return info_.frameRate > 0 ? 1.0 / info_.frameRate : 1.0 / 30.0; }

    bool Stopping() {
        std::lock_guard<std::mutex> lock(mutex_);
        return stop_;
    }

    // One packet may yield no frame or several, so frames are taken until the decoder has no more
    // to give.
    void Drain(AVFrame* frame) {
        while (Av().avcodec_receive_frame(codec_, frame) == 0) {
            Push(frame);
            Av().av_frame_unref(frame);
            if (Stopping()) return;
        }
    }

    void Decode() {
        AVPacket* pkt = Av().av_packet_alloc();
        AVFrame* frame = Av().av_frame_alloc();
        while (pkt && frame && !Stopping()) {
            int rc = Av().av_read_frame(in_.format, pkt);
            if (rc < 0) break;
            if (pkt->stream_index == in_.stream && Av().avcodec_send_packet(codec_, pkt) >= 0) Drain(frame);
            Av().av_packet_unref(pkt);
        }
        if (codec_ && frame && !Stopping()) {
            // A null packet tells the decoder that input has ended, which releases the frames it
            // was still holding back.
            Av().avcodec_send_packet(codec_, nullptr);
            Drain(frame);
        }
        Av().av_frame_free(&frame);
        Av().av_packet_free(&pkt);
        {
            std::lock_guard<std::mutex> lock(mutex_);
            // Set however the loop ended, so a read error also finishes the clip and wakes a
            // caller waiting for the first picture.
            eof_ = true;
        }
        wake_.notify_all();
    }

    Input in_;
    VideoInfo info_;
    AVCodecContext* codec_ = nullptr;
    SwsContext* sws_ = nullptr;
    double timeBase_ = 0;
    int64_t startTs_ = AV_NOPTS_VALUE;
    double lastPts_ = 0;

    mutable std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<Frame> queue_;
    bool stop_ = false;
    bool eof_ = false;
    bool shownAny_ = false;
    std::thread worker_;
};

// Carries a file's details but never yields a picture and never reports its end.
class ProbedClip : public VideoDecoder {
public:
    explicit ProbedClip(VideoInfo info) : info_(info) {}
    const VideoInfo& Info() const override { return info_; }
    bool FrameAt(double, std::vector<uint8_t>&) override { return false; }
    bool Finished() const override { return false; }

private:
    VideoInfo info_;
};

std::mutex gBackendMutex;
std::shared_ptr<VideoBackend> gBackend;

// Exists for its initializer, which hands over a callback that drops the current backend; the next
// Backend call then creates a new default.
[[maybe_unused]] const bool kVideoOwned = ProcessState::Own("video", [] { Video::Use(nullptr); });

}  // namespace

bool ProbeVideo(const std::string& path, VideoInfo& info, std::string* error) {
    Input in;
    return OpenInput(path, in, info, error);
}

std::unique_ptr<VideoDecoder> FfmpegVideoBackend::Open(const std::string& path, std::string* error) {
    auto d = std::make_unique<FfmpegDecoder>();
    if (!d->Open(path, error)) return nullptr;
    return d;
}

// A file that cannot be opened or has no video stream still fails here, though no decoder is
// looked up.
std::unique_ptr<VideoDecoder> NullVideoBackend::Open(const std::string& path, std::string* error) {
    VideoInfo info;
    if (!ProbeVideo(path, info, error)) return nullptr;
    return std::make_unique<ProbedClip>(info);
}

// The default is created on first use. The caller gets its own shared reference, so a backend
// replaced through Use lives until its last holder lets go.
std::shared_ptr<VideoBackend> Video::Backend() {
    std::lock_guard<std::mutex> lock(gBackendMutex);
    if (!gBackend) gBackend = std::make_shared<FfmpegVideoBackend>();
    return gBackend;
}

void Video::Use(std::shared_ptr<VideoBackend> backend) {
    std::lock_guard<std::mutex> lock(gBackendMutex);
    gBackend = std::move(backend);
}

}  // namespace engine
