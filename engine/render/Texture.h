#pragma once
// Pixels in CPU memory (RGBA, 8 bits a channel) that back-ends upload on first use
// and again when the pixels change. Shared by sprites, fonts and materials through
// std::shared_ptr; a draw list only borrows the pointer for one frame. A texture that
// can make its pixels again (from its file or its SVG) lets them go once a back-end has
// them, and makes them again when something asks for them.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

struct SDL_Surface;
struct SDL_Texture;

namespace engine {

enum class TextureFilter { Linear, Point };

class Texture {
public:
    ~Texture();
    Texture(const Texture&) = delete;
    Texture& operator=(const Texture&) = delete;

    // Takes ownership of the surface (converted to RGBA when it is not).
    static std::shared_ptr<Texture> FromSurface(SDL_Surface* surface, std::string name);
    // `rgba` holds width x height pixels, row by row, 4 bytes each (r, g, b, a).
    static std::shared_ptr<Texture> FromRgba(int width, int height, const uint8_t* rgba, std::string name);
    // PNG or JPEG; null and `error` set when the file is missing or not an image.
    static std::shared_ptr<Texture> LoadFile(const std::string& path, std::string* error = nullptr);
    // A PNG or JPEG held in memory (a downloaded picture); null and `error` when the
    // bytes are not an image or it is larger than `maxSide` on either side.
    static std::shared_ptr<Texture> Decode(const std::string& bytes, std::string name, std::string* error = nullptr,
                                           int maxSide = 4096);

    // Replaces every pixel (same layout as FromRgba) and marks the texture changed.
    void UpdateRgba(const uint8_t* rgba);
    // The pixels as FromRgba takes them, rows top first.
    std::vector<uint8_t> Rgba() const;
    // Textures whose pixels change every frame (video): back-ends update them in
    // place instead of uploading a new texture each time.
    bool Streaming() const { return streaming_; }
    void SetStreaming(bool on) { streaming_ = on; }

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    // The pixels; made again from the restore source if they were dropped (null when
    // that fails).
    SDL_Surface* Surface() const;
    // Where dropped pixels come back from (the same size and look); without one the
    // pixels are always kept.
    using Restore = std::function<SDL_Surface*()>;
    void SetRestore(Restore restore) { restore_ = std::move(restore); }
    bool CanDropPixels() const { return restore_ != nullptr && !streaming_; }
    // Frees the CPU copy when it can be made again (a back-end holds the upload).
    void DropPixels() const;
    bool HasPixels() const { return surface_ != nullptr; }
    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter f) {
        filter_ = f;
        version_ = NextVersion();
    }
    // Changes when the pixels change; back-ends upload again. Never the same for two
    // textures of one process, so a texture made where a freed one lived is no match.
    uint64_t Version() const { return version_; }
    void MarkDirty() { version_ = NextVersion(); }

    // Back-end upload cache, one entry per renderer that drew this texture.
    struct Upload {
        const void* owner = nullptr;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;  // the owner's frame number when it last drew this texture
    };
    std::vector<Upload>& Uploads() const { return uploads_; }
    // A back-end going away drops its uploads from every live texture.
    static void ForgetOwner(const void* owner);
    // Destroys the owner's uploads last drawn before frame `before` (their pixels stay,
    // or come back from the restore source, should they be drawn again); how many went.
    static size_t DropUnusedUploads(const void* owner, uint64_t before);
    static size_t LiveCount();
    // What every live texture holds, for finding what grows over a long run.
    struct Totals {
        size_t live = 0;
        size_t withPixels = 0;
        size_t pixelBytes = 0;   // CPU copies
        size_t uploads = 0;      // renderer copies, every owner
        size_t uploadBytes = 0;  // their size as 4 bytes a pixel
    };
    static Totals LiveTotals();
    // Keeps a texture dropped from a cache alive until the next frame is built, as
    // the current draw list may still point at it.
    static void Retire(std::shared_ptr<Texture> texture);
    static void ReleaseRetired();

private:
    Texture() = default;
    static uint64_t NextVersion();
    mutable SDL_Surface* surface_ = nullptr;
    Restore restore_;
    int width_ = 0, height_ = 0;
    std::string name_;
    TextureFilter filter_ = TextureFilter::Linear;
    bool streaming_ = false;
    uint64_t version_ = NextVersion();
    mutable std::vector<Upload> uploads_;
};

}  // namespace engine
