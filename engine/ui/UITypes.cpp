/*
 * Publishes the interface components by name: enums, fields and callable operations go to
 * TypeRegistry, while values that must pass through a setter go to PrefabProperties. One function
 * does it all and leaves its result in those two registries. It works from the render types to the
 * enums and then the components, with each base that is registered here placed ahead of the
 * classes that name it. The strings are written out separately from the C++ identifiers, so
 * renaming a member leaves its registered name as it was.
 */
#include "engine/ui/UITypes.h"

#include "engine/assets/PrefabProperties.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/RenderTypes.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/GridLayoutGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace engine {

// Each component is one chained statement: the type's name, its base, then its members. To expose
// a new member, extend the chain of the class that declares it rather than that of a subclass. A
// new type belongs after the type it names in Base, which is the order kept throughout.
void RegisterUITypes() {
    RegisterRenderTypes();

    // The numbers are typed by hand and not taken from the enumerators, so reordering or inserting
    // enumerators means editing these pairs too. Here "ScreenSpaceCamera" stands for 1 whatever
    // position the C++ enum gives it. The same holds for every enum below.
    TypeRegistry::RegisterEnum<RenderMode>("RenderMode",
                                           {{"ScreenSpaceOverlay", 0}, {"ScreenSpaceCamera", 1}, {"WorldSpace", 2}});
    TypeRegistry::RegisterEnum<ScaleMode>("ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    TypeRegistry::RegisterEnum<ScreenMatchMode>("ScreenMatchMode",
                                                {{"MatchWidthOrHeight", 0}, {"Expand", 1}, {"Shrink", 2}});
    // Image::Type is nested in its class and its bare name would say little, so it is registered
    // as "ImageType". Transition, Corner, StartAxis and Constraint below get a prefix in the same
    // way, while FillMethod, MovementType and FitMode keep their own names.
    TypeRegistry::RegisterEnum<Image::Type>("ImageType", {{"Simple", 0}, {"Sliced", 1}, {"Tiled", 2}, {"Filled", 3}});
    TypeRegistry::RegisterEnum<Image::FillMethod>(
        "FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial90", 2}, {"Radial180", 3}, {"Radial360", 4}});
    // The two wrap enums agree on "Overflow" as 1 but differ at 0, which is "Wrap" across and
    // "Truncate" down. They are separate types with separate lists, so neither can stand in for
    // the other.
    TypeRegistry::RegisterEnum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    TypeRegistry::RegisterEnum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    TypeRegistry::RegisterEnum<Selectable::Transition>("SelectableTransition",
                                                       {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}});
    TypeRegistry::RegisterEnum<ScrollRect::MovementType>("MovementType",
                                                         {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    TypeRegistry::RegisterEnum<GridLayoutGroup::Corner>(
        "GridCorner", {{"UpperLeft", 0}, {"UpperRight", 1}, {"LowerLeft", 2}, {"LowerRight", 3}});
    TypeRegistry::RegisterEnum<GridLayoutGroup::StartAxis>("GridStartAxis", {{"Horizontal", 0}, {"Vertical", 1}});
    TypeRegistry::RegisterEnum<GridLayoutGroup::Constraint>(
        "GridConstraint", {{"Flexible", 0}, {"FixedColumnCount", 1}, {"FixedRowCount", 2}});
    TypeRegistry::RegisterEnum<ContentSizeFitter::FitMode>(
        "FitMode", {{"Unconstrained", 0}, {"MinSize", 1}, {"PreferredSize", 2}});

    // No Field appears in this chain. A Field is given a member pointer and has no setter to run,
    // so exposing the geometry that way would bypass the work the setters do.
    TypeRegistry::Register<RectTransform>("RectTransform").Base<Transform>();
    // Geometry goes through the setters so children follow; prefab data applies them
    // in the order written (anchors before positions).
    PrefabProperties::Register<RectTransform, Vec2>("anchorMin", &RectTransform::SetAnchorMin);
    // Each of the seven geometry properties takes a Vec2, so x and y arrive together in one setter
    // call. The second template argument has to agree with what the setter accepts.
    PrefabProperties::Register<RectTransform, Vec2>("anchorMax", &RectTransform::SetAnchorMax);
    PrefabProperties::Register<RectTransform, Vec2>("pivot", &RectTransform::SetPivot);
    PrefabProperties::Register<RectTransform, Vec2>("anchoredPosition", &RectTransform::SetAnchoredPosition);
    PrefabProperties::Register<RectTransform, Vec2>("sizeDelta", &RectTransform::SetSizeDelta);
    PrefabProperties::Register<RectTransform, Vec2>("offsetMin", &RectTransform::SetOffsetMin);
    PrefabProperties::Register<RectTransform, Vec2>("offsetMax", &RectTransform::SetOffsetMax);

    // The sorting order can be reached in two ways: as a field bound to the member itself, and
    // through SetSortingOrder, which runs the setter. Logic added to the setter is therefore not
    // run by a write to the field.
    TypeRegistry::Register<Canvas>("Canvas")
        .Base<Component>()
        .Field("renderMode", &Canvas::renderMode)
        .Field("sortingOrder", &Canvas::sortingOrder)
        .Field("overrideSorting", &Canvas::overrideSorting)
        .Field("worldCamera", &Canvas::worldCamera)
        .Field("planeDistance", &Canvas::planeDistance)
        .Field("raycastEnabled", &Canvas::raycastEnabled)
        .Method("SetSortingOrder", &Canvas::SetSortingOrder);

    // As with the canvas, matchWidthOrHeight is exposed both as a plain field and through its
    // setter. The other values here are fields only.
    TypeRegistry::Register<CanvasScaler>("CanvasScaler")
        .Base<Component>()
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("screenMatchMode", &CanvasScaler::screenMatchMode)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referencePixelsPerUnit", &CanvasScaler::referencePixelsPerUnit)
        .Method("SetMatchWidthOrHeight", &CanvasScaler::SetMatchWidthOrHeight);

    // These values reach the graphics below through UIDrawItem, where alpha is a product and the
    // two flags hold only if every group above allows them. Two nested groups at 0.5, for example,
    // leave a graphic at 0.25. The item's defaults of 1, true and true describe a graphic with no
    // group above it.
    TypeRegistry::Register<CanvasGroup>("CanvasGroup")
        .Base<Component>()
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups)
        .Method("SetAlpha", &CanvasGroup::SetAlpha)
        .Method("SetInteractable", &CanvasGroup::SetInteractable)
        .Method("SetBlocksRaycasts", &CanvasGroup::SetBlocksRaycasts);

    // Color and raycastTarget are listed once here. Image, RawImage and Text name Graphic as their
    // base and list only what they add, so a member common to all graphics belongs in this chain.
    TypeRegistry::Register<Graphic>("Graphic")
        .Base<Component>()
        .Field("color", &Graphic::color)
        .Field("raycastTarget", &Graphic::raycastTarget)
        .Method("SetRaycastTarget", &Graphic::SetRaycastTarget);

    // The four borders are separate flat fields, so one side can be given without the others. The
    // fill amount has both a field and a setter, while the remaining fill settings are fields
    // only.
    TypeRegistry::Register<Image>("Image")
        .Base<Graphic>()
        .Field("sprite", &Image::sprite)
        .Field("type", &Image::type)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("fillCenter", &Image::fillCenter)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier)
        .Field("borderLeft", &Image::borderLeft)
        .Field("borderBottom", &Image::borderBottom)
        .Field("borderRight", &Image::borderRight)
        .Field("borderTop", &Image::borderTop)
        .Method("SetNativeSize", &Image::SetNativeSize)
        .Method("SetFillAmount", &Image::SetFillAmount);

    // SetNativeSize is bound to RawImage's own function and Image binds its own above, because the
    // shared Graphic chain does not offer the operation.
    TypeRegistry::Register<RawImage>("RawImage")
        .Base<Graphic>()
        .Field("texture", &RawImage::texture)
        .Method("SetNativeSize", &RawImage::SetNativeSize);

    // SetText is the only operation offered by name. Everything else about the text, including the
    // best-fit switch and its size limits, is exposed as a field.
    TypeRegistry::Register<Text>("Text")
        .Base<Graphic>()
        .Field("text", &Text::text)
        .Field("font", &Text::font)
        .Field("fontSize", &Text::fontSize)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize)
        .Field("outlineColor", &Text::outlineColor)
        .Field("outlineWidth", &Text::outlineWidth)
        .Method("SetText", &Text::SetText);

    // Both masks derive from Component and not Graphic, so neither has a colour or a raycast flag
    // of its own. RectMask2D has nothing to set, but it still needs this entry to be known by
    // name.
    TypeRegistry::Register<Mask>("Mask").Base<Component>().Field("showMaskGraphic", &Mask::showMaskGraphic);
    TypeRegistry::Register<RectMask2D>("RectMask2D").Base<Component>();

    // A Selectable is not a graphic itself; it refers to one through targetGraphic. Only plain
    // members are bound here, and the colours, sprites and fade time follow as prefab properties.
    TypeRegistry::Register<Selectable>("Selectable")
        .Base<Component>()
        .Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("targetGraphic", &Selectable::targetGraphic)
        .Method("SetInteractable", &Selectable::SetInteractable);
    // The state looks, flat in prefab data.
    PrefabProperties::Register<Selectable, Color>("normalColor", &Selectable::SetNormalColor);
    PrefabProperties::Register<Selectable, Color>("highlightedColor", &Selectable::SetHighlightedColor);
    PrefabProperties::Register<Selectable, Color>("pressedColor", &Selectable::SetPressedColor);
    PrefabProperties::Register<Selectable, Color>("disabledColor", &Selectable::SetDisabledColor);
    PrefabProperties::Register<Selectable, float>("fadeDuration", &Selectable::SetFadeDuration);
    // The sprites are passed as shared pointers, matching the setters' parameter. There are three
    // sprite keys against four colour keys, as no key exists for a normal sprite.
    PrefabProperties::Register<Selectable, std::shared_ptr<Sprite>>("highlightedSprite",
                                                                    &Selectable::SetHighlightedSprite);
    PrefabProperties::Register<Selectable, std::shared_ptr<Sprite>>("pressedSprite", &Selectable::SetPressedSprite);
    PrefabProperties::Register<Selectable, std::shared_ptr<Sprite>>("disabledSprite", &Selectable::SetDisabledSprite);
    // Button adds only its click event and Press; interactable, transition and the rest are
    // registered on Selectable. The event is bound as an ordinary field, as is onValueChanged on
    // ScrollRect.
    TypeRegistry::Register<Button>("Button")
        .Base<Selectable>()
        .Field("onClick", &Button::onClick)
        .Method("Press", &Button::Press);

    TypeRegistry::Register<ScrollRect>("ScrollRect")
        .Base<Component>()
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged)
        .Method("StopMovement", &ScrollRect::StopMovement);

    // The groups form a three-level chain: alignment sits here, spacing and the child flags in the
    // next class, and the concrete column and row add nothing to either. A setting placed on this
    // level concerns the grid as well.
    TypeRegistry::Register<LayoutGroup>("LayoutGroup")
        .Base<Component>()
        .Field("childAlignment", &LayoutGroup::childAlignment);
    TypeRegistry::Register<HorizontalOrVerticalLayoutGroup>("HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
    // The entry is empty because the class only answers IsVertical with true; all its settings
    // live in the base.
    TypeRegistry::Register<VerticalLayoutGroup>("VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    TypeRegistry::Register<HorizontalLayoutGroup>("HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
    // The grid derives directly from LayoutGroup, so its spacing is its own member and not the one
    // registered for rows and columns above.
    TypeRegistry::Register<GridLayoutGroup>("GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Field("constraint", &GridLayoutGroup::constraint)
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
    // The two axes are fitted independently, so a scroll content can keep its width while its
    // height follows the preferred size.
    TypeRegistry::Register<ContentSizeFitter>("ContentSizeFitter")
        .Base<Component>()
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Field("verticalFit", &ContentSizeFitter::verticalFit);
    // These values come first when LayoutContext asks for a size. A missing preferred size falls
    // back to the object's layout group, then its graphic, then 0, and a missing minimum falls
    // back to the preferred size.
    TypeRegistry::Register<LayoutElement>("LayoutElement")
        .Base<Component>()
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight);
}

}  // namespace engine
