#pragma once
// Marks the components that show cross-promotion campaigns; the client's events name
// the presenter they are meant for, and each presenter acts only on its own.
namespace game {

class ICrossAdPresenter {
public:
    virtual ~ICrossAdPresenter() = default;
};

}  // namespace game
