#pragma once
// The headless driver's {"click": "Object/Path"}: press on the interface element's
// centre in one frame, release in the next. A missing, inactive, non-interactable or
// covered element fails the run with status 1 and a message naming it.
namespace engine {
void InstallUiSteps();
}
