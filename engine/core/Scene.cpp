#include "engine/core/Scene.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/core/Debug.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"

namespace engine {

SceneManager::SceneManager() : active_(std::make_unique<Scene>()) {
    active_->name_ = "Untitled";
    active_->loaded_ = true;
    persistent_.name_ = "DontDestroyOnLoad";
    persistent_.loaded_ = true;
}

SceneManager::~SceneManager() = default;

void SceneManager::Register(int buildIndex, SceneEntry entry) {
    if (buildIndex < 0) return;
    if (static_cast<size_t>(buildIndex) >= entries_.size()) entries_.resize(static_cast<size_t>(buildIndex) + 1);
    entries_[static_cast<size_t>(buildIndex)] = std::move(entry);
}

static bool Known(const std::vector<SceneEntry>& entries, int index) {
    return index >= 0 && static_cast<size_t>(index) < entries.size() && entries[static_cast<size_t>(index)].build;
}

void SceneManager::LoadScene(int buildIndex) { LoadSceneAsync(buildIndex); }

std::shared_ptr<SceneLoad> SceneManager::LoadSceneAsync(int buildIndex) {
    auto load = std::make_shared<SceneLoad>();
    load->index_ = buildIndex;
    if (!Known(entries_, buildIndex)) {
        Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
        load->done_ = true;
        load->progress_ = 1.0f;
        return load;
    }
    loads_.push_back(load);
    return load;
}

std::vector<Scene*> SceneManager::LoadedScenes() { return {active_.get(), &persistent_}; }

void SceneManager::Tick() {
    // Loads run one at a time, in the order they were asked for.
    while (!loads_.empty() && loads_.front()->done_) loads_.erase(loads_.begin());
    if (loads_.empty()) return;
    std::shared_ptr<SceneLoad> load = loads_.front();
    if (!load->prepared_) {
        const SceneEntry& entry = entries_[static_cast<size_t>(load->index_)];
        if (entry.prepareFrames) {
            float share = 0;
            if (!entry.prepareFrames(share)) {
                // Below 0.9 whatever it reports: 0.9 means "prepared, held back".
                load->progress_ = std::min(std::clamp(share, 0.0f, 1.0f) * 0.9f, std::nextafter(0.9f, 0.0f));
                return;
            }
        }
        if (entry.prepare) entry.prepare();
        load->prepared_ = true;
        // Held-back loads stop here, at exactly 0.9, until activation is allowed.
        load->progress_ = 0.9f;
    }
    if (!load->allow_) return;
    Activate(load->index_);
    load->progress_ = 1.0f;
    load->done_ = true;
    loads_.erase(loads_.begin());
}

void SceneManager::LoadSceneNow(int buildIndex) {
    if (!Known(entries_, buildIndex)) {
        Debug::LogError("LoadScene: no scene with build index " + std::to_string(buildIndex));
        return;
    }
    Activate(buildIndex);
}

void SceneManager::Activate(int buildIndex) {
    Engine& e = Engine::Current();
    e.DestroySceneObjects(*active_);
    active_->loaded_ = false;
    auto next = std::make_unique<Scene>();
    const SceneEntry& entry = entries_[static_cast<size_t>(buildIndex)];
    next->buildIndex_ = buildIndex;
    next->name_ = entry.name;
    next->loaded_ = true;
    active_ = std::move(next);
    e.Log().Write("scene", entry.name, nlohmann::json{{"index", buildIndex}});
    entry.build();
}

void SceneManager::DontDestroyOnLoad(GameObject& go) {
    if (go.scene_ == &persistent_) return;
    // Only this object and its children survive: one nested in a scene's tree (a
    // manager inside a scene prefab) leaves it as a root, keeping its world pose,
    // instead of taking the whole scene along.
    if (go.transform().Parent()) go.transform().SetParent(nullptr, true);
    go.transform().DetachFromParent();
    persistent_.roots_.push_back(&go);
    Transform::SetSceneRecursive(go, &persistent_);
}

}  // namespace engine
