#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "engine/ui/internal/KnownTypeCast.h"

using namespace engine;
using uitest::UiFixture;

namespace {
// A group two levels below LayoutGroup, and one that is a graphic besides another base.
struct WideRow final : HorizontalLayoutGroup {};
struct Marker {
    virtual ~Marker() = default;
    int tag = 7;
};
struct MarkedImage final : Marker, Image {};
}  // namespace

// Every answer must be dynamic_cast's, the pointer included (MarkedImage's Image part does
// not start where the object does), on the first question about a type and on later ones.
TEST_F(UiFixture, KnownTypeCastAnswersAsDynamicCastForEveryKindOfType) {
    GameObject* go = GameObject::CreateWith<RectTransform>("Probe");
    std::vector<Component*> all = {go->AddComponent<HorizontalLayoutGroup>(), go->AddComponent<VerticalLayoutGroup>(),
                                   go->AddComponent<GridLayoutGroup>(),       go->AddComponent<WideRow>(),
                                   go->AddComponent<CanvasGroup>(),           go->AddComponent<Button>()};
    GameObject* other = GameObject::CreateWith<RectTransform>("Other");
    all.push_back(other->AddComponent<Text>());
    all.push_back(other->AddComponent<MarkedImage>());
    GameObject* third = GameObject::CreateWith<RectTransform>("Third");
    all.push_back(third->AddComponent<Image>());
    for (int round = 0; round < 2; ++round) {
        for (Component* c : all) {
            EXPECT_EQ(KnownTypeCast<LayoutGroup>(c), dynamic_cast<LayoutGroup*>(c)) << typeid(*c).name();
            EXPECT_EQ(KnownTypeCast<Graphic>(c), dynamic_cast<Graphic*>(c)) << typeid(*c).name();
            EXPECT_EQ(KnownTypeCast<HorizontalOrVerticalLayoutGroup>(c),
                      dynamic_cast<HorizontalOrVerticalLayoutGroup*>(c))
                << typeid(*c).name();
        }
    }
    EXPECT_EQ(KnownTypeCast<Graphic>(static_cast<Component*>(nullptr)), nullptr);
}
