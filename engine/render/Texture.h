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

    // Every pixel opaque (alpha 255): what it is drawn over cannot show through.
    // Worked out once from the pixels, when they are here; false while unknown, and for
    // video frames.
    bool Opaque() const;
    // Every pixel the same colour (then true and `rgba` set): drawn as a filled rectangle.
    bool OneColor(uint8_t rgba[4]) const;
    // A rectangle of the picture (pixels x0, y0 to x1, y1, ends excluded) with no
    // transparent pixel, when there is a large one: a backdrop rasterised a fraction of a
    // pixel larger than its document has a translucent last row, a panel rounded
    // corners. Empty when unknown or none; the whole picture when Opaque().
    struct PixelBox {
        int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
        bool Empty() const { return x1 <= x0 || y1 <= y0; }
    };
    PixelBox OpaqueBox() const;

    // Part of the picture made at the size and mirroring a software renderer draws it
    // with, so that drawing it is a plain copy.
    struct SizedCopy {
        int x = 0, y = 0, w = 0, h = 0;  // the part of the picture
        int width = 0, height = 0;       // the size drawn
        int flip = 0;                    // SDL_RendererFlip
        uint64_t layout = 0;             // several parts joined into one copy (SizedCopyKey)
        SDL_Texture* texture = nullptr;
        uint64_t lastUsed = 0;
    };
    // Back-end upload cache, one entry per renderer that drew this texture.
    struct Upload {
        const void* owner = nullptr;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
        uint64_t lastUsed = 0;  // the owner's frame number when it last drew this texture
        std::vector<SizedCopy> sized{};
    };
    // Destroys the renderer's textures of an upload (its sized copies too).
    static void DestroyUpload(Upload& upload);
    // Destroys the upload's sized copies last drawn before frame `before` (every one:
    // kAllSizedCopies); how many went.
    static constexpr uint64_t kAllSizedCopies = ~uint64_t(0);
    static size_t DropSizedCopies(Upload& upload, uint64_t before);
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
    void LearnLook() const;
    PixelBox FindOpaqueBox() const;
    mutable uint64_t lookVersion_ = 0;  // the version Opaque/OneColor were worked out for
    mutable bool opaque_ = false, oneColor_ = false;
    mutable uint8_t color_[4] = {};
    mutable PixelBox opaqueBox_;
};

}  // namespace engine
