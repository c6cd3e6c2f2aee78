#pragma once
// One campaign: what the server sends, and what the client adds once its media
// downloaded (cache paths, the pictures in memory).
#include <memory>
#include <string>
#include <vector>

namespace engine {
class Sprite;
class Texture;
}  // namespace engine

namespace game {

struct CrossAdvRespondData {
    int id = 0;
    std::string app_key;
    std::string platform;
    std::string title;
    std::string description;
    std::string button_text;
    std::string click_url;
    std::string imp_url;
    std::vector<std::string> creative_video;
    std::vector<std::string> creative_image;

    std::vector<std::string> PathImageLocal;
    std::vector<std::string> PathVideoLocal;
    std::vector<std::string> UrlVideoValid;
    std::vector<std::shared_ptr<engine::Sprite>> Sprites;
    std::vector<std::shared_ptr<engine::Texture>> Textures;

    std::string ToString() const;
};

}  // namespace game
