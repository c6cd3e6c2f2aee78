#pragma once
// The headless driver's answers to the ad sandbox:
//   {"ad": "complete"}  the full-screen advert is watched to the end (a rewarded one pays)
//   {"ad": "close"}     it is closed now (a rewarded one closed early pays nothing)
//   {"ad": "fail"}      it fails to play (a display failure)
// Each waits for an advert to be on screen, up to "timeout" seconds (default 30),
// and fails the run with status 1 when none comes. Safe to call more than once; call
// it before the driver reads its script.
namespace sdk {
void InstallAdSteps();
}
