#pragma once
// A static event of the client: listeners get the presenter the outcome is for.
#include <functional>
#include <vector>

namespace game {

class ICrossAdPresenter;

class PresenterEvent {
public:
    using Listener = std::function<void(ICrossAdPresenter*)>;

    // Returns a token for Remove.
    int Add(Listener fn);
    void Remove(int token);
    void Clear() { listeners_.clear(); }
    size_t Count() const { return listeners_.size(); }
    // Listeners added or removed while raising take effect from the next raise.
    void Raise(ICrossAdPresenter* presenter) const;

private:
    struct Entry {
        int token;
        Listener fn;
    };
    std::vector<Entry> listeners_;
    int next_ = 1;
};

}  // namespace game
