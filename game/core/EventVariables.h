#pragma once
// Names of the game events on the engine's event bus. Everything in the game meets
// through these; the texts are case-sensitive.
namespace game {

struct EventVariables {
    static constexpr const char* LoadLevel = "LoadLevel";
    static constexpr const char* EndGame = "EndGame";
    static constexpr const char* InteractItem = "InteractItem";
    static constexpr const char* InteractObject = "InteractObject";
    static constexpr const char* EatCandy = "EatCandy";
    static constexpr const char* KillEnemy = "KillEnemy";
    static constexpr const char* RecycleLevel = "RecycleLevel";
    static constexpr const char* ChangeSkin = "ChangeSkin";
    static constexpr const char* ChangeDecor = "ChangeDecor";
    static constexpr const char* SpendCoin = "SpendCoin";
    static constexpr const char* ChangeMusic = "ChangeMusic";
    static constexpr const char* ServicesInitial = "ServicesInitial";
};

}  // namespace game
