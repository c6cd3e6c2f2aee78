#pragma once
// Scenes by build index. A scene is built by a registered builder (a prefab, or code);
// loading replaces the current scene, keeping persistent objects. An asynchronous load
// prepares for a few frames, then stops at progress 0.9 exactly until activation is
// allowed; the scene is swapped in at the start of the next frame.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Routine.h"

namespace engine {

class GameObject;

class Scene {
public:
    int BuildIndex() const { return buildIndex_; }
    const std::string& Name() const { return name_; }
    bool IsLoaded() const { return loaded_; }
    const std::vector<GameObject*>& Roots() const { return roots_; }

private:
    friend class SceneManager;
    friend class GameObject;
    friend class Transform;
    friend class Engine;
    int buildIndex_ = -1;
    std::string name_;
    bool loaded_ = false;
    std::vector<GameObject*> roots_;
};

struct SceneEntry {
    std::string name;
    // Builds the scene's objects; runs with the new scene active.
    std::function<void()> build;
    // Optional work before activation (reading files); progress reaches 0.9 after it.
    std::function<void()> prepare;
    // Optional work spread over frames, before `prepare`: called once a frame until it
    // returns true; the share done it reports (0 to 1) is shown as progress below 0.9.
    std::function<bool(float& share)> prepareFrames = nullptr;
};

class SceneLoad : public AsyncOperation {
public:
    bool IsDone() const override { return done_; }
    float Progress() const override { return progress_; }
    bool AllowSceneActivation() const { return allow_; }
    void SetAllowSceneActivation(bool allow) { allow_ = allow; }
    int BuildIndex() const { return index_; }

private:
    friend class SceneManager;
    int index_ = -1;
    int frames_ = 0;
    float progress_ = 0;
    bool allow_ = true;
    bool done_ = false;
    bool prepared_ = false;
};

class SceneManager {
public:
    SceneManager();
    ~SceneManager();

    void Register(int buildIndex, SceneEntry entry);
    int SceneCount() const { return static_cast<int>(entries_.size()); }

    // Replaces the current scene at the start of the next frame.
    void LoadScene(int buildIndex);
    // Held back while AllowSceneActivation is false; progress then stays at 0.9.
    std::shared_ptr<SceneLoad> LoadSceneAsync(int buildIndex);

    Scene& ActiveScene() { return *active_; }
    Scene& PersistentScene() { return persistent_; }
    // The active scene, then the persistent one.
    std::vector<Scene*> LoadedScenes();

    // Engine hook, once per frame before Start: advances loads, swaps scenes.
    void Tick();
    // Swaps in a scene now; tools and tests outside a frame.
    void LoadSceneNow(int buildIndex);
    // Moves the object (a nested one leaves its parent, keeping its world pose) to the
    // persistent scene, which is never unloaded.
    void DontDestroyOnLoad(GameObject& go);

private:
    void Activate(int buildIndex);
    std::vector<SceneEntry> entries_;
    std::vector<std::shared_ptr<SceneLoad>> loads_;
    std::unique_ptr<Scene> active_;
    Scene persistent_;
};

}  // namespace engine
