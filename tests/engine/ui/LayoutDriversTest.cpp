#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/core/Object.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/LayoutElement.h"

using namespace engine;
using uitest::UiFixture;

// A canvas's layout pass is skipped while no group or fitter under it would act; each
// way one starts or stops acting must be seen on the next frame.
TEST_F(UiFixture, LayoutRunsAgainWheneverAGroupOrFitterUnderTheCanvasCanAct) {
    Canvas* canvas = MakeCanvas("Canvas");
    GameObject* holder = MakeBox("Holder", &canvas->transform(), {}, {400, 400}, false);
    GameObject* box = MakeBox("Box", &holder->transform(), {}, {50, 50});
    auto* element = box->AddComponent<LayoutElement>();
    element->preferredWidth = 123;
    box->SetActive(false);
    auto* fitter = box->AddComponent<ContentSizeFitter>();
    fitter->horizontalFit = ContentSizeFitter::FitMode::PreferredSize;
    Frame();
    EXPECT_FLOAT_EQ(RT(box)->Size().x, 50);  // inactive: not fitted
    box->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(RT(box)->Size().x, 123);

    fitter->SetEnabled(false);
    element->preferredWidth = 200;
    Frame();
    EXPECT_FLOAT_EQ(RT(box)->Size().x, 123);  // a disabled fitter does nothing
    fitter->SetEnabled(true);
    Frame();
    EXPECT_FLOAT_EQ(RT(box)->Size().x, 200);

    holder->SetActive(false);  // a parent off
    element->preferredWidth = 300;
    Frame();
    EXPECT_FLOAT_EQ(RT(box)->Size().x, 200);
    holder->SetActive(true);
    Frame();
    EXPECT_FLOAT_EQ(RT(box)->Size().x, 300);

    // Gone: the box keeps its size; a group added later places it again.
    Object::Destroy(fitter);
    element->preferredWidth = 80;
    Frame();
    Frame();
    EXPECT_FLOAT_EQ(RT(box)->Size().x, 300);
    auto* row = holder->AddComponent<HorizontalLayoutGroup>();
    row->childControlWidth = true;
    Frame();
    EXPECT_FLOAT_EQ(RT(box)->Size().x, 80);
}
