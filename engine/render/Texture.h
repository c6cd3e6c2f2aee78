#pragma once
// Pixels in CPU memory (RGBA, 8 bits a channel) that back-ends upload on first use
// and again when the pixels change. Shared by sprites, fonts and materials through
// std::shared_ptr; a draw list only borrows the pointer for one frame.
#include <cstdint>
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

    int Width() const { return width_; }
    int Height() const { return height_; }
    const std::string& Name() const { return name_; }
    SDL_Surface* Surface() const { return surface_; }
    TextureFilter Filter() const { return filter_; }
    void SetFilter(TextureFilter f) {
        filter_ = f;
        ++version_;
    }
    // Bumped when the pixels change; back-ends upload again.
    uint64_t Version() const { return version_; }
    void MarkDirty() { ++version_; }

    // Back-end upload cache, one entry per renderer that drew this texture.
    struct Upload {
        const void* owner = nullptr;
        SDL_Texture* texture = nullptr;
        uint64_t version = 0;
    };
    std::vector<Upload>& Uploads() const { return uploads_; }
    // A back-end going away drops its uploads from every live texture.
    static void ForgetOwner(const void* owner);
    static size_t LiveCount();
    // Keeps a texture dropped from a cache alive until the next frame is built, as
    // the current draw list may still point at it.
    static void Retire(std::shared_ptr<Texture> texture);
    static void ReleaseRetired();

private:
    Texture() = default;
    SDL_Surface* surface_ = nullptr;
    int width_ = 0, height_ = 0;
    std::string name_;
    TextureFilter filter_ = TextureFilter::Linear;
    uint64_t version_ = 1;
    mutable std::vector<Upload> uploads_;
};

}  // namespace engine
