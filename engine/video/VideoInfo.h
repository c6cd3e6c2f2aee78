#pragma once
// What a video file holds, as far as playing it needs.
namespace engine {

struct VideoInfo {
    int width = 0;
    int height = 0;
    double duration = 0;   // seconds; 0 when the container does not say
    double frameRate = 0;  // frames a second; 0 when unknown
};

}  // namespace engine
