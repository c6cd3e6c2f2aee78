/*
 * Draw passes the list to Count and ignores the colour, so a run needs only a size, taken from the
 * constructor or the latest Resize.
 */
#pragma once
// For logic runs: counts what would be drawn, touches no device.
#include "engine/render/RenderBackend.h"

namespace engine {

class NullRenderBackend : public RenderBackend {
public:
    NullRenderBackend(int width = 540, int height = 960) : w_(width), h_(height) {}
    const char* Name() const override { return "null"; }
    int Width() const override { return w_; }
    int Height() const override { return h_; }
    void Draw(const DrawList& list, Color) override { Count(list); }
    // Fails on every call; error may be null when the caller wants no reason.
    bool SavePng(const std::string&, std::string* error) override {
        if (error) *error = "the null renderer keeps no picture; run with the off-screen renderer";
        return false;
    }
    void Resize(int width, int height) override {
        w_ = width;
        h_ = height;
    }

private:
    int w_, h_;
};

}  // namespace engine
