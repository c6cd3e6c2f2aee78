/*
 * Ties the object's video player to the client: a prepared video starts playing, and reaching its
 * loop point requests another campaign. The outcome comes back through the events the base class
 * listens to.
 */
#include "game/crosspromo/CrossAdvVideoMesh.h"

#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/video/VideoPlayer.h"
#include "game/crosspromo/CrossAdv.h"
#include "game/crosspromo/PresenterLook.h"

namespace game {

void CrossAdvVideoMesh::RegisterType() {
    engine::TypeRegistry::Register<CrossAdvVideoMesh>("CrossAdvVideoMesh").Base<CrossAdvPresenter>();
}

engine::VideoPlayer* CrossAdvVideoMesh::player() const { return GetComponent<engine::VideoPlayer>(); }

void CrossAdvVideoMesh::Awake() {
    RequireComponent<engine::SpriteRenderer>(gameObject());
    engine::VideoPlayer* v = RequireComponent<engine::VideoPlayer>(gameObject());
    CrossAdvPresenter::Awake();
    v->AddPrepareCompleted([](engine::VideoPlayer& p) { p.Play(); });
    v->AddLoopPointReached([this](engine::VideoPlayer&) { RequestShow(); });
}

void CrossAdvVideoMesh::RequestShow() {
    // Counted before the client is looked up, so a request made without a client still counts.
    CountRequest();
    if (CrossAdv* client = CrossAdv::Instance()) client->ShowVideo(this);
}

}  // namespace game
